// The drop shadow: the shape's silhouette in translucent black, shifted
// `width` pixels right and down and softened by a small box blur.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;

// The bitmap is the shape's size grown by `width` to the right and
// downwards; the silhouette starts at column `width`, row `width`. Its alpha
// is trunc((1 - softness) x 255). With quadResolution the fill is made at
// four times the size. Returns 1 when the copy of the group or the shadow
// bitmap cannot be allocated, else 0; *pixels is null whenever no image was
// made. The group is not changed. A width above kMaxEffectWidth
// (effects/effect_limits.h) shifts by that width; a negative one returns 1.
int RenderShadow(int width, CCurveGroup** group, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, float softness, int quadResolution);
