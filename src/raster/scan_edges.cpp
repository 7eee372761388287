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
#include "curves/segment.h"
#include "raster/rung_rays.h"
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

CCurveSeg* PreviousEdgeSegment(const CCurveSeg* s) {
  if (s->prev) return s->prev;
  return s->curve ? s->curve->LastSegment() : nullptr;
}

// Whether the start of s is a top or a bottom of its curve, in rounded raster
// coordinates: the curve reaches the vertex from one side in y and leaves it
// level or back to that side. A previous start just past the vertex (by at
// most 2 scanlines) but far to the side (over 20 units) still counts: that is
// a nearly flat top or bottom.
bool IsTopOrBottom(const CCurveSeg* s, const CMatrix& m) {
  const CCurveSeg* before = PreviousEdgeSegment(s);
  if (!before) return false;
  DevicePoint v = Rounded(m, s->GetStart());
  DevicePoint e = Rounded(m, s->end);
  DevicePoint p = Rounded(m, before->GetStart());
  bool farSideways = std::abs(p.x - v.x) > 20;
  bool fromBelow = p.y <= v.y || (p.y - v.y <= 2 && farSideways);
  bool fromAbove = p.y >= v.y || (v.y - p.y <= 2 && farSideways);
  return (e.y <= v.y && fromBelow) || (e.y >= v.y && fromAbove);
}

// The rung from the start of s, or null (no rung, or allocation failure).
ScanEdge* MakeRung(const CCurveSeg* s, const CMatrix& m, bool* ok) {
  const CCurve* own = s->curve;
  if (!own || !IsTopOrBottom(s, m)) return nullptr;
  const FPRect& fit = ScanFitRect();
  float reach = std::hypot(fit.GetWidth(), fit.GetHeight());
  RPoint2 v = s->GetStart();
  RayHit hit = CastRays(own, v, reach, ScanRungIndex());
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
