// The outline effect: a band of one colour along the shape's outline, inside
// it, outside it or centred on it.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;

enum OutlinePlacement : int {
  kOutlineInside = 0,
  kOutlineOutside = 1,
  kOutlineCentred = 2,
};

// Renders a band `width` units wide in `colour`; the width is clamped to
// 0..kMaxEffectWidth (effects/effect_limits.h). Inside and outside bands
// reach one unit across the outline so that they meet a fill of the shape
// without a gap. On success *group is replaced by the band's two edges (the
// group it was given is destroyed) and 0 is returned; with quadResolution the
// bitmap is four times the size, without averaging. Returns 1 with no image
// when nothing could be made; *group then still holds the shape (renested by
// containment).
int RenderOutline(std::uint32_t colour, int width, CCurveGroup** group, BITMAPINFOHEADER* header,
                  std::uint8_t** pixels, int placement, int quadResolution);
