/*
 * Reads and writes the text lines of effect records: integer or float pairs, an integer with two
 * floats, colour ramps and single-token names. Writers build each line in a 160-byte buffer and
 * write nothing when a piece does not fit; the pair readers parse into temporaries and store only
 * when every value parsed.
 */
#include "effects/record_io.h"

#include <charconv>
#include <cstring>

#include "base/text_io.h"

namespace {

bool IsRecordSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Builds one line piece by piece in a fixed buffer.
class LineBuilder {
 public:
  LineBuilder& Int(long v) { return Integer(v); }
  LineBuilder& Unsigned(unsigned long v) { return Integer(v); }
  LineBuilder& Float(double v) {
    // The limit keeps room for the newline WriteLine appends; a zero length from FormatFloat marks
    // the line failed.
    int len = FormatFloat(buf_ + n_, kSize - 2 - n_, v, 'f');
    if (len == 0) ok_ = false;
    n_ += len;
    return *this;
  }
  LineBuilder& Text(const char* s) {
    int len = static_cast<int>(std::strlen(s));
    // An oversized piece is dropped whole and the line marked failed.
    if (n_ + len > kSize - 2) {
      ok_ = false;
      return *this;
    }
    std::memcpy(buf_ + n_, s, static_cast<size_t>(len));
    n_ += len;
    return *this;
  }
  bool WriteLine(std::FILE* f) {
    // Once any piece failed nothing is written, so no partial line reaches the file.
    if (!ok_) return false;
    buf_[n_++] = '\n';
    return std::fwrite(buf_, 1, static_cast<size_t>(n_), f) == static_cast<size_t>(n_);
  }

 private:
  template <class T>
  LineBuilder& Integer(T v) {
    auto [end, ec] = std::to_chars(buf_ + n_, buf_ + kSize - 2, v);
    if (ec != std::errc()) ok_ = false;
    else n_ = static_cast<int>(end - buf_);
    return *this;
  }

  static constexpr int kSize = 160;
  char buf_[kSize];
  int n_ = 0;
  bool ok_ = true;
};

// Consumes `wanted` after optional white space.
bool ExpectRecordChar(std::FILE* f, char wanted) {
  // A mismatched character is pushed back for the next reader; in "0.5 , 7" the comma is found
  // after the space.
  int c = std::getc(f);
  while (c != EOF && IsRecordSpace(c)) c = std::getc(f);
  if (c == wanted) return true;
  if (c != EOF) std::ungetc(c, f);
  return false;
}

}  // namespace

bool WriteIntPairLine(std::FILE* f, long a, long b) {
  return LineBuilder().Int(a).Text(" ").Int(b).WriteLine(f);
}

bool ReadIntPair(std::FILE* f, int* a, int* b) {
  int x = 0, y = 0;
  if (!ReadInt(f, &x) || !ReadInt(f, &y)) return false;
  *a = x;
  *b = y;
  return true;
}

bool WriteFloatPairLine(std::FILE* f, double a, double b) {
  return LineBuilder().Float(a).Text(" ").Float(b).WriteLine(f);
}

bool ReadFloatPair(std::FILE* f, float* a, float* b) {
  float x = 0, y = 0;
  if (!ReadFloat(f, &x) || !ReadFloat(f, &y)) return false;
  *a = x;
  *b = y;
  return true;
}

bool WriteIntFloatPairLine(std::FILE* f, long k, double a, double b) {
  return LineBuilder().Int(k).Text(" ").Float(a).Text(" ").Float(b).WriteLine(f);
}

bool ReadIntFloatPair(std::FILE* f, int* k, float* a, float* b) {
  int i = 0;
  float x = 0, y = 0;
  if (!ReadInt(f, &i) || !ReadFloat(f, &x) || !ReadFloat(f, &y)) return false;
  *k = i;
  *a = x;
  *b = y;
  return true;
}

bool WriteRamp(std::FILE* f, const std::uint32_t* colors, const float* positions, int count) {
  if (!WriteIntLine(f, count)) return false;
  for (int i = 0; i < count; ++i) {
    if (!LineBuilder().Float(positions[i]).Text(", ").Unsigned(colors[i]).WriteLine(f)) return false;
  }
  return true;
}

bool ReadRamp(std::FILE* f, std::uint32_t* colors, float* positions, std::int32_t* count) {
  int n = 0;
  // A count outside 0..kMaxRampStops is rejected before any stop is read, so at most kMaxRampStops
  // entries are written.
  if (!ReadInt(f, &n) || n < 0 || n > kMaxRampStops) return false;
  for (int i = 0; i < n; ++i) {
    unsigned color = 0;
    // When a stop fails, earlier entries are already written but *count is unchanged.
    if (!ReadFloat(f, &positions[i]) || !ExpectRecordChar(f, ',') || !ReadUnsigned(f, &color)) return false;
    colors[i] = color;
  }
  *count = n;
  return true;
}

bool WriteNameLine(std::FILE* f, const char* name, const char* fallback) {
  char token[kSettingsNameSize];
  // An empty name writes the fallback; white space becomes '_' and the token is cut to
  // kSettingsNameSize - 1 characters, so "my glow" is written as "my_glow".
  const char* source = name[0] ? name : fallback;
  int n = 0;
  for (; source[n] && n < kSettingsNameSize - 1; ++n) {
    token[n] = IsRecordSpace(static_cast<unsigned char>(source[n])) ? '_' : source[n];
  }
  token[n++] = '\n';
  return std::fwrite(token, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
}

bool ReadName(std::FILE* f, char* name) {
  int c = std::getc(f);
  while (c != EOF && IsRecordSpace(c)) c = std::getc(f);
  if (c == EOF) return false;
  int n = 0;
  // Characters past the limit are consumed but dropped; false only when nothing but white space
  // remained.
  for (; c != EOF && !IsRecordSpace(c); c = std::getc(f)) {
    if (n < kSettingsNameSize - 1) name[n++] = static_cast<char>(c);
  }
  name[n] = '\0';
  return true;
}
