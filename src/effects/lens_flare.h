// Drawing a lens flare onto an image that other effects rendered.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CLensFlareSettings;

// Draws the flare's elements along its line through the image's centre. The
// elements are not drawn yet: the pixels are left unchanged.
void DrawLensFlare(CLensFlareSettings* settings, BITMAPINFOHEADER* header, std::uint8_t* pixels,
                   bool keepColour, bool enlargePictures);
