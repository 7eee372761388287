// The noise effect: value noise modulating the brightness of a flat fill of
// the shape, or of an image other effects rendered.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;
class FPRect;

// Fills the group (read, never changed) in the colour made opaque, at one
// pixel per unit of its bounds, 4 x 4 supersampled; with an amount above
// 0.0001 refills the noise lattice and grains the fill with ApplyNoise at the
// bounds. *bits is null when a copy or the bitmap cannot be allocated.
void RenderNoise(std::uint32_t colour, float amount, const CCurveGroup* group,
                 BITMAPINFOHEADER* header, std::uint8_t** bits);

// Multiplies the blue, green and red of every pixel by 1 + amount x n, where
// n is the Turbulence at the document position of the pixel's lower-left
// corner: (x0 + column, y1 - 1 - row), x0 and y1 the rectangle's xMin and
// yMax rounded to whole units, as the bitmap covers the rectangle with row 0
// on top. Every layer noised at the same document position thus gets the
// same factor. Channels are clamped to 0..255 and truncated; alpha is kept.
void ApplyNoise(const FPRect& rect, float amount, const BITMAPINFOHEADER& header,
                std::uint8_t* pixels);
