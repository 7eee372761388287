// Quillfire's own elements in SVG files: art tags inside an art element and
// the document dictionary inside the root's metadata, under a namespace
// prefix the file binds to kQuillfireSvgNamespace.
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

// The prefix the root binds to our namespace; empty when it binds none.
std::string QuillfirePrefix(pugi::xml_node root);
// The bound prefix, binding one on the root first when there is none.
std::string EnsureQuillfirePrefix(pugi::xml_node root);
// True when the element is `local` in our namespace under `prefix`.
bool IsQuillfireElement(pugi::xml_node element, const std::string& prefix, const char* local);

// Text that our elements carry in an attribute (tag names and values,
// dictionary keys and strings) may hold any bytes. Text that XML can carry is
// written, escaped, as the attribute `name`; any other text as the base64 of
// its bytes in the attribute `name`-base64, which XML always carries.
void SetOwnTextAttribute(pugi::xml_node element, const std::string& name, std::string_view text);
// True when the element carries the text attribute in either form.
bool HasOwnTextAttribute(pugi::xml_node element, const std::string& name);
// The text as SetOwnTextAttribute wrote it; empty when the element has none
// (or its base64 form is damaged).
std::string OwnTextAttribute(pugi::xml_node element, const std::string& name);
