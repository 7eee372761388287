// Where segments meet. Segment::Intersect dispatches to the solvers here:
// straight pairs in closed form, straight against quadratic through a
// quadratic equation, curved pairs by subdividing both curves and refining
// with tangent lines. Neighbouring segments of a curve meet at their shared
// vertex; that meeting is never reported.
#pragma once

#include "curves/curve.h"
#include "curves/segment.h"
#include "geometry/point.h"

// Most intersection points one call reports.
constexpr int kMaxIntersections = 2;

// A cubic span under subdivision: the parameter range it covers on its whole
// segment and its four control points.
struct BezierSpan {
  float t0;
  float t1;
  RPoint2 p[4];
};

// 1 when b follows a in its curve (b is a's next, or a is the last segment of
// a closed curve and b its first).
int Follows(const CCurveSeg* a, const CCurveSeg* b);

// Where direction c lies relative to the angle from a to b: 0 strictly
// inside, 2 along a or b (or a and b parallel with c perpendicular), else 1.
int AngleClass(const RPoint2& a, const RPoint2& b, const RPoint2& c);

// Solvers, each filling up to kMaxIntersections parameter pairs.
int IntersectStraightPair(const RPoint2& sa, const RPoint2& ea, const RPoint2& sb,
                          const RPoint2& eb, float tA[], float tB[]);
int IntersectQuadStraight(const RPoint2 q[3], const RPoint2& ls, const RPoint2& le, float tQ[],
                          float tL[]);
int IntersectQuadPair(const RPoint2 p[3], const RPoint2 q[3], float tP[], float tQ[]);
int IntersectSpans(const BezierSpan& p, const BezierSpan& q, float tP[], float tQ[]);
// p followed by q, sharing p's end and q's start.
int IntersectAdjacentSpans(const BezierSpan& p, const BezierSpan& q, float tP[], float tQ[]);

// A straight segment from `from` to `to` in a curve of its own, used to probe
// outlines with Intersect. It lives on the stack and allocates nothing.
class CProbeLine {
 public:
  CProbeLine(const RPoint2& from, const RPoint2& to);
  ~CProbeLine();
  CProbeLine(const CProbeLine&) = delete;
  CProbeLine& operator=(const CProbeLine&) = delete;

  const CCurveSeg& Seg() const { return seg_; }

 private:
  CCurve curve_;
  CCurveSeg seg_;
};

// Casts a ray from p along u against every segment of the curve: returns the
// number of hits, and the distance from the origin of the hit nearest p.
int NearestRayHit(const CCurve* curve, const RPoint2& p, const RPoint2& u, float* distance);
