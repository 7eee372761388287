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

// Whether the ray's hit at parameter t of s changes inside to outside.
bool CrossingCounts(const CCurve& c, const CCurveSeg* s, float t) {
  if (FloatCompare(t, 1.0f) == 0) return false;  // counted as t = 0 of the next segment
  float dx = 0, dy = 0;
  s->Tangent(t, &dx, &dy);
  if (FloatSign(dy) != 0) {
    if (FloatSign(t) != 0) return true;
    return c.YDirectionBefore(PreviousWrapped(c, s), 1.0f) != FloatSign(dy);
  }
  if (s->type == kStraightSeg) return false;
  const int after = c.YDirectionAfter(s, t);
  return after != 0 && c.YDirectionBefore(s, t) != after;
}

}  // namespace

int CCurve::YDirectionBefore(const CCurveSeg* seg, float t) const {
  int dir = seg->YDirectionBefore(t);
  for (const CCurveSeg* s = seg; dir == 0;) {
    s = PreviousWrapped(*this, s);
    if (s == seg) return 0;
    dir = s->YDirectionBefore(1.0f);
  }
  return dir;
}

int CCurve::YDirectionAfter(const CCurveSeg* seg, float t) const {
  int dir = seg->YDirectionAfter(t);
  for (const CCurveSeg* s = seg; dir == 0;) {
    s = NextWrapped(*this, s);
    if (s == seg) return 0;
    dir = s->YDirectionAfter(0.0f);
  }
  return dir;
}

int CCurve::ContainsPoint(float x, float y) const {
  const FPRect hull = GetHullBounds();
  if (FloatCompare(x, hull.xMin) == -1 || FloatCompare(x, hull.xMax) == 1 ||
      FloatCompare(y, hull.yMin) == -1 || FloatCompare(y, hull.yMax) == 1) {
    return 1;
  }
  const CProbeLine probe(RPoint2(x, y), RPoint2(x + hull.GetWidth() + 1.0f, y));
  int crossings = 0;
  for (const CCurveSeg* s = firstSeg; s;) {
    float tProbe[kMaxIntersections], tSeg[kMaxIntersections];
    int n = probe.Seg().Intersect(s, tProbe, tSeg);
    bool wrapped = false;
    if (n == 1 && FloatCompare(tSeg[0], 1.0f) == 0) {
      // The ray passes through s's end vertex: judge the hit on the segment
      // that starts there.
      wrapped = s->next == nullptr;
      s = NextWrapped(*this, s);
      float nextProbe[kMaxIntersections], nextSeg[kMaxIntersections];
      const int m = probe.Seg().Intersect(s, nextProbe, nextSeg);
      bool atStart = false;
      for (int i = 0; i < m; ++i) atStart = atStart || FloatSign(nextSeg[i]) == 0;
      if (wrapped && atStart) break;  // that vertex was counted at the start of the walk
      if (wrapped || m == 0) {
        tSeg[0] = 0;
      } else {
        n = m;
        for (int i = 0; i < m; ++i) {
          tProbe[i] = nextProbe[i];
          tSeg[i] = nextSeg[i];
        }
      }
    }
    for (int i = 0; i < n; ++i) {
      if (FloatSign(tProbe[i]) == 0) return 2;
      if (CrossingCounts(*this, s, tSeg[i])) ++crossings;
    }
    if (wrapped) break;
    s = s->next;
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
