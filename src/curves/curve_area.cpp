#include "curves/curve_area.h"

#include <algorithm>
#include <cmath>

#include "curves/curve.h"
#include "curves/segment.h"
#include "geometry/tolerance.h"

namespace {

// Unit roundoff of float arithmetic.
constexpr double kRound = 1.0 / (1 << 24);

constexpr double kLargestCoordinate = 1e30;
constexpr double kSmallestSize = 1e-15;
constexpr int kMostSegments = 1 << 20;

// SignedArea moves the curve's hull centre to the origin, then adds for each
// straight segment (x0 - x1)(y0 + y1) in float and for each quadratic the
// same term over 40 chords, through points found by forward differences in
// float. With u the float roundoff and M the largest coordinate after the
// move (half the hull's larger side, plus the rounding of its centre):
// - a moved coordinate is off by at most u M; a quadratic's coefficients
//   a = p0 - 2 c + p2 and b = 2 (c - p0) are at most 4 M and off by 11 u M
//   and 8 u M; with h = 1/40 its first difference a h^2 + b h is off by
//   0.75 u M, the second 2 a h^2 by 0.04 u M, and every first difference
//   along the way is under 0.31 M, so each update adds at most 0.35 u M:
//   under 15 u M over 40 steps. The points, each the last one plus a first
//   difference rounded once, drift by at most 40 (15 + 1) u M + u M < E =
//   700 u M from the exact ones.
// - a chord term (x_i - x_i+1)(y_i + y_i+1), the difference and the sum in
//   float and the product in double, is then off by at most
//   |dx| (2 E + 2 u M) + 2 M (2 E + u |dx| + 2 u E) + (2 E + 2 u M)^2, which
//   over the 40 chords of a quadratic, whose |dx| add up to at most the
//   x-variation V of its control points, is under u M (1403 V + 112300 M);
//   the float the quadratic's sum is rounded to adds u 2.01 M V.
// - a straight term is off by at most u M (9 |dx| + 4 M).
// - the double sum of at most 2^20 terms adds less than u M V.
// With the x-variations V added up over all segments, the distance is under
// u M (1500 V + 120000 M quadratics + 10 M straights). The closed form below
// is the same chord sum in exact arithmetic (for a closed curve the move
// changes no chord sum); its own rounding in double is far below the bound.
double RoundingBound(double m, double variation, int quadratics, int straights) {
  return kRound * m * (1500.0 * variation + 120000.0 * m * quadratics + 10.0 * m * straights);
}

// The 40-chord sum of the quadratic x(t) = ax t^2 + bx t + px (and y alike)
// over t = 0, 1/40, ..., 1, in closed form (px drops out).
double QuadraticChordSum(double ax, double bx, double ay, double by, double py) {
  return -ax * (ay + 2133.0 / 1600.0 * by + 2.0 * py) - bx * (1067.0 / 1600.0 * ay + by + 2.0 * py);
}

}  // namespace

bool EstimateSignedArea(const CCurve& curve, double* area, double* error) {
  if (!curve.firstSeg) return false;
  double xMin = curve.start.x, xMax = xMin, yMin = curve.start.y, yMax = yMin;
  int segments = 0;
  const CCurveSeg* last = nullptr;
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    if (s->type == kCubicSeg || ++segments > kMostSegments) return false;
    for (const RPoint2& p : {s->end, s->type == kQuadSeg ? static_cast<const CQuadSeg*>(s)->ctrl : s->end}) {
      if (!(std::fabs(p.x) <= kLargestCoordinate) || !(std::fabs(p.y) <= kLargestCoordinate)) return false;
      xMin = std::min(xMin, double(p.x));
      xMax = std::max(xMax, double(p.x));
      yMin = std::min(yMin, double(p.y));
      yMax = std::max(yMax, double(p.y));
    }
    last = s;
  }
  if (!(std::fabs(curve.start.x) <= kLargestCoordinate) || !(std::fabs(curve.start.y) <= kLargestCoordinate) ||
      last->end.x != curve.start.x || last->end.y != curve.start.y) {
    return false;
  }
  const double cx = 0.5 * (xMin + xMax), cy = 0.5 * (yMin + yMax);
  const double half = 0.5 * std::max(xMax - xMin, yMax - yMin);
  if (half < kSmallestSize) return false;
  const double m = half * 1.0001 + 4.0 * kRound * std::max(std::fabs(cx), std::fabs(cy));
  double sum = 0, variation = 0;
  int quadratics = 0;
  double x0 = curve.start.x - cx, y0 = curve.start.y - cy;
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    const double x2 = s->end.x - cx, y2 = s->end.y - cy;
    if (s->type == kQuadSeg) {
      const RPoint2& c = static_cast<const CQuadSeg*>(s)->ctrl;
      const double x1 = c.x - cx, y1 = c.y - cy;
      sum += QuadraticChordSum(x0 - 2.0 * x1 + x2, 2.0 * (x1 - x0), y0 - 2.0 * y1 + y2, 2.0 * (y1 - y0), y0);
      variation += std::fabs(x1 - x0) + std::fabs(x2 - x1);
      ++quadratics;
    } else {
      sum += (x0 - x2) * (y0 + y2);
      variation += std::fabs(x2 - x0);
    }
    x0 = x2;
    y0 = y2;
  }
  *area = sum;
  *error = RoundingBound(m, variation, quadratics, segments - quadratics);
  return true;
}

int SignedAreaSign(const CCurve& curve) {
  // A sum at least twice the tolerance away from zero rounds to a float
  // beyond it; one under half the tolerance rounds to a float within it.
  double area = 0, error = 0;
  if (EstimateSignedArea(curve, &area, &error)) {
    if (area - error >= 2.0 * kFloatTolerance) return 1;
    if (area + error <= -2.0 * kFloatTolerance) return -1;
    if (std::fabs(area) + error <= 0.5 * kFloatTolerance) return 0;
  }
  return FloatSign(curve.SignedArea());
}
