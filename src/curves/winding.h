// Winding numbers: how many times a closed curve goes round a point,
// counter-clockwise counted positive (y up). Unlike the crossing parity of
// CCurve::ContainsPoint it tells a loop drawn twice from one drawn once, and a
// clockwise loop from a counter-clockwise one.
#pragma once

#include "geometry/point.h"

class CCurve;

// Signed count of the curve's crossings of the ray from p towards +x: +1 where
// the curve passes upwards, -1 downwards. Each piece of the curve that is
// monotonic in y counts when p.y lies in its half-open y range, so a ray
// through a vertex counts once. p should not lie on the curve.
int WindingNumber(const CCurve& curve, const RPoint2& p);
