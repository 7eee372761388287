// Quillfire's own elements in SVG files: art tags inside an art element and
// the document dictionary inside the root's metadata, under a namespace
// prefix the file binds to kQuillfireSvgNamespace.
#pragma once

#include <string>

#include <pugixml.hpp>

// The prefix the root binds to our namespace; empty when it binds none.
std::string QuillfirePrefix(pugi::xml_node root);
// The bound prefix, binding one on the root first when there is none.
std::string EnsureQuillfirePrefix(pugi::xml_node root);
// True when the element is `local` in our namespace under `prefix`.
bool IsQuillfireElement(pugi::xml_node element, const std::string& prefix, const char* local);
