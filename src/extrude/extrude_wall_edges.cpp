// The scan edges of one wall: the wall's front and back curves bound it, and
// connectors from points of the front curve to the matching points at depth
// d split its spans so that the colour follows the wall's turn toward the
// light. Every edge carries the shade of the wall where it lies.
#include <cmath>
#include <new>
#include <utility>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "extrude/extrude_renderer.h"
#include "raster/scan_edge.h"

namespace {

// Corners whose unit tangents meet with a dot product below this are sharp:
// the shading jumps there, and the corner's connector is traced as an edge.
constexpr float kSharpCorner = 0.94f;

// Connectors stay this far (in parameter) from a sharp corner or a wall's
// end, so that the colour next to the corner is this segment's own.
constexpr float kCornerInset = 0.05f;

bool IsSharpCorner(const CCurveSeg* a, const CCurveSeg* b) {
  RPoint2 out, in;
  a->Derivative(1.0f, out);
  b->Derivative(0.0f, in);
  const float lengths = std::hypot(out.x, out.y) * std::hypot(in.x, in.y);
  if (!(lengths > 0.0f)) return true;
  return (out.x * in.x + out.y * in.y) / lengths < kSharpCorner;
}

// Puts a copy of e at the head of *traced; false when allocation fails.
bool KeepForTracing(const ScanEdge* e, ScanEdge** traced) {
  ScanEdge* copy = e->Copy();
  if (!copy) return false;
  copy->next = *traced;
  *traced = copy;
  return true;
}

void Append(ScanEdge* e, ScanEdge*** tail) {
  **tail = e;
  while (**tail) *tail = &(**tail)->next;
}

}  // namespace

RPoint2 CExtrudeRenderer::BackPoint(const RPoint2& f) const {
  const RPoint3 v = RPoint3(f.x, f.y, depth_) * view_.GetObjToViewMatrix();
  const float w = view_.GetHomogeneousComponent(RPoint3(0.0f, 0.0f, depth_));
  return RPoint2(v.x / w, v.y / w) * backToObject_;
}

bool CExtrudeRenderer::AddConnector(const CCurveSeg* p, float t, bool boundary, bool trace,
                                    ScanEdge*** tail, ScanEdge** traced) const {
  RPoint2 front;
  p->EvaluatePoint(t, front);
  RPoint2 upper = front * fit_, lower = BackPoint(front) * fit_;
  if (lower.y < upper.y) std::swap(upper, lower);
  // Whole pixels, as the curves' own edges.
  const float x0 = std::trunc(upper.x), y0 = std::trunc(upper.y);
  const float x1 = std::trunc(lower.x), y1 = std::trunc(lower.y);
  if (!(y1 > y0) || !std::isfinite(x0) || !std::isfinite(x1)) return true;
  // Only the scanlines of the bitmap are kept: a back point far out (a view
  // that nearly loses the depth) would otherwise give a count beyond int.
  const float dx = (x1 - x0) / (y1 - y0);
  const float top = std::max(y0, 0.0f), bottom = std::min(y1, float(height_));
  if (!(bottom > top)) return true;
  auto* e = new (std::nothrow) ScanEdge;
  if (!e) return false;
  e->x = top == y0 ? x0 : x0 + (top - y0) * dx;
  e->y = top;
  e->count = int(bottom - top);
  e->dx = dx;
  e->color = Shade(p, t);
  e->boundary = boundary ? 1 : 0;
  Append(e, tail);
  return !trace || KeepForTracing(e, traced);
}

// One connector per four scanlines of a curved segment, one for a straight
// one; extra connectors next to sharp corners and open ends hold the colour
// of this segment up to them.
bool CExtrudeRenderer::AddConnectors(const CCurveSeg* p, int scanlines, ScanEdge*** tail,
                                     ScanEdge** traced) const {
  int k = scanlines / 4;
  if (k == 0 || p->type == kStraightSeg) k = 1;
  const float step = 1.0f / float(k);
  const bool sharpBefore = p->prev && IsSharpCorner(p->prev, p);
  const bool sharpAfter = p->next && IsSharpCorner(p, p->next);
  const bool open = !p->prev;
  if (open || sharpBefore) {
    if (!AddConnector(p, 0.0f, open, open, tail, traced)) return false;
    if (!AddConnector(p, kCornerInset, false, false, tail, traced)) return false;
  }
  for (int i = 1; i <= k; ++i) {
    const bool last = i == k;
    const bool end = last && !p->next;
    if (!AddConnector(p, last ? 1.0f : float(i) * step, end, end || (last && sharpAfter), tail,
                      traced)) {
      return false;
    }
  }
  if (!p->next || sharpAfter) return AddConnector(p, 1.0f - kCornerInset, false, false, tail, traced);
  return true;
}

// Straight segments keep one edge in the segment's shade; a quadratic's edge
// becomes one whose colour steps from the shade at its first scanline to the
// shade at its last.
bool CExtrudeRenderer::AddSegmentEdges(CCurveSeg* s, ScanEdge*** tail, ScanEdge** traced,
                                       int* scanlines) const {
  bool ok = true;
  ScanEdge* made = s->MakeScanEdges(fit_, &ok);
  s->edge = nullptr;  // the converter owns and destroys the edges
  *scanlines = 0;
  if (!made) return ok;
  DestroyEdgeChain(made->next);
  made->next = nullptr;
  if (!ok) {
    delete made;
    return false;
  }
  *scanlines = made->count;
  ScanEdge* e = made;
  if (s->type == kQuadSeg) {
    auto* shaded = new (std::nothrow) ShadedQuadScanEdge;
    if (!shaded) {
      delete made;
      return false;
    }
    static_cast<QuadScanEdge&>(*shaded) = static_cast<const QuadScanEdge&>(*made);
    delete made;
    // The edge starts at the end lower in raster y.
    const bool fromStart = s->GetStart().y <= s->end.y;
    const std::uint32_t a = Shade(s, 0.0f), b = Shade(s, 1.0f);
    shaded->shading.Between(fromStart ? a : b, fromStart ? b : a, 0.0f, 0.0f, shaded->count, shaded);
    e = shaded;
  } else {
    e->color = Shade(s, 0.0f);
  }
  Append(e, tail);
  return !e->boundary || KeepForTracing(e, traced);
}

bool CExtrudeRenderer::MakeWallEdges(const CCurveGroup* wall, const CCurveGroup* back,
                                     ScanEdge** chain, ScanEdge** traced) const {
  ScanEdge** tail = chain;
  int scanlines = 0;
  for (const CCurveGroup* n : {back, wall}) {
    if (!n->curve) continue;
    const bool isWall = n == wall;
    for (CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      if (!AddSegmentEdges(s, &tail, traced, &scanlines)) return false;
      if (isWall && !AddConnectors(s, scanlines, &tail, traced)) return false;
    }
  }
  return true;
}
