// The file keeps attribute values and character data exactly as written
// (entity references unexpanded), so that writing leaves untouched content
// byte for byte. These helpers read such raw text and make raw text.
#pragma once

#include <string>
#include <string_view>

// Replaces the five predefined entities and numeric character references;
// any other reference (one a DTD would define) is kept as written, since
// DTDs are never expanded.
std::string DecodeXmlText(std::string_view raw);
// Escapes &, <, >, quotes and the white space an attribute value would lose.
std::string EscapeXmlText(std::string_view text);
// The element's name without its namespace prefix.
std::string_view LocalName(const char* name);
