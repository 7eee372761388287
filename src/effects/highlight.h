// The highlight effect: a soft circular spot of light added to an image that
// other effects rendered.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "geometry/point.h"

class FPRect;

// Lights the pixels in place around the light position (fractions of the
// rectangle); does nothing without pixels. The spot itself is not drawn yet:
// the pixels are left unchanged.
void ApplyHighlight(const FPRect& rect, RPoint2 lightPosition, float size, std::uint32_t colour,
                    float shininess, BITMAPINFOHEADER* header, std::uint8_t* pixels);
