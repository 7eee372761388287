// Scan-conversion edges of curve segments, and the rungs cast from the tops
// and bottoms of curves.
//
// A rung is a vertical, non-boundary edge from a top or bottom vertex of a
// curve to the nearest other curve straight above or below it, shaded from
// one curve's colour to the other's. Without rungs, a scanline just past the
// top of an inner contour would interpolate only between the outer curves
// and the colour would jump there.
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "geometry/solve.h"
#include "geometry/tolerance.h"
#include "raster/scan_edge.h"
#include "raster/scan_state.h"

namespace {

struct DevicePoint {
  int x, y;
};

DevicePoint Truncated(const CMatrix& m, const RPoint2& p) {
  float x, y;
  m.Map(p.x, p.y, x, y);
  return {int(x), int(y)};
}

DevicePoint Rounded(const CMatrix& m, const RPoint2& p) {
  DevicePoint d;
  m.MapRounded(p.x, p.y, d.x, d.y);
  return d;
}

CCurveSeg* PreviousSegment(const CCurveSeg* s) {
  if (s->prev) return s->prev;
  return s->curve ? s->curve->LastSegment() : nullptr;
}

// Whether the start of s is a top or a bottom of its curve, in rounded raster
// coordinates: the curve reaches the vertex from one side in y and leaves it
// level or back to that side. A previous start just past the vertex (by at
// most 2 scanlines) but far to the side (over 20 units) still counts: that is
// a nearly flat top or bottom.
bool IsTopOrBottom(const CCurveSeg* s, const CMatrix& m) {
  const CCurveSeg* before = PreviousSegment(s);
  if (!before) return false;
  DevicePoint v = Rounded(m, s->GetStart());
  DevicePoint e = Rounded(m, s->end);
  DevicePoint p = Rounded(m, before->GetStart());
  bool farSideways = std::abs(p.x - v.x) > 20;
  bool fromBelow = p.y <= v.y || (p.y - v.y <= 2 && farSideways);
  bool fromAbove = p.y >= v.y || (v.y - p.y <= 2 && farSideways);
  return (e.y <= v.y && fromBelow) || (e.y >= v.y && fromAbove);
}

// The y values where the segment crosses the vertical line at x.
int VerticalCrossings(const CCurveSeg* s, float x, float ys[3]) {
  RPoint2 st = s->GetStart();
  float ts[3];
  int n;
  if (s->type == kStraightSeg) {
    float dx = s->end.x - st.x;
    if (dx == 0.0f) return 0;  // along the line: its neighbours report the ends
    ts[0] = (x - st.x) / dx;
    n = 1;
  } else if (s->type == kQuadSeg) {
    const RPoint2 c = static_cast<const CQuadSeg*>(s)->ctrl;
    n = SolveQuadratic(st.x - 2 * c.x + s->end.x, 2 * (c.x - st.x), st.x - x, ts);
  } else {
    RPoint2 p[4];
    s->GetCubicControls(p);
    n = SolveCubic(-p[0].x + 3 * p[1].x - 3 * p[2].x + p[3].x, 3 * p[0].x - 6 * p[1].x + 3 * p[2].x,
                   3 * (p[1].x - p[0].x), p[0].x - x, ts);
  }
  n = ClipParameters(ts, n, false);
  for (int i = 0; i < n; ++i) s->Evaluate(std::fmin(std::fmax(ts[i], 0.0f), 1.0f), nullptr, &ys[i]);
  return n;
}

// Whether every control point of s lies more than a margin to one side of
// the vertical line at x, so that VerticalCrossings cannot report a crossing:
// its solvers accept a parameter up to the tolerance beyond either end (at
// most 3/10000 of the segment's width off its hull) and a double root where
// the discriminant is within the tolerance of 0 (a point up to 1/4 of a unit
// off the line), both well inside a margin of half a unit plus 1/1000 of the
// largest coordinate, which also covers the rounding of the solvers' terms.
bool FarFromVertical(const CCurveSeg* s, float x) {
  RPoint2 c[4];
  const int n = s->GetControlPoints(c);
  float size = std::fabs(x);
  for (int i = 0; i < n; ++i) {
    const float a = std::fabs(c[i].x);
    if (a > size) size = a;
  }
  const float margin = 0.5f + 0.001f * size;
  bool left = true, right = true;
  for (int i = 0; i < n; ++i) {
    left = left && c[i].x < x - margin;
    right = right && c[i].x > x + margin;
  }
  return left || right;
}

struct RayHit {
  const CCurve* curve = nullptr;
  float y = 0;
  float distance = 0;
};

// The nearest crossing of `curve` with the vertical rays from v, up to
// `reach` long. A crossing of the vertex's own curve at distance 0 is the
// vertex itself and does not count.
void NearestOnCurve(const CCurve* curve, const CCurve* own, const RPoint2& v, float reach,
                    RayHit* best) {
  if (!curve) return;
  for (const CCurveSeg* s = curve->firstSeg; s; s = s->next) {
    if (FarFromVertical(s, v.x)) continue;
    float ys[3];
    int n = VerticalCrossings(s, v.x, ys);
    for (int i = 0; i < n; ++i) {
      float distance = std::fabs(ys[i] - v.y);
      if (distance > reach || (curve == own && FloatSign(distance) == 0)) continue;
      if (!best->curve || distance < best->distance) *best = {curve, ys[i], distance};
    }
  }
}

// Candidates in order: the parent's curve, the children's curves, then the
// curves of the node and its siblings.
RayHit CastRays(const CCurve* own, const RPoint2& v, float reach) {
  RayHit best;
  const CCurveGroup* node = own->group;
  if (!node) {
    NearestOnCurve(own, own, v, reach, &best);
    return best;
  }
  if (node->parent) NearestOnCurve(node->parent->curve, own, v, reach, &best);
  for (const CCurveGroup* c = node->firstChild; c; c = c->next)
    NearestOnCurve(c->curve, own, v, reach, &best);
  const CCurveGroup* head = node;
  while (head->prev) head = head->prev;
  for (const CCurveGroup* g = head; g; g = g->next) NearestOnCurve(g->curve, own, v, reach, &best);
  return best;
}

// The rung from the start of s, or null (no rung, or allocation failure).
ScanEdge* MakeRung(const CCurveSeg* s, const CMatrix& m, bool* ok) {
  const CCurve* own = s->curve;
  if (!own || !IsTopOrBottom(s, m)) return nullptr;
  const FPRect& fit = ScanFitRect();
  float reach = std::hypot(fit.GetWidth(), fit.GetHeight());
  RPoint2 v = s->GetStart();
  RayHit hit = CastRays(own, v, reach);
  if (!hit.curve || hit.curve == own) return nullptr;
  if (hit.curve->color == own->color && !AlwaysRungSwitch()) return nullptr;
  DevicePoint a = Truncated(m, v), b = Truncated(m, RPoint2(v.x, hit.y));
  if (a.y == b.y) return nullptr;
  const CCurve* lower = own;
  const CCurve* upper = hit.curve;
  if (b.y < a.y) {
    std::swap(a, b);
    std::swap(lower, upper);
  }
  auto* rung = new (std::nothrow) ShadedScanEdge;
  if (!rung) {
    *ok = false;
    return nullptr;
  }
  rung->x = float(a.x);
  rung->y = float(a.y);
  rung->count = b.y - a.y;
  rung->shading.Between(lower->color, upper->color, lower->depth, upper->depth, rung->count, rung);
  return rung;
}

// Appends the rung of s (unless rungs are off) after `edge`, or returns it
// alone when there is no edge.
ScanEdge* WithRung(const CCurveSeg* s, const CMatrix& m, ScanEdge* edge, bool* ok) {
  if (RungSwitch()) return edge;
  ScanEdge* rung = MakeRung(s, m, ok);
  if (!edge) return rung;
  edge->next = rung;
  return edge;
}

// Fields shared by every edge of a segment.
void SetSegmentFields(ScanEdge* e, const CCurveSeg* s, const DevicePoint& lo, const DevicePoint& hi) {
  e->x = float(lo.x);
  e->y = float(lo.y);
  e->count = hi.y - lo.y;
  e->dx = float(hi.x - lo.x) / float(e->count);
  e->color = s->curve ? s->curve->color : 0;
  e->depth = s->curve ? s->curve->depth : 0.0f;
  e->boundary = (s->flags & kSegBoundary) ? 1 : 0;
}

}  // namespace

// Straight segments, and cubics (scanned as their chord once split where they
// turn in y).
ScanEdge* CCurveSeg::MakeScanEdges(const CMatrix& device, bool* ok) {
  RPoint2 from = GetStart(), to = end;
  if (to.y < from.y) std::swap(from, to);
  DevicePoint lo = Truncated(device, from), hi = Truncated(device, to);
  ScanEdge* e = nullptr;
  if (lo.y != hi.y) {
    e = new (std::nothrow) ScanEdge;
    if (!e) {
      *ok = false;
      return nullptr;
    }
    SetSegmentFields(e, this, lo, hi);
  }
  edge = WithRung(this, device, e, ok);
  return edge;
}

// Quadratic segments follow the arc by forward differencing, two sub-steps
// per scanline; the control point is mapped but not truncated.
ScanEdge* CQuadSeg::MakeScanEdges(const CMatrix& device, bool* ok) {
  RPoint2 from = GetStart(), to = end;
  if (to.y < from.y) std::swap(from, to);
  DevicePoint lo = Truncated(device, from), hi = Truncated(device, to);
  QuadScanEdge* e = nullptr;
  if (lo.y != hi.y) {
    e = new (std::nothrow) QuadScanEdge;
    if (!e) {
      *ok = false;
      return nullptr;
    }
    SetSegmentFields(e, this, lo, hi);
    float qx, qy;
    device.Map(ctrl.x, ctrl.y, qx, qy);
    e->SetArc(float(lo.x), float(lo.y), qx, qy, float(hi.x), float(hi.y), 2 * e->count);
  }
  edge = WithRung(this, device, e, ok);
  return edge;
}
