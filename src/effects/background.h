// Putting a composite over its background: a solid colour, white for a
// transparent background, or an image rendered by an effect list of its own,
// optionally on a rectangle larger than the composite by a boundary.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CBackgroundSettings;
class FPRect;

// Replaces or modifies the composite (*header, *pixels at *rect) in place.
//
// Without a boundary a solid or transparent background only flattens the
// image onto its colour (white when transparent); alpha is kept. Otherwise
// the background is a bitmap covering *rect grown by the boundary on each
// side (for a rendered background, the rectangle its composite reports):
// solid and transparent backgrounds hold their colour with alpha 0, a
// rendered one the composite of a copy of its effect list over that
// rectangle. The image is painted over it and released, and *header,
// *pixels and *rect describe the background from then on.
//
// When the background cannot be made the image is left as it was. A
// rendered background that produces no pixels (an empty effect list, or no
// memory for its composite) leaves nothing to paint on: the image is
// released and *pixels becomes null. A negative boundary counts as 0; an
// unknown kind and a missing image change nothing.
void ApplyBackground(BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect,
                     const CBackgroundSettings& settings);
