// Point-in-curve and curve-in-curve tests: crossing parity along a
// horizontal ray, with the rules that count a ray through a vertex once when
// the outline keeps its vertical direction there and not at all at a turn.
#include "curves/curve.h"
#include "curves/intersect.h"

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

// Where a ray hit at parameter t of s lies. Whether the ray passes through a
// vertex is decided once, by the vertex's own height against the ray, so the
// two segments that share it always agree; a parameter tolerance would not,
// as it spans a different distance on each of them.
enum class HitPlace {
  kVertex,    // at an end vertex that lies on the ray: judged with the vertex
  kCrossing,  // an ordinary crossing of the outline
  kBeyond,    // let in by the parameter tolerance past an end that is off the ray
};

HitPlace PlaceOfHit(const CCurveSeg* s, float t, float rayY) {
  const int dir = TangentYSign(s, t);
  const int startSide = FloatCompare(s->GetStart().y, rayY), endSide = FloatCompare(s->end.y, rayY);
  const bool nearStart = FloatSign(t) == 0, nearEnd = FloatCompare(t, 1.0f) == 0;
  // A hit that reaches a vertex on the ray through a stretch monotonic in y
  // stays within the tolerance of the ray all along: it is that vertex.
  if (startSide == 0 && (nearStart || (dir != 0 && dir == TangentYSign(s, 0.0f)))) return HitPlace::kVertex;
  if (endSide == 0 && (nearEnd || (dir != 0 && dir == TangentYSign(s, 1.0f)))) return HitPlace::kVertex;
  // Near an end that is off the ray, the hit is real only when the outline
  // runs from the ray towards that end.
  if (nearStart) return dir == -startSide ? HitPlace::kCrossing : HitPlace::kBeyond;
  if (nearEnd) return dir == endSide ? HitPlace::kCrossing : HitPlace::kBeyond;
  return HitPlace::kCrossing;
}

// Whether the ray's hit at parameter t of s changes inside to outside. At
// s's start vertex the crossing counts only when the outline keeps its
// vertical direction through the vertex.
bool CrossingCounts(const CCurve& c, const CCurveSeg* s, float t, bool atStartVertex) {
  const int dir = TangentYSign(s, t);
  if (dir != 0) return !atStartVertex || c.YDirectionBefore(PreviousWrapped(c, s), 1.0f) != dir;
  // A segment that runs along the ray never counts: the outline is judged
  // where it leaves the ray, at the vertex that ends the run.
  if (s->type == kStraightSeg || OwnYDirectionAfter(s, t) == 0) return false;
  const int after = c.YDirectionAfter(s, t);
  return after != 0 && c.YDirectionBefore(s, t) != after;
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
int CCurve::ContainsPoint(float x, float y) const {
  const FPRect hull = GetHullBounds();
  if (FloatCompare(x, hull.xMin) == -1 || FloatCompare(x, hull.xMax) == 1 ||
      FloatCompare(y, hull.yMin) == -1 || FloatCompare(y, hull.yMax) == 1) {
    return 1;
  }
  const float length = hull.GetWidth() + 1.0f;
  const CProbeLine probe(RPoint2(x, y), RPoint2(x + length, y));
  int crossings = 0;
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    const RPoint2 vertex = s->GetStart();
    if (FloatCompare(vertex.y, y) == 0) {
      // The vertex's parameter along the probe: on the curve at 0, behind the
      // point when negative.
      const int ahead = FloatSign((vertex.x - x) / length);
      if (ahead == 0) return 2;
      if (ahead == 1 && CrossingCounts(*this, s, 0.0f, true)) ++crossings;
    }
    float tProbe[kMaxIntersections], tSeg[kMaxIntersections];
    const int n = probe.Seg().Intersect(s, tProbe, tSeg);
    for (int i = 0; i < n; ++i) {
      if (FloatSign(tProbe[i]) == 0) return 2;
      if (PlaceOfHit(s, tSeg[i], y) == HitPlace::kCrossing && CrossingCounts(*this, s, tSeg[i], false)) {
        ++crossings;
      }
    }
  }
  return (crossings % 2) ? 0 : 1;
}

int CCurve::ContainsCurve(const CCurve* other) const {
  static const float kSamples[] = {0.5f, 0.25f, 0.75f};
  for (const CCurveSeg* s = other->firstSeg; s; s = s->next) {
    for (float t : kSamples) {
      RPoint2 p;
      s->EvaluatePoint(t, p);
      const int where = ContainsPoint(p.x, p.y);
      if (where != 2) return where;
    }
  }
  return 2;
}
