// Numeric utilities shared by the curve model and the 3D code: line
// intersection, quadratic and cubic root solvers, the unit-interval parameter
// filter and rounding to hundredths. All tests against zero use FloatSign.
#pragma once

#include "geometry/point.h"

// Intersects the lines p + s*d1 and q + u*d2. Returns 1 and writes the
// intersection to the outputs that are non-null, or returns 0 without writing
// anything when the lines are parallel (FloatSign of the determinant is 0).
int IntersectLines(float px, float py, float d1x, float d1y, float qx, float qy, float d2x, float d2y,
                   float* x = nullptr, float* y = nullptr);
int IntersectLines(const RPoint2& p, const RPoint2& d1, const RPoint2& q, const RPoint2& d2, float* x,
                   float* y);

// Real roots of a*t^2 + b*t + c = 0 into roots[0..1]; returns 0, 1 or 2.
// With two roots, roots[0] = m - h and roots[1] = m + h where m = -b/(2a) and
// h = sqrt(disc)/(2a) (so roots[0] is the larger when a < 0).
int SolveQuadratic(float a, float b, float c, float roots[2]);

// Real roots of a*t^3 + b*t^2 + c*t + d = 0 into roots[0..2] by the
// trigonometric method; returns 0 to 3. Falls back to SolveQuadratic when
// FloatSign(a) is 0.
int SolveCubic(float a, float b, float c, float d, float roots[3]);

// Removes values outside the unit interval, keeping the order of the
// survivors; returns the new count. open: keep 0 < v < 1 strictly by more
// than the tolerance; closed: keep -0.0001 <= v <= 1.0001.
int ClipParameters(float values[], int count, bool open);

// Each coordinate v becomes trunc(v*100 + 0.5) * 0.01 (truncation toward zero).
void RoundToHundredths(RPoint2& p);
