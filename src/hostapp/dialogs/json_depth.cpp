/*
 * Measures how deeply a JSON text nests in one pass, without parsing it. The pass tracks whether
 * it is inside a string, counts opening and closing brackets outside strings, and returns the
 * highest count reached.
 */
#include "hostapp/dialogs/json_depth.h"

#include <algorithm>
#include <cstddef>

int JsonBracketDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skipping the character after a backslash keeps an escaped quote (\") from ending the
      // string early.
      if (c == '\\')
        ++i;  // the escaped character cannot end the string
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Example: {"a":[1,{"b":"]"}]} gives 3, and the ] inside the string is ignored.
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      // Brackets are only counted, never matched, so mixed or unbalanced brackets still give a
      // number instead of an error.
      --depth;
    }
  }
  return deepest;
}
