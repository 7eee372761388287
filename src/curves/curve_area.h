// The area of a closed curve of straight and quadratic segments in closed
// form, with a bound on how far CCurve::SignedArea can lie from it, for the
// many tests that only need the sign of that area, or whether it is large
// against a length: they read the closed form where it settles the answer and
// fall back on SignedArea where it does not, with the same answer either way.
#pragma once

class CCurve;

// The exact value of the sum CCurve::SignedArea rounds (its chords through the
// exact points of each segment), computed in double, and a bound on the
// distance from it of the double sum SignedArea rounds to a float at the end.
// False for a curve this does not cover: one that is empty, not closed
// exactly, has a cubic segment or a coordinate beyond ±1e30 or not finite, is
// under 1e-15 across, or has more than 2^20 segments.
bool EstimateSignedArea(const CCurve& curve, double* area, double* error);

// FloatSign(curve.SignedArea()).
int SignedAreaSign(const CCurve& curve);
