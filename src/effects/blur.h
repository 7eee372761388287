// The blur effect: the shape in its object colour with a soft edge that fades
// out over `width` units, either by box-blurring a solid fill (small widths,
// fading alpha) or by shading a ladder of outward contours from the object
// colour to the fade colour or to transparency.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;
class FPRect;

// colours[0] is the object colour, colours[1] the fade colour. Chooses the
// fast blur when width <= 10 and blendAlpha is set, the contour blur
// otherwise; a width above kMaxEffectWidth (effects/effect_limits.h) blurs as
// that width, a negative one renders nothing. On success *header and *pixels
// describe a new bitmap; *pixels is null when nothing could be rendered. When
// rect is given it receives the area the bitmap covers (the bounds of the
// group as given when there is no bitmap). With returnShape, the contour blur replaces *group
// by its outermost rung and destroys the group it was given; the fast blur
// and the contour blur without returnShape leave *group as it was.
void RenderBlur(std::uint32_t* colours, int width, CCurveGroup** group,
                BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect, int blendAlpha,
                int returnShape);
