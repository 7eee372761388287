// Float to integer conversions that never leave the target type's range:
// a plain cast of a value outside it is undefined, and renderers meet such
// values when extreme settings reach them.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// trunc(v) limited to lo .. hi; a value that is not a number gives 0 limited
// to the range.
inline long long TruncClamped(double v, long long lo, long long hi) {
  if (std::isnan(v)) return 0 < lo ? lo : 0 > hi ? hi : 0;
  if (v <= double(lo)) return lo;
  if (v >= double(hi)) return hi;
  return static_cast<long long>(v);
}

// trunc(v) saturated to the int range (0 for a value that is not a number).
inline int TruncToInt(double v) {
  return int(TruncClamped(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// trunc(v) saturated to 0 .. 255 (0 for a value that is not a number).
inline std::uint8_t TruncToByte(double v) { return std::uint8_t(TruncClamped(v, 0, 255)); }
