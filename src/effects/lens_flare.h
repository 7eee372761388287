// Drawing a lens flare onto an image that other effects rendered.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CLensFlareSettings;

// The largest side, in pixels, of an element's picture once drawn: 1024, or
// twice the target's larger side when that is less. A larger element (a
// scale far above the target, a tiny reference size) is drawn at that size.
// Together with kMaxFlareBitmapSide this bounds the memory of a drawing.
int FlarePictureSideLimit(int targetWidth, int targetHeight);

// Composites one picture pixel s over a target pixel t (blue, green, red,
// alpha): colour t = min(255, trunc((1 - s.alpha / 255) t + s)), alpha
// t = min(255, t + s.alpha).
void CompositeFlarePixel(const std::uint8_t* s, std::uint8_t* t);

// Draws the flare's elements in order along its line through the image's
// centre, each composited over the pixels by CompositeFlarePixel. Procedural elements
// (kinds 0 to 3) are drawn at four times their size and reduced; kinds with a
// stock picture are drawn from it (as a grey mask unless keepColour, enlarged
// four times when enlargePictures); other kinds are skipped. Elements are
// taken out of the drawing when they would be smaller than a pixel or placed
// beyond any image. A set render-abort flag ends the drawing between
// elements, keeping what was drawn. Returns false when an allocation failed:
// the drawing ends there and the elements drawn before stay.
bool DrawLensFlare(CLensFlareSettings* settings, BITMAPINFOHEADER* header, std::uint8_t* pixels,
                   bool keepColour, bool enlargePictures);
