#include "geometry/solve.h"

#include <cmath>
#include <numbers>

int IntersectLines(float px, float py, float d1x, float d1y, float qx, float qy, float d2x, float d2y,
                   float* x, float* y) {
  const float den = d2x * d1y - d1x * d2y;
  if (FloatSign(den) == 0) return 0;
  const float s = (d2x * (qy - py) - d2y * (qx - px)) / den;
  if (x) *x = px + s * d1x;
  if (y) *y = py + s * d1y;
  return 1;
}

int IntersectLines(const RPoint2& p, const RPoint2& d1, const RPoint2& q, const RPoint2& d2, float* x,
                   float* y) {
  return IntersectLines(p.x, p.y, d1.x, d1.y, q.x, q.y, d2.x, d2.y, x, y);
}

int SolveQuadratic(float a, float b, float c, float roots[2]) {
  if (FloatSign(a) == 0) {
    if (FloatSign(b) == 0) return 0;
    roots[0] = -c / b;
    return 1;
  }
  const float disc = static_cast<float>(static_cast<double>(b) * b - 4.0 * a * c);
  const int sign = FloatSign(disc);
  if (sign == -1) return 0;
  const float m = -b / (2.0f * a);
  if (sign == 0) {
    roots[0] = m;
    return 1;
  }
  const float h = static_cast<float>(std::sqrt(static_cast<double>(disc)) / (2.0 * a));
  roots[0] = m - h;
  roots[1] = m + h;
  return 2;
}

int SolveCubic(float a, float b, float c, float d, float roots[3]) {
  if (FloatSign(a) == 0) return SolveQuadratic(b, c, d, roots);
  const float A = b / a, B = c / a, C = d / a;
  const double dA = A, dB = B, dC = C;
  const float Q = static_cast<float>((dA * dA - 3.0 * dB) / 9.0);
  const float R = static_cast<float>((2.0 * dA * dA * dA - 9.0 * dA * dB + 27.0 * dC) / 54.0);
  const double Q3 = static_cast<double>(Q) * Q * Q;
  const float D = static_cast<float>(Q3 - static_cast<double>(R) * R);
  const double third = dA / 3.0;
  if (FloatSign(D) >= 0) {
    // D may be down to -0.0001 here, so Q may be slightly negative or |R|
    // slightly above sqrt(Q^3): clamp Q to 0 and the cosine to [-1, 1] so
    // the roots stay real (they are then near -A/3, a multiple root).
    const double q = Q > 0.0f ? static_cast<double>(Q) : 0.0;
    const double rootQ3 = std::sqrt(q * q * q);
    double cosine = rootQ3 > 0.0 ? R / rootQ3 : 0.0;
    if (cosine < -1.0) cosine = -1.0;
    if (cosine > 1.0) cosine = 1.0;
    const double theta = std::acos(cosine);
    const double scale = -2.0 * std::sqrt(q);
    for (int k = 0; k < 3; ++k) {
      roots[k] = static_cast<float>(scale * std::cos((theta + 2.0 * std::numbers::pi * k) / 3.0) - third);
    }
    return 3;
  }
  const double S = std::cbrt(std::fabs(static_cast<double>(R)) + std::sqrt(-static_cast<double>(D)));
  const int s = FloatSign(R);
  roots[0] = static_cast<float>(-s * (S + Q / S) - third);
  return 1;
}

int ClipParameters(float values[], int count, bool open) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const float v = values[i];
    if (std::isnan(v)) continue;  // never a parameter of a real point
    const bool keep = open ? (FloatSign(v) == 1 && FloatCompare(v, 1.0f) == -1)
                           : (FloatSign(v) != -1 && FloatCompare(v, 1.0f) != 1);
    if (keep) values[kept++] = v;
  }
  return kept;
}

namespace {

// The nearest multiple of 0.01, halves rounded up: floor(v*100 + 0.5) * 0.01.
// Truncating instead of flooring would move every negative coordinate up by
// 0.01 (-3 would become -2.99), so shapes rounded again and again (every rung
// of a contour ladder) would creep toward +x and +y. floor stays defined for
// values beyond the int range.
float RoundHundredth(float v) {
  return static_cast<float>(std::floor(static_cast<double>(v) * 100.0 + 0.5) * 0.01);
}

}  // namespace

void RoundToHundredths(RPoint2& p) {
  p.x = RoundHundredth(p.x);
  p.y = RoundHundredth(p.y);
}
