// The numbers, lengths and lists of SVG attribute values, read without the
// process locale. Every reader rejects values that are not finite or whose
// magnitude exceeds kMaxSvgNumber.
#pragma once

#include <string_view>

constexpr double kMaxSvgNumber = 1e9;

// Reads items of an SVG attribute value one at a time.
class SvgScanner {
 public:
  explicit SvgScanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}
  // Skips white space and at most one comma (with the white space around it).
  void SkipSeparator();
  void SkipSpace();
  bool AtEnd() const { return p_ == end_; }
  char Peek() const { return p_ == end_ ? '\0' : *p_; }
  void Advance() { ++p_; }
  bool Consume(char c);
  // A number: sign, digits, fraction, exponent. False (nothing consumed)
  // when none starts here or it is out of range.
  bool Number(double* value);
  // An arc flag: exactly '0' or '1'.
  bool Flag(bool* value);
  // The identifier starting here (letters, digits, '-', '_').
  std::string_view Word();
  std::string_view Rest() const { return std::string_view(p_, end_ - p_); }

 private:
  const char* p_;
  const char* end_;
};

// The whole value is one number (surrounding white space allowed).
bool ParseSvgNumber(std::string_view text, double* value);

// What relative lengths are relative to.
struct LengthContext {
  double fontSize = 12;   // for em (and ex, taken as half an em)
  double percentBase = 0; // the viewport's width, height or diagonal, per attribute
};

// A length with an optional unit (px, pt, pc, mm, cm, in, em, ex, %) in user
// units, at 96 user units per inch.
bool ParseSvgLength(std::string_view text, const LengthContext& context, double* value);
