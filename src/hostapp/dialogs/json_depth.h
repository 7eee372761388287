// How deep a JSON text nests, measured before it is parsed: the parser builds
// a tree as deep as the brackets go, so readers of untrusted JSON bound this
// first.
#pragma once

#include <string_view>

// The deepest nesting of brackets ([ and {) outside strings.
int JsonBracketDepth(std::string_view text);
