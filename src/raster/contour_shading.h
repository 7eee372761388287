// Colouring contours by their distance from the outline: each curve of a
// contour ladder gets the colour of a ramp at its depth relative to the
// deepest curve, bent by a power curve. The scan converter then interpolates
// between the curves, turning the ladder into a smooth gradient.
#pragma once

#include <cstdint>

class CCurveGroup;

// The colour of the ramp at u: stops are colour values (0xAABBGGRR) at
// ascending positions; between two stops each byte is interpolated and
// truncated; beyond the last stop the last colour, below the first stop the
// first colour.
std::uint32_t InterpolateRamp(const std::uint32_t* colours, const float* positions, int n,
                              float u);

// Sets every curve's colour in the forest from `group` on: u = (|depth| /
// largest |depth|) ^ e with e = clamp(curveExponent, 0, 100) x 0.02, then the
// ramp at u. A single stop colours every curve with it; n < 1 does nothing.
void ShadeByDistance(CCurveGroup* group, const std::uint32_t* colours, const float* positions,
                     int n, float curveExponent);
