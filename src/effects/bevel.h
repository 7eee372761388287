// The bevel effect: the shape lit as a relief, as an image of its own or
// lighting an image other effects rendered.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CBevelSettings;
class CCurveGroup;

// With the settings' apply type 0 renders a new image of the group into
// *header and *pixels; otherwise lights the image they name in place. The
// lighting is not drawn yet: no new image is made and an image to light is
// left unchanged.
void RenderBevel(CCurveGroup** group, const CBevelSettings& settings, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, int quadResolution);
