// Whole-image channel operations: setting a byte, premultiplying, flattening
// onto an opaque colour and converting ink values to RGB.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

// Sets byte `index` (0 blue, 1 green, 2 red, 3 alpha) of every pixel to value;
// other indices do nothing.
void SetChannel(const BITMAPINFOHEADER& header, std::uint8_t* pixels, int index,
                std::uint8_t value);

// Multiplies each colour channel by alpha / 255, truncating.
void PremultiplyAlpha(const BITMAPINFOHEADER& header, std::uint8_t* pixels);

// Composites the premultiplied image over an opaque colour value (0xAABBGGRR):
// channel = min(255, channel + (1 - alpha / 255) x colour channel). Alpha is kept.
void FlattenOverColour(const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                       std::uint32_t colour);

// Pixels holding cyan, magenta, yellow and black ink in bytes 0..3 become
// RGB: byte = 255 - (ink + black) when that sum is below 256, else 0; byte 3
// becomes 255.
void CmykToRgb(const BITMAPINFOHEADER& header, std::uint8_t* pixels);
