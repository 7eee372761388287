#include "io/colour_text.h"

#include <cstring>

#include "base/text_io.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two hex digits as one byte; -1 when either is not a hex digit.
int HexByte(const char* p) {
  int hi = HexDigit(p[0]);
  int lo = HexDigit(p[1]);
  return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// "#rrggbb" or "#rrggbbaa": bytes written in reading order, stored in the
// word with red lowest.
bool ParseHexColour(const char* digits, std::uint32_t* colour) {
  std::size_t n = std::strlen(digits);
  if (n != 6 && n != 8) return false;
  std::uint32_t word = 0;
  for (std::size_t i = 0; i < n / 2; ++i) {
    int byte = HexByte(digits + 2 * i);
    if (byte < 0) return false;
    word |= static_cast<std::uint32_t>(byte) << (8 * i);
  }
  if (n == 6) word |= 0xFF000000u;
  *colour = word;
  return true;
}

}  // namespace

bool ParseColourText(const char* text, std::uint32_t* colour) {
  if (text[0] == '#') return ParseHexColour(text + 1, colour);
  if (text[0] < '0' || text[0] > '9') return false;  // no sign, no blank
  unsigned long word = 0;
  if (!ParseUnsigned(text, &word) || word > 0xFFFFFFFFul) return false;
  *colour = static_cast<std::uint32_t>(word);
  return true;
}
