// Point-in-curve and curve-in-curve tests: crossing parity along a
// horizontal ray, with the rules that count a ray through a vertex once when
// the outline passes from one side of the ray to the other there and not at
// all where it turns back.
#include <algorithm>
#include <cmath>
#include <utility>

#include "curves/curve.h"
#include "curves/growable_array.h"
#include "curves/intersect.h"
#include "geometry/solve.h"

namespace {

const CCurveSeg* PreviousWrapped(const CCurve& c, const CCurveSeg* s) {
  return s->prev ? s->prev : c.LastSegment();
}

const CCurveSeg* NextWrapped(const CCurve& c, const CCurveSeg* s) { return s->next ? s->next : c.firstSeg; }

// Sign of the y component of s's tangent at t, by the tolerance.
int TangentYSign(const CCurveSeg* s, float t) {
  float dx = 0, dy = 0;
  s->Tangent(t, &dx, &dy);
  return FloatSign(dy);
}

// A quadratic's y(t ± h) − y(t) is y′(t)·(±h) + A.y·h², so where its tangent
// is level (or vanishes) the segment arrives from and leaves towards the side
// of A.y. 0 only for a quadratic flat in y.
int QuadCurvatureYSign(const CCurveSeg* s) {
  const RPoint2 ctrl = static_cast<const CQuadSeg*>(s)->ctrl;
  return FloatSign(s->GetStart().y - 2.0f * ctrl.y + s->end.y);
}

// The segment's own vertical direction just before t (negated) and just after
// t. Where a quadratic's tangent is level the segment still moves off that
// level: its curvature tells which way, rather than a neighbour's direction.
int OwnYDirectionBefore(const CCurveSeg* s, float t) {
  const int dir = s->YDirectionBefore(t);
  return (dir == 0 && s->type == kQuadSeg && FloatSign(t) != 0) ? QuadCurvatureYSign(s) : dir;
}

int OwnYDirectionAfter(const CCurveSeg* s, float t) {
  const int dir = s->YDirectionAfter(t);
  return (dir == 0 && s->type == kQuadSeg && FloatCompare(t, 1.0f) != 0) ? QuadCurvatureYSign(s) : dir;
}

// Parameters strictly inside s where its height turns, ascending.
int YTurns(const CCurveSeg* s, float t[2]) {
  int n = 0;
  if (s->type == kQuadSeg) {
    n = s->YExtremumParam(s->GetStart().y, t);
  } else if (s->type == kCubicSeg) {
    // y′ of the cubic is 3·(d0·(1−t)² + 2·d1·t·(1−t) + d2·t²) with the
    // differences d of its control heights.
    RPoint2 p[4];
    s->GetCubicControls(p);
    const float d0 = p[1].y - p[0].y, d1 = p[2].y - p[1].y, d2 = p[3].y - p[2].y;
    n = SolveQuadratic(d0 - 2.0f * d1 + d2, 2.0f * (d1 - d0), d0, t);
    if (n == 2 && t[1] < t[0]) std::swap(t[0], t[1]);
  }
  return ClipParameters(t, n, true);
}

// Which side of the ray's height, by the tolerance, s is on at t: −1 below,
// 0 within the band the tolerance spans, +1 above.
int SideAt(const CCurveSeg* s, float t, float rayY) {
  float y = 0;
  s->Evaluate(t, nullptr, &y);
  return FloatCompare(y, rayY);
}

// The side at which s leaves the band, walking from its start forward (or
// from its end backward); 0 when it stays inside the band. Between its turns
// a segment is monotonic in y, so the first turn or end outside the band
// tells the side it leaves to.
int SideLeavingForward(const CCurveSeg* s, float rayY) {
  float turns[2];
  const int n = YTurns(s, turns);
  for (int i = 0; i < n; ++i) {
    if (const int side = SideAt(s, turns[i], rayY)) return side;
  }
  return FloatCompare(s->end.y, rayY);
}

int SideLeavingBackward(const CCurveSeg* s, float rayY) {
  float turns[2];
  const int n = YTurns(s, turns);
  for (int i = n - 1; i >= 0; --i) {
    if (const int side = SideAt(s, turns[i], rayY)) return side;
  }
  return FloatCompare(s->GetStart().y, rayY);
}

// Whether s stays within the band between parameters t0 < t1 whose points
// are themselves in it.
bool StaysInBand(const CCurveSeg* s, float t0, float t1, float rayY) {
  float turns[2];
  const int n = YTurns(s, turns);
  for (int i = 0; i < n; ++i) {
    if (turns[i] > t0 && turns[i] < t1 && SideAt(s, turns[i], rayY) != 0) return false;
  }
  return true;
}

// A vertex within the tolerance of the ray is where the ray passes through
// the outline, however the outline wanders inside the band around it: it
// counts once when the outline enters the band from one side and leaves it
// to the other. A run of outline inside the band is judged at the vertex
// where it leaves, so the vertex at s's start is judged only when s itself
// leaves the band.
bool VertexCounts(const CCurve& c, const CCurveSeg* s, float rayY) {
  const int after = SideLeavingForward(s, rayY);
  if (after == 0) return false;
  for (const CCurveSeg* p = PreviousWrapped(c, s); p != s; p = PreviousWrapped(c, p)) {
    if (const int before = SideLeavingBackward(p, rayY)) return before != after;
  }
  return SideLeavingBackward(s, rayY) != after;
}

// Where a ray hit at parameter t of s lies.
enum class HitPlace {
  kVertex,    // part of the pass through an end vertex on the ray: judged with the vertex
  kCrossing,  // an ordinary crossing of the outline
  kBeyond,    // let in by the parameter tolerance past an end that is off the ray
};

HitPlace PlaceOfHit(const CCurveSeg* s, float t, float rayY) {
  const int startSide = FloatCompare(s->GetStart().y, rayY), endSide = FloatCompare(s->end.y, rayY);
  // A hit joined to a vertex on the ray by a stretch that stays in the band
  // belongs to that vertex's pass, however far along the segment it lies.
  if (startSide == 0 && StaysInBand(s, 0.0f, t, rayY)) return HitPlace::kVertex;
  if (endSide == 0 && StaysInBand(s, t, 1.0f, rayY)) return HitPlace::kVertex;
  // Near an end that is off the ray, the hit is real only when the outline
  // runs from the ray towards that end.
  const int dir = TangentYSign(s, t);
  if (FloatSign(t) == 0) return dir == -startSide ? HitPlace::kCrossing : HitPlace::kBeyond;
  if (FloatCompare(t, 1.0f) == 0) return dir == endSide ? HitPlace::kCrossing : HitPlace::kBeyond;
  return HitPlace::kCrossing;
}

// Whether an ordinary hit at parameter t of s changes inside to outside.
bool CrossingCounts(const CCurve& c, const CCurveSeg* s, float t) {
  if (TangentYSign(s, t) != 0) return true;
  // The ray touches a level tangent: the crossing counts only when the
  // outline keeps its vertical direction through it.
  if (s->type == kStraightSeg || OwnYDirectionAfter(s, t) == 0) return false;
  const int after = c.YDirectionAfter(s, t);
  return after != 0 && c.YDirectionBefore(s, t) != after;
}

// Whether the segment lies wholly above, below or behind (left of) the band
// round the ray from p by more than `margin`, judged by its control points.
// Then neither its start vertex lies on the ray nor can the intersection
// report a hit: the hit tests accept a parameter up to the tolerance beyond
// either end, a double root where the discriminant is within the tolerance
// of 0 (for a quadratic, a point up to 1/4 of a unit off the ray), and a
// probe parameter up to the tolerance times the probe's length behind p,
// all well inside the margin that ContainsPoint takes.
bool FarFromRay(const CCurveSeg* s, float x, float y, float margin) {
  RPoint2 c[4];
  const int n = s->GetControlPoints(c);
  bool above = true, below = true, behind = true;
  for (int i = 0; i < n; ++i) {
    above = above && c[i].y > y + margin;
    below = below && c[i].y < y - margin;
    behind = behind && c[i].x < x - margin;
  }
  return above || below || behind;
}

}  // namespace

int CCurve::YDirectionBefore(const CCurveSeg* seg, float t) const {
  int dir = OwnYDirectionBefore(seg, t);
  for (const CCurveSeg* s = seg; dir == 0;) {
    s = PreviousWrapped(*this, s);
    if (s == seg) return 0;
    dir = OwnYDirectionBefore(s, 1.0f);
  }
  return dir;
}

int CCurve::YDirectionAfter(const CCurveSeg* seg, float t) const {
  int dir = OwnYDirectionAfter(seg, t);
  for (const CCurveSeg* s = seg; dir == 0;) {
    s = NextWrapped(*this, s);
    if (s == seg) return 0;
    dir = OwnYDirectionAfter(s, 0.0f);
  }
  return dir;
}

// Each vertex on the ray is judged once, as the start of its segment; the
// hits the intersection reports elsewhere count as ordinary crossings.
namespace {

// How far off the ray a segment's control points must all lie for
// FarFromRay: well beyond every tolerance the hit tests apply at the curve's
// size.
float RayMargin(const FPRect& hull) {
  const float size = std::fmax(std::fmax(std::fabs(hull.xMin), std::fabs(hull.xMax)),
                               std::fmax(std::fabs(hull.yMin), std::fabs(hull.yMax)));
  return 0.5f + 0.001f * size;
}

}  // namespace

// A segment of a band with the extent of its control points, all finite:
// FarFromRay decided from the extent, without reading the segment.
struct BandSeg {
  const CCurveSeg* seg;
  float lo, hi;  // lowest and highest control point heights
  float right;   // rightmost control point

  bool FarFromRay(float x, float y, float margin) const {
    return lo > y + margin || hi < y - margin || right < x - margin;
  }
};

// The bands of a curve: band k holds every segment whose control points
// reach within twice the ray margin of heights in [bottom + k·height,
// bottom + (k + 1)·height), so it holds every segment that FarFromRay keeps
// for a ray at such a height.
struct RayBands : public CBlockObject {
  float bottom = 0;
  float height = 1;
  int count = 0;
  ScratchArray<int> first;  // band k is segs[first[k]] up to segs[first[k + 1]]
  ScratchArray<BandSeg> segs;

  // The band of height y, clamped to the bands there are.
  int BandOf(float y) const {
    const float k = std::floor((y - bottom) / height);
    if (!(k > 0)) return 0;
    return k >= float(count - 1) ? count - 1 : int(k);
  }
};

namespace {

// Bands are worth making for curves of at least this many segments.
constexpr int kMinBandedSegments = 16;

// The extent of s's control points; false when one is not finite.
bool ControlExtent(const CCurveSeg* s, BandSeg* e) {
  RPoint2 c[4];
  const int n = s->GetControlPoints(c);
  e->seg = s;
  e->lo = e->hi = c[0].y;
  e->right = c[0].x;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return false;
    e->lo = std::fmin(e->lo, c[i].y);
    e->hi = std::fmax(e->hi, c[i].y);
    e->right = std::fmax(e->right, c[i].x);
  }
  return true;
}

// The ray test of one segment that FarFromRay keeps: adds its crossings of
// the ray from (x, y); false when the point lies on it (the answer is then 2,
// whatever the other segments give, so the segments can be tested in any
// order).
bool CountRayCrossings(const CCurve& c, const CCurveSeg* s, const CProbeLine& probe, float x, float y,
                       float length, int* crossings) {
  const RPoint2 vertex = s->GetStart();
  if (FloatCompare(vertex.y, y) == 0) {
    // The vertex's parameter along the probe: on the curve at 0, behind the
    // point when negative.
    const int ahead = FloatSign((vertex.x - x) / length);
    if (ahead == 0) return false;
    if (ahead == 1 && VertexCounts(c, s, y)) ++*crossings;
  }
  float tProbe[kMaxIntersections], tSeg[kMaxIntersections];
  const int n = probe.Seg().Intersect(s, tProbe, tSeg);
  for (int i = 0; i < n; ++i) {
    if (FloatSign(tProbe[i]) == 0) return false;
    if (PlaceOfHit(s, tSeg[i], y) == HitPlace::kCrossing && CrossingCounts(c, s, tSeg[i])) ++*crossings;
  }
  return true;
}

}  // namespace

RayBands* NoteRayBands(const CCurve& curve, const FPRect& hull, bool* ok) {
  const int n = curve.SegmentCount();
  if (n < kMinBandedSegments) return nullptr;
  const float reach = 2.0f * RayMargin(hull);
  RayBands probe;
  probe.bottom = hull.yMin - reach;
  // About four segments a band, but no band lower than the reach: every
  // segment is listed in the bands its reach covers, so finer bands would
  // list each segment many times over.
  const float span = hull.yMax + reach - probe.bottom;
  probe.count = int(std::fmin(float(std::min(n / 4, 1 << 16)), std::fmax(1.0f, std::floor(span / reach))));
  probe.height = span / float(probe.count);
  if (!std::isfinite(probe.bottom) || !std::isfinite(probe.height) || !(probe.height > 0)) return nullptr;
  long entries = 0;
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    BandSeg e;
    if (!ControlExtent(s, &e)) return nullptr;
    entries += probe.BandOf(e.hi + reach) - probe.BandOf(e.lo - reach) + 1;
  }
  if (entries > 8L * n + 64) return nullptr;
  RayBands* b = new (std::nothrow) RayBands();
  ScratchArray<int> cursor;
  if (!b || !b->first.Init(probe.count + 1) || !b->segs.Init(int(entries)) || !cursor.Init(probe.count)) {
    delete b;
    *ok = false;
    return nullptr;
  }
  b->bottom = probe.bottom;
  b->height = probe.height;
  b->count = probe.count;
  for (int k = 0; k <= b->count; ++k) b->first.Push(0);
  for (long k = 0; k < entries; ++k) b->segs.Push(BandSeg{});
  int* first = b->first.Data();
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    BandSeg e;
    ControlExtent(s, &e);
    for (int k = b->BandOf(e.lo - reach); k <= b->BandOf(e.hi + reach); ++k) ++first[k + 1];
  }
  for (int k = 0; k < b->count; ++k) {
    first[k + 1] += first[k];
    cursor.Push(first[k]);
  }
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    BandSeg e;
    ControlExtent(s, &e);
    for (int k = b->BandOf(e.lo - reach); k <= b->BandOf(e.hi + reach); ++k) b->segs.Data()[cursor.Data()[k]++] = e;
  }
  return b;
}

void DestroyRayBands(RayBands* bands) { delete bands; }

int CCurve::ContainsPoint(float x, float y) const { return ContainsPoint(x, y, GetHullBounds()); }

int CCurve::ContainsPoint(float x, float y, const FPRect& hull, const RayBands* bands) const {
  if (OutsideHull(x, y, hull)) return 1;
  const float length = hull.GetWidth() + 1.0f;
  const CProbeLine probe(RPoint2(x, y), RPoint2(x + length, y));
  const float margin = RayMargin(hull);
  int crossings = 0;
  if (bands && std::isfinite(x) && std::isfinite(y)) {
    const int k = bands->BandOf(y);
    const BandSeg* segs = bands->segs.Data();
    for (int i = bands->first.Data()[k]; i < bands->first.Data()[k + 1]; ++i) {
      if (segs[i].FarFromRay(x, y, margin)) continue;
      if (!CountRayCrossings(*this, segs[i].seg, probe, x, y, length, &crossings)) return 2;
    }
  } else {
    for (const CCurveSeg* s = firstSeg; s; s = s->next) {
      if (FarFromRay(s, x, y, margin)) continue;
      if (!CountRayCrossings(*this, s, probe, x, y, length, &crossings)) return 2;
    }
  }
  return (crossings % 2) ? 0 : 1;
}

int CCurve::ContainsCurve(const CCurve* other) const { return ContainsCurve(other, GetHullBounds()); }

namespace {

// Where ContainsCurve samples each segment of the other curve, in order.
constexpr float kCurveSamples[] = {0.5f, 0.25f, 0.75f};

}  // namespace

bool FirstCurveSample(const CCurve& curve, RPoint2* p) {
  if (!curve.firstSeg) return false;
  curve.firstSeg->EvaluatePoint(kCurveSamples[0], *p);
  return true;
}

int CCurve::ContainsCurve(const CCurve* other, const FPRect& hull, const RayBands* bands) const {
  for (const CCurveSeg* s = other->firstSeg; s; s = s->next) {
    for (float t : kCurveSamples) {
      RPoint2 p;
      s->EvaluatePoint(t, p);
      const int where = ContainsPoint(p.x, p.y, hull, bands);
      if (where != 2) return where;
    }
  }
  return 2;
}
