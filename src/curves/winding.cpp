#include "curves/winding.h"

#include <cmath>

#include "curves/curve.h"
#include "curves/segment.h"

namespace {

// One coordinate of a cubic Bézier at t, in double precision.
double CubicAt(const double c[4], double t) {
  const double u = 1.0 - t;
  return u * u * u * c[0] + 3.0 * u * u * t * c[1] + 3.0 * u * t * t * c[2] + t * t * t * c[3];
}

// Parameters in (0, 1) where dy/dt of the cubic vanishes, sorted; returns
// their number. dy/dt is proportional to
// (d0 - 2 d1 + d2) t² + 2 (d1 - d0) t + d0 with d_k = y_{k+1} - y_k.
int YTurns(const double y[4], double turns[2]) {
  const double d0 = y[1] - y[0], d1 = y[2] - y[1], d2 = y[3] - y[2];
  const double a = d0 - 2.0 * d1 + d2, b = 2.0 * (d1 - d0), c = d0;
  double roots[2];
  int n = 0;
  if (a == 0.0) {
    if (b != 0.0) roots[n++] = -c / b;
  } else {
    const double disc = b * b - 4.0 * a * c;
    if (disc >= 0.0) {
      const double s = std::sqrt(disc);
      roots[n++] = (-b - s) / (2.0 * a);
      roots[n++] = (-b + s) / (2.0 * a);
    }
  }
  int m = 0;
  for (int i = 0; i < n; ++i) {
    if (roots[i] > 0.0 && roots[i] < 1.0) turns[m++] = roots[i];
  }
  if (m == 2 && turns[0] > turns[1]) {
    const double t = turns[0];
    turns[0] = turns[1];
    turns[1] = t;
  }
  return m;
}

// Contribution of the piece [t0, t1] of a cubic on which y is monotonic.
// With `right` every control point lies clearly right of p, so wherever the
// piece meets the ray it does so right of p and the crossing need not be
// found.
int PieceWinding(const double x[4], const double y[4], double t0, double t1, const RPoint2& p, bool right) {
  const double y0 = CubicAt(y, t0), y1 = CubicAt(y, t1);
  if ((y0 > p.y) == (y1 > p.y)) return 0;
  if (right) return y1 > y0 ? 1 : -1;
  // Bisection for y = p.y: the piece is monotonic, so the sign test holds.
  double lo = t0, hi = t1;
  for (int i = 0; i < 48 && hi - lo > 1e-12; ++i) {
    const double mid = 0.5 * (lo + hi);
    if ((CubicAt(y, mid) > p.y) == (y0 > p.y)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  if (CubicAt(x, 0.5 * (lo + hi)) <= p.x) return 0;
  return y1 > y0 ? 1 : -1;
}

// Whether every control point of s lies above p, or every one below, or
// every one at or left of p: then so does the hull that SegmentWinding tests,
// and the segment cannot cross the ray. A quick look at the points that
// passes over most segments of a long curve; it never passes over one that
// the hull test would keep (a NaN coordinate makes every comparison false).
bool ControlsMissRay(const CCurveSeg& s, const RPoint2& p) {
  RPoint2 c[4];
  const int n = s.GetControlPoints(c);
  bool above = true, below = true, left = true;
  for (int i = 0; i < n; ++i) {
    above = above && c[i].y > p.y;
    below = below && c[i].y < p.y;
    left = left && c[i].x <= p.x;
  }
  return above || below || left;
}

int SegmentWinding(const CCurveSeg& s, const RPoint2& p) {
  if (ControlsMissRay(s, p)) return 0;
  FPRect hull;
  s.GetHullBounds(hull);
  hull.Union(s.GetStart());
  if (hull.yMin > p.y || hull.yMax < p.y || hull.xMax <= p.x) return 0;
  RPoint2 pts[4];
  s.GetCubicControls(pts);
  const double x[4] = {pts[0].x, pts[1].x, pts[2].x, pts[3].x};
  const double y[4] = {pts[0].y, pts[1].y, pts[2].y, pts[3].y};
  double turns[2];
  const int n = YTurns(y, turns);
  const double clear = ClearRightOf(p);
  const bool right = x[0] > clear && x[1] > clear && x[2] > clear && x[3] > clear;
  double from = 0.0;
  int w = 0;
  for (int i = 0; i <= n; ++i) {
    const double to = i < n ? turns[i] : 1.0;
    w += PieceWinding(x, y, from, to, p, right);
    from = to;
  }
  return w;
}

}  // namespace

// A point of the cubic is a weighted mean of its control points with weights
// that add up to 1 within a few double rounding errors; a gap of a millionth
// keeps every computed point right of p.
double ClearRightOf(const RPoint2& p) { return p.x + 1e-6 * (1.0 + std::fabs(double(p.x))); }

int WindingNumber(const CCurve& curve, const RPoint2& p) {
  int w = 0;
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) w += SegmentWinding(*s, p);
  return w;
}
