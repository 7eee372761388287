/*
 * Reads and writes numeric text on stdio streams and C strings through from_chars and to_chars,
 * which do not depend on the locale. Stream readers skip white space, take one run of number
 * characters and require the whole run to parse. Writers format into a local buffer and emit one
 * line with a single fwrite.
 */
#include "base/text_io.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <system_error>

namespace {

// Longest numeric token accepted. "%f" of the largest float is 46 characters.
constexpr int kMaxToken = 64;

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A token is any run of these characters, so "1e5-3" is read whole, and its parse then fails
// because from_chars stops after "1e5".
bool IsNumberChar(int c) {
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
}

int SkipSpace(std::FILE* f) {
  int c = std::getc(f);
  while (c != EOF && IsSpace(c)) c = std::getc(f);
  return c;
}

// Reads one numeric token after white space into buf; false when empty or
// longer than kMaxToken.
bool ReadToken(std::FILE* f, char (&buf)[kMaxToken + 1]) {
  int c = SkipSpace(f);
  int n = 0;
  while (c != EOF && IsNumberChar(c)) {
    // A 65th number character makes the read fail, with the 64 characters before it already
    // consumed from the stream.
    if (n == kMaxToken) return false;
    buf[n++] = static_cast<char>(c);
    c = std::getc(f);
  }
  // The character that ended the token goes back, so a following Expect(',') or token read still
  // sees it.
  if (c != EOF) std::ungetc(c, f);
  buf[n] = '\0';
  return n > 0;
}

bool Expect(std::FILE* f, char wanted) {
  int c = SkipSpace(f);
  if (c == wanted) return true;
  // On a mismatch only the compared character is pushed back; the skipped white space stays
  // consumed.
  if (c != EOF) std::ungetc(c, f);
  return false;
}

// from_chars does not take a leading '+'; printf never writes one but
// hand-edited files may.
const char* SkipPlus(const char* first, const char* last) {
  // A '+' is dropped only when something other than '-' follows it: "+5" parses as 5, while "+"
  // and "+-3" are left as they are and fail.
  return (first != last && *first == '+' && first + 1 != last && first[1] != '-') ? first + 1 : first;
}

template <class T>
bool ParseRange(const char* first, const char* last, T* v) {
  first = SkipPlus(first, last);
  T value{};
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole range must be consumed, so "12 " fails on its trailing space.
  if (ec != std::errc() || end != last) return false;
  *v = value;
  return true;
}

bool ParseFloatRange(const char* first, const char* last, float* v) {
  first = SkipPlus(first, last);
  float value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // Overflow is reported through ec; infinities and NaN are refused as well, so every float that
  // is accepted is finite.
  if (ec != std::errc() || end != last || !std::isfinite(value)) return false;
  *v = value;
  return true;
}

bool WriteText(std::FILE* f, const char* text, int n) {
  return n > 0 && std::fwrite(text, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
}

}  // namespace

int FormatFloat(char* buf, int size, double v, char style) {
  if (size <= 0) return 0;
  auto format = style == 'g' ? std::chars_format::general : std::chars_format::fixed;
  // One byte is kept for the terminator. Fixed style with precision 6 matches "%f", e.g. 1.5 gives
  // "1.500000" and returns 8; any failure returns 0.
  auto [end, ec] = std::to_chars(buf, buf + size - 1, v, format, 6);
  if (ec != std::errc()) return 0;
  *end = '\0';
  return static_cast<int>(end - buf);
}

int FormatFixed(char* buf, int size, double v, int width, int precision) {
  // When the fixed text does not fit in 400 characters, to_chars reports an error and 0 is
  // returned.
  char digits[400];
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed,
                                 precision);
  if (ec != std::errc()) return 0;
  const int length = static_cast<int>(end - digits);
  // The number is right-aligned with spaces: 3.14159 with width 8 and precision 2 gives "
  // 3.14".
  const int padding = width > length ? width - length : 0;
  if (size <= length + padding) return 0;
  std::memset(buf, ' ', static_cast<size_t>(padding));
  std::memcpy(buf + padding, digits, static_cast<size_t>(length));
  buf[padding + length] = '\0';
  return padding + length;
}

int FormatInt(char* buf, int size, long v) {
  if (size <= 0) return 0;
  auto [end, ec] = std::to_chars(buf, buf + size - 1, v);
  if (ec != std::errc()) return 0;
  *end = '\0';
  return static_cast<int>(end - buf);
}

bool WriteIntLine(std::FILE* f, long v) {
  char buf[32];
  // One byte stays free for the newline that replaces the terminator.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
  if (ec != std::errc()) return false;
  *end++ = '\n';
  return WriteText(f, buf, static_cast<int>(end - buf));
}

bool WriteUnsignedLine(std::FILE* f, unsigned long v) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, v);
  if (ec != std::errc()) return false;
  *end++ = '\n';
  return WriteText(f, buf, static_cast<int>(end - buf));
}

namespace {

// Writes the values in "%f" separated by sep and ends the line.
bool WriteFloats(std::FILE* f, const double* values, int count, const char* sep, char style = 'f') {
  char line[4 * 400];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (i > 0) {
      int len = static_cast<int>(std::strlen(sep));
      std::memcpy(line + n, sep, static_cast<size_t>(len));
      n += len;
    }
    // The -2 leaves room for the newline after the last value; if any value fails to format,
    // nothing is written.
    int len = FormatFloat(line + n, static_cast<int>(sizeof line) - n - 2, values[i], style);
    if (len == 0) return false;
    n += len;
  }
  line[n++] = '\n';
  return WriteText(f, line, n);
}

}  // namespace

bool WriteFloatLine(std::FILE* f, double v) { return WriteFloats(f, &v, 1, ""); }
bool WriteFloatGLine(std::FILE* f, double v) { return WriteFloats(f, &v, 1, "", 'g'); }

// Without a precision, to_chars writes the shortest text that reads back to the same float through
// ReadFloat.
bool WriteExactFloatGLine(std::FILE* f, float v) {
  char line[40];
  auto [end, ec] = std::to_chars(line, line + sizeof line - 1, v, std::chars_format::general);
  if (ec != std::errc()) return false;
  *end++ = '\n';
  return WriteText(f, line, static_cast<int>(end - line));
}

bool WriteFloat2Line(std::FILE* f, double a, double b) {
  const double values[2] = {a, b};
  // The comma separator is the one ReadFloat2 expects, and the space after it is skipped by
  // ReadFloat.
  return WriteFloats(f, values, 2, ", ");
}

bool WriteFloat3Line(std::FILE* f, double a, double b, double c) {
  const double values[3] = {a, b, c};
  return WriteFloats(f, values, 3, " ");
}

bool ReadInt(std::FILE* f, int* v) {
  char buf[kMaxToken + 1];
  long value = 0;
  if (!ReadToken(f, buf) || !ParseRange(buf, buf + std::strlen(buf), &value)) return false;
  // long may be wider than int; there, 3000000000 parses and is refused here.
  if (value < INT_MIN || value > INT_MAX) return false;
  *v = static_cast<int>(value);
  return true;
}

bool ReadUnsigned(std::FILE* f, unsigned* v) {
  char buf[kMaxToken + 1];
  unsigned long value = 0;
  if (!ReadToken(f, buf) || !ParseRange(buf, buf + std::strlen(buf), &value)) return false;
  if (value > UINT_MAX) return false;
  *v = static_cast<unsigned>(value);
  return true;
}

bool ReadFloat(std::FILE* f, float* v) {
  char buf[kMaxToken + 1];
  return ReadToken(f, buf) && ParseFloatRange(buf, buf + std::strlen(buf), v);
}

bool ReadFloat2(std::FILE* f, float* a, float* b) {
  float x = 0, y = 0;
  // The outputs are set only after every part reads, so a failure leaves them unchanged, though
  // the stream has advanced.
  if (!ReadFloat(f, &x) || !Expect(f, ',') || !ReadFloat(f, &y)) return false;
  *a = x;
  *b = y;
  return true;
}

bool ReadFloat3(std::FILE* f, float* a, float* b, float* c) {
  float x = 0, y = 0, z = 0;
  if (!ReadFloat(f, &x) || !ReadFloat(f, &y) || !ReadFloat(f, &z)) return false;
  *a = x;
  *b = y;
  *c = z;
  return true;
}

bool ParseInt(const char* text, long* v) {
  // The whole string must be a number, with no surrounding white space and no int range check;
  // null gives false.
  return text && ParseRange(text, text + std::strlen(text), v);
}

bool ScanFloat(const char* text, float* v) {
  if (!text) return false;
  while (IsSpace(*text)) ++text;
  const char* last = text + std::strlen(text);
  // Only a numeric prefix is read, after leading white space: "2.5px" gives 2.5.
  const char* first = SkipPlus(text, last);
  float value = 0;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end == first || !std::isfinite(value)) return false;
  *v = value;
  return true;
}

bool ScanInt(const char* text, long* v) {
  if (!text) return false;
  while (IsSpace(*text)) ++text;
  const char* first = text;
  // The sign and then the digits mark the prefix, so "-12abc" gives -12, while "+" or "-" alone
  // fails because no digit follows.
  if (*text == '+' || *text == '-') ++text;
  const char* last = text;
  while (*last >= '0' && *last <= '9') ++last;
  long value = 0;
  if (last == text || !ParseRange(first, last, &value) || value < INT_MIN || value > INT_MAX) {
    return false;
  }
  *v = value;
  return true;
}

bool ParseUnsigned(const char* text, unsigned long* v) {
  // from_chars for an unsigned type refuses a leading '-', so "-1" fails.
  return text && ParseRange(text, text + std::strlen(text), v);
}

bool ParseFloat(const char* text, float* v) {
  return text && ParseFloatRange(text, text + std::strlen(text), v);
}
