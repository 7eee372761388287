// The contour gradient: the shape filled with a colour ramp that follows its
// outline, position 0 on the outline and 1 at the deepest inside point.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;

// Builds a ladder of insets 2 units apart (at most 1000) inside a copy of
// *group (read, never changed), colours every curve by the ramp at u = t^2,
// t being its depth over the deepest inset's, and fills the outline, the
// insets only splitting the spans that the scan converter interpolates
// across. The bitmap is the size of the outline's control-hull bounds; inside
// pixels are opaque. With no stops nothing is painted: *bits stays null, as
// when a copy or the bitmap cannot be allocated. Returns 0.
int RenderContourGradient(const std::uint32_t* colours, const float* positions, int n,
                          CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits);
