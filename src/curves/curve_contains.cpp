// Point-in-curve and curve-in-curve tests: crossing parity along a
// horizontal ray, with the rules that count a ray through a vertex once when
// the outline passes from one side of the ray to the other there and not at
// all where it turns back.
#include <cmath>
#include <utility>

#include "curves/curve.h"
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
int CCurve::ContainsPoint(float x, float y) const { return ContainsPoint(x, y, GetHullBounds()); }

int CCurve::ContainsPoint(float x, float y, const FPRect& hull) const {
  if (FloatCompare(x, hull.xMin) == -1 || FloatCompare(x, hull.xMax) == 1 ||
      FloatCompare(y, hull.yMin) == -1 || FloatCompare(y, hull.yMax) == 1) {
    return 1;
  }
  const float length = hull.GetWidth() + 1.0f;
  const CProbeLine probe(RPoint2(x, y), RPoint2(x + length, y));
  const float size = std::fmax(std::fmax(std::fabs(hull.xMin), std::fabs(hull.xMax)),
                               std::fmax(std::fabs(hull.yMin), std::fabs(hull.yMax)));
  const float margin = 0.5f + 0.001f * size;
  int crossings = 0;
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    if (FarFromRay(s, x, y, margin)) continue;
    const RPoint2 vertex = s->GetStart();
    if (FloatCompare(vertex.y, y) == 0) {
      // The vertex's parameter along the probe: on the curve at 0, behind the
      // point when negative.
      const int ahead = FloatSign((vertex.x - x) / length);
      if (ahead == 0) return 2;
      if (ahead == 1 && VertexCounts(*this, s, y)) ++crossings;
    }
    float tProbe[kMaxIntersections], tSeg[kMaxIntersections];
    const int n = probe.Seg().Intersect(s, tProbe, tSeg);
    for (int i = 0; i < n; ++i) {
      if (FloatSign(tProbe[i]) == 0) return 2;
      if (PlaceOfHit(s, tSeg[i], y) == HitPlace::kCrossing && CrossingCounts(*this, s, tSeg[i])) {
        ++crossings;
      }
    }
  }
  return (crossings % 2) ? 0 : 1;
}

int CCurve::ContainsCurve(const CCurve* other) const { return ContainsCurve(other, GetHullBounds()); }

int CCurve::ContainsCurve(const CCurve* other, const FPRect& hull) const {
  static const float kSamples[] = {0.5f, 0.25f, 0.75f};
  for (const CCurveSeg* s = other->firstSeg; s; s = s->next) {
    for (float t : kSamples) {
      RPoint2 p;
      s->EvaluatePoint(t, p);
      const int where = ContainsPoint(p.x, p.y, hull);
      if (where != 2) return where;
    }
  }
  return 2;
}
