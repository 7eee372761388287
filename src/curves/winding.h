// Winding numbers: how many times a closed curve goes round a point,
// counter-clockwise counted positive (y up). Unlike the crossing parity of
// CCurve::ContainsPoint it tells a loop drawn twice from one drawn once, and a
// clockwise loop from a counter-clockwise one.
#pragma once

#include "geometry/point.h"
#include "geometry/rect.h"

class CCurve;
class CCurveSeg;

// Signed count of the curve's crossings of the ray from p towards +x: +1 where
// the curve passes upwards, -1 downwards. Each piece of the curve that is
// monotonic in y counts when p.y lies in its half-open y range, so a ray
// through a vertex counts once. p should not lie on the curve.
int WindingNumber(const CCurve& curve, const RPoint2& p);

// What the winding test reads of one segment, noted once so that many points
// can be tested against the segment without going back to its curve.
struct WindingSegment {
  RPoint2 controls[4];  // start, the control points of its kind, end
  int count;            // of controls
  FPRect hull;          // hull bounds widened to the start
  double x[4], y[4];    // the segment as a cubic
  int pieces;           // pieces monotonic in y: piece k runs from t[k] to t[k + 1]
  double t[4];
  double yAt[4];        // the cubic's y at each t
  double slope;         // bound on |dx/dt| of the cubic; negative when an x is not finite
  double size;          // largest |x| of the cubic
};

void NoteWindingSegment(const CCurveSeg& s, WindingSegment* w);

// The segment's share of WindingNumber: the same for every point as the
// segment counts within its curve.
int SegmentWinding(const WindingSegment& s, const RPoint2& p);

// The x that every control point of a cubic must pass for the cubic to count
// as clearly right of p: each point of it then lies right of p, whatever the
// rounding. Right of it, a segment counts +1 where its end lies above p.y and
// its start does not, -1 the other way round, else 0; so a curve that ends
// exactly where it starts, with finite coordinates and every control point
// beyond this x, winds 0 times round p.
double ClearRightOf(const RPoint2& p);
