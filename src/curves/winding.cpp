#include "curves/winding.h"

#include <algorithm>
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

// Whether the piece k of s, on which y is monotonic and passes p.y, meets the
// line y = p.y right of p. Bisection finds the parameter there (the piece is
// monotonic, so the sign test holds) and the x at the middle of the last
// bracket is compared with p.x. The search stops early once that comparison
// is settled: over a bracket [lo, hi] the cubic's x strays from its value at
// lo by at most (hi - lo) * slope, and each computed x from the cubic's by
// far less than `noise` (a few rounding errors of the largest term), so when
// the x computed at lo lies further than both from p.x, so does the x that
// the full search would compare.
bool CrossesRightOf(const WindingSegment& s, int k, const RPoint2& p) {
  const bool startAbove = s.yAt[k] > p.y;
  const double noise = 1e-12 * (s.size + std::fabs(double(p.x))) + 1e-300;
  double lo = s.t[k], hi = s.t[k + 1];
  for (int i = 0; i < 48 && hi - lo > 1e-12; ++i) {
    if (i % 4 == 0 && s.slope >= 0.0) {
      const double gap = CubicAt(s.x, lo) - p.x;
      const double reach = (hi - lo) * s.slope + noise;
      if (gap > reach) return true;
      if (-gap > reach) return false;
    }
    const double mid = 0.5 * (lo + hi);
    if ((CubicAt(s.y, mid) > p.y) == startAbove) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return CubicAt(s.x, 0.5 * (lo + hi)) > p.x;
}

// Contribution of the piece k of s. With `right` every control point lies
// clearly right of p, so wherever the piece meets the ray it does so right of
// p and the crossing need not be found.
int PieceWinding(const WindingSegment& s, int k, const RPoint2& p, bool right) {
  const double y0 = s.yAt[k], y1 = s.yAt[k + 1];
  if ((y0 > p.y) == (y1 > p.y)) return 0;
  if (!right && !CrossesRightOf(s, k, p)) return 0;
  return y1 > y0 ? 1 : -1;
}

// Whether every control point of s lies above p, or every one below, or
// every one at or left of p: then so does the hull that SegmentWinding tests,
// and the segment cannot cross the ray. A quick look at the points that
// passes over most segments of a long curve; it never passes over one that
// the hull test would keep (a NaN coordinate makes every comparison false).
bool ControlsMissRay(const WindingSegment& s, const RPoint2& p) {
  bool above = true, below = true, left = true;
  for (int i = 0; i < s.count; ++i) {
    above = above && s.controls[i].y > p.y;
    below = below && s.controls[i].y < p.y;
    left = left && s.controls[i].x <= p.x;
  }
  return above || below || left;
}

}  // namespace

void NoteWindingSegment(const CCurveSeg& s, WindingSegment* w) {
  w->count = s.GetControlPoints(w->controls);
  s.GetHullBounds(w->hull);
  w->hull.Union(w->controls[0]);
  RPoint2 pts[4];
  s.GetCubicControls(pts);
  for (int i = 0; i < 4; ++i) {
    w->x[i] = pts[i].x;
    w->y[i] = pts[i].y;
  }
  double turns[2];
  const int n = YTurns(w->y, turns);
  w->pieces = n + 1;
  w->t[0] = 0.0;
  for (int i = 0; i < n; ++i) w->t[i + 1] = turns[i];
  w->t[n + 1] = 1.0;
  for (int i = 0; i <= n + 1; ++i) w->yAt[i] = CubicAt(w->y, w->t[i]);
  // dx/dt = 3 * (a mean of the steps between control points).
  bool finite = true;
  double step = 0.0, size = 0.0;
  for (int i = 0; i < 4; ++i) {
    finite = finite && std::isfinite(w->x[i]);
    size = std::max(size, std::fabs(w->x[i]));
    if (i > 0) step = std::max(step, std::fabs(w->x[i] - w->x[i - 1]));
  }
  w->slope = finite ? 3.0 * step * (1.0 + 1e-9) : -1.0;
  w->size = size;
}

int SegmentWinding(const WindingSegment& s, const RPoint2& p) {
  if (ControlsMissRay(s, p)) return 0;
  if (s.hull.yMin > p.y || s.hull.yMax < p.y || s.hull.xMax <= p.x) return 0;
  const double clear = ClearRightOf(p);
  const bool right = s.x[0] > clear && s.x[1] > clear && s.x[2] > clear && s.x[3] > clear;
  int w = 0;
  for (int k = 0; k < s.pieces; ++k) w += PieceWinding(s, k, p, right);
  return w;
}

// A point of the cubic is a weighted mean of its control points with weights
// that add up to 1 within a few double rounding errors; a gap of a millionth
// keeps every computed point right of p.
double ClearRightOf(const RPoint2& p) { return p.x + 1e-6 * (1.0 + std::fabs(double(p.x))); }

int WindingNumber(const CCurve& curve, const RPoint2& p) {
  int w = 0;
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    WindingSegment noted;
    NoteWindingSegment(*s, &noted);
    w += SegmentWinding(noted, p);
  }
  return w;
}
