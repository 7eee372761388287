/*
 * Reads SVG numbers and lengths through SvgScanner, which walks a pointer pair over the text and
 * advances only when an item is read. Number checks the grammar by hand and converts with
 * std::from_chars, which ignores the locale. It turns underflow into zero and refuses overflow and
 * values above kMaxSvgNumber. ParseSvgNumber and ParseSvgLength wrap it and require the whole text
 * to be used.
 */
#include "hostapp/svg_number.h"

#include <cctype>
#include <charconv>
#include <algorithm>
#include <cmath>
#include <string>

static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a number too large or too small for a double is too large: its
// decimal magnitude (digits before the point, or minus the zeros after it,
// plus the exponent) is positive.
static bool Overflows(std::string_view number) {
  std::size_t e = number.find_first_of("eE");
  std::string_view mantissa = number.substr(0, e);
  long exponent = 0;
  if (e != std::string_view::npos) {
    std::string_view ex = number.substr(e + 1);
    bool negative = !ex.empty() && ex[0] == '-';
    if (!ex.empty() && (ex[0] == '-' || ex[0] == '+')) ex.remove_prefix(1);
    // The clamp keeps a long run of exponent digits from overflowing the accumulator.
    for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), 100000L);
    if (negative) exponent = -exponent;
  }
  std::size_t first = mantissa.find_first_not_of("0.");
  // All zeros, as in "0e999", never overflow.
  if (first == std::string_view::npos) return false;
  std::size_t point = mantissa.find('.');
  if (point == std::string_view::npos) point = mantissa.size();
  // Examples: "1e400" has magnitude 1 and exponent 400, so it overflows; "0.001e-400" has
  // magnitude -2 and exponent -400, so it underflows.
  long magnitude = first < point ? long(point - first) : -long(first - point - 1);
  return magnitude + exponent > 0;
}

void SvgScanner::SkipSpace() {
  while (p_ != end_ && IsSpace(*p_)) ++p_;
}

void SvgScanner::SkipSeparator() {
  SkipSpace();
  if (p_ != end_ && *p_ == ',') {
    ++p_;
    SkipSpace();
  }
}

bool SvgScanner::Consume(char c) {
  if (p_ == end_ || *p_ != c) return false;
  ++p_;
  return true;
}

bool SvgScanner::Number(double* value) {
  const char* q = p_;
  bool negative = false;
  // Only the local cursor moves, so a failed read leaves p_ where it was.
  if (q != end_ && (*q == '+' || *q == '-')) negative = *q++ == '-';
  const char* digits = q;
  while (q != end_ && IsDigit(*q)) ++q;
  bool whole = q != digits;
  bool fraction = false;
  if (q != end_ && *q == '.') {
    const char* f = q + 1;
    while (f != end_ && IsDigit(*f)) ++f;
    fraction = f != q + 1;
    // "5." is read whole; a lone "." is not a number.
    if (fraction || whole) q = f;
  }
  if (!whole && !fraction) return false;
  // An exponent only counts when digits follow it ("1em" is 1 and a unit).
  if (q != end_ && (*q == 'e' || *q == 'E')) {
    const char* e = q + 1;
    if (e != end_ && (*e == '+' || *e == '-')) ++e;
    const char* ed = e;
    while (e != end_ && IsDigit(*e)) ++e;
    // With no digits after it, "1e" or "1e+" stops before the 'e'.
    if (e != ed) q = e;
  }
  double v = 0;
  // The sign is left out of the range and applied afterwards.
  auto result = std::from_chars(digits, q, v, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Underflow reads as zero; overflow is refused.
    if (Overflows(std::string_view(digits, q - digits))) return false;
    v = 0;
  } else if (result.ec != std::errc()) {
    return false;
  }
  // Example: "2e9" converts but exceeds 1e9, so it is refused with nothing consumed.
  if (!std::isfinite(v) || std::fabs(v) > kMaxSvgNumber) return false;
  *value = negative ? -v : v;
  p_ = q;
  return true;
}

bool SvgScanner::Flag(bool* value) {
  // One character only, so the compact arc flags "11" read as two flags.
  if (p_ == end_ || (*p_ != '0' && *p_ != '1')) return false;
  *value = *p_++ == '1';
  return true;
}

std::string_view SvgScanner::Word() {
  const char* q = p_;
  while (q != end_ && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '-' || *q == '_')) ++q;
  std::string_view w(p_, q - p_);
  p_ = q;
  return w;
}

bool ParseSvgNumber(std::string_view text, double* value) {
  SvgScanner s(text);
  s.SkipSpace();
  double v;
  if (!s.Number(&v)) return false;
  s.SkipSpace();
  if (!s.AtEnd()) return false;
  *value = v;
  return true;
}

static bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool ParseSvgLength(std::string_view text, const LengthContext& context, double* value) {
  SvgScanner s(text);
  s.SkipSpace();
  double v;
  if (!s.Number(&v)) return false;
  // '%' is tried first; otherwise the unit is the word that follows, which is empty for plain user
  // units.
  std::string_view unit = s.Consume('%') ? std::string_view("%") : s.Word();
  s.SkipSpace();
  if (!s.AtEnd()) return false;
  struct Unit {
    const char* name;
    double scale;
  } const units[] = {{"", 1},          {"px", 1},           {"pt", 96.0 / 72}, {"pc", 16},
                     {"mm", 96 / 25.4}, {"cm", 96 / 2.54},  {"in", 96},        {"em", context.fontSize},
                     {"ex", context.fontSize / 2}, {"%", context.percentBase / 100}};
  for (const Unit& u : units) {
    // Units match without regard to case, so "PX" is accepted; an unknown unit falls through to
    // false.
    if (!SameIgnoringCase(unit, u.name)) continue;
    double r = v * u.scale;
    if (!std::isfinite(r) || std::fabs(r) > kMaxSvgNumber) return false;
    *value = r;
    return true;
  }
  return false;
}
