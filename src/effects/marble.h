// The marble effect: the shape filled with veins of a colour ramp bent by
// turbulent value noise.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;

// Refills the noise lattice and fills the group (read, never changed) at one
// pixel per unit of its bounds, 4 x 4 supersampled, every pixel coloured by
// the marble colour source (effects/marble_source.h). Pixels outside the
// shape are zero. Without stops, or when a copy or the bitmap cannot be
// allocated, *bits is null. Returns 0.
int RenderMarble(const std::uint32_t* colours, const float* positions, int n, float turbulence,
                 float speed, float angle, const CCurveGroup* group, BITMAPINFOHEADER* header,
                 std::uint8_t** bits);
