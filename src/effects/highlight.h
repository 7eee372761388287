// The highlight: a soft round spot of light added to an existing image.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "geometry/point.h"

class FPRect;

// Lights the image, which covers `rect` in the document. The spot's centre
// lies at the fractions `position` of the rectangle's width and height,
// measured from its xMin and yMin, and its radius is `size` times the
// rectangle's smaller side. Rows are taken from yMin upwards, so a position
// near 1 in y lands near the top of the image. At distance d from the centre
// the strength is h = 1 - d / radius, raised to `shininess` unless that is
// exactly 1; each colour channel moves towards the colour by h and alpha
// grows by h x 255, both truncated and capped at 255. Pixels at the radius
// or beyond are unchanged. Returns false, with the image unchanged, when the
// working memory cannot be allocated; true otherwise (also when there is no
// image, or the rectangle or radius leaves nothing to light).
bool ApplyHighlight(const FPRect& rect, RPoint2 position, float size, std::uint32_t colour,
                    float shininess, const BITMAPINFOHEADER& header, std::uint8_t* pixels);
