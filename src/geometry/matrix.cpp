#include "geometry/matrix.h"

#include <climits>
#include <cmath>

namespace {

// int(v + 0.5) truncating toward zero; saturates outside the int range and
// gives 0 for NaN (the plain conversion is undefined there).
int RoundHalfUpTrunc(float v) {
  const double t = std::trunc(static_cast<double>(v) + 0.5);
  if (std::isnan(t)) return 0;
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}

}  // namespace

void CMatrix::MapRounded(float x, float y, int& xOut, int& yOut) const {
  float mx, my;
  Map(x, y, mx, my);
  xOut = RoundHalfUpTrunc(mx);
  yOut = RoundHalfUpTrunc(my);
}

void CMatrix::Scale(float sx, float sy) {
  a *= sx;
  c *= sx;
  tx *= sx;
  b *= sy;
  d *= sy;
  ty *= sy;
}

void CMatrix::SetRotation(float angle) {
  const float cs = static_cast<float>(std::cos(static_cast<double>(angle)));
  const float sn = static_cast<float>(std::sin(static_cast<double>(angle)));
  a = cs;
  b = sn;
  c = -sn;
  d = cs;
  tx = ty = 0.0f;
}
