/*
 * Splits "X,Y" at its first comma and parses each half as a float, changing the outputs only when
 * both halves parse.
 */
#include "cli/point_arg.h"

#include <string>

#include "base/text_io.h"

bool ParsePointArg(const char* text, float* x, float* y) {
  const std::string s = text ? text : "";
  // Only the first comma splits the text; any later comma stays inside the Y text.
  const std::size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  float a = 0, b = 0;
  if (!ParseFloat(s.substr(0, comma).c_str(), &a) || !ParseFloat(s.substr(comma + 1).c_str(), &b))
    return false;
  *x = a;
  *y = b;
  return true;
}
