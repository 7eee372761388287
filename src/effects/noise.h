// The noise effect: value noise modulating the brightness of a flat fill of
// the shape, or of an image other effects rendered.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class FPRect;

// Multiplies the blue, green and red of every pixel by 1 + amount x n, where
// n = Turbulence(x0 + column, y0 + row) with x0, y0 the rectangle's xMin and
// yMin truncated: the pattern is anchored in document units (mirrored
// vertically, the same way in every layer). Channels are clamped to 0..255
// and truncated; alpha is kept.
void ApplyNoise(const FPRect& rect, float amount, const BITMAPINFOHEADER& header,
                std::uint8_t* pixels);
