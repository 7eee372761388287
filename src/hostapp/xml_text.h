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
// The text must be one XmlCarries accepts.
std::string EscapeXmlText(std::string_view text);
// True when the bytes are UTF-8 of characters XML 1.0 allows in a document:
// tab, line feed, carriage return and U+0020 to U+10FFFF without the
// surrogates, U+FFFE and U+FFFF. No control byte other than those three can
// be written, not even as a character reference.
bool XmlCarries(std::string_view text);
// The element's name without its namespace prefix.
std::string_view LocalName(const char* name);
