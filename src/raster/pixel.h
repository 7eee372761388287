// Colour values and single pixels. A colour value is the word 0xAABBGGRR (red
// in the lowest byte); a pixel in a bitmap is the bytes blue, green, red,
// alpha. Writing a colour value into a pixel moves each channel to its byte.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

// Channel of a colour value: 0 red, 1 green, 2 blue, 3 alpha.
constexpr int ColourChannel(std::uint32_t colour, int channel) {
  return int(colour >> (8 * channel)) & 0xff;
}
// The pixel byte (0 blue, 1 green, 2 red, 3 alpha) that a colour channel
// (0 red, 1 green, 2 blue, 3 alpha) is stored in.
constexpr int PixelByteOfChannel(int channel) { return channel == 3 ? 3 : 2 - channel; }

constexpr std::uint32_t MakeColour(int red, int green, int blue, int alpha) {
  return std::uint32_t(red) | std::uint32_t(green) << 8 | std::uint32_t(blue) << 16 |
         std::uint32_t(alpha) << 24;
}

// The colour w of the way from `from` to `to`: each channel (alpha too)
// trunc(w x (to - from) + from), low 8 bits. w is expected within 0..1.
std::uint32_t BlendColours(std::uint32_t from, std::uint32_t to, float w);

// Packs channels given as 0..1: each (times alpha first when premultiply is
// set) is scaled by 255, truncated and clamped to 0..255.
std::uint32_t PackColour(float red, float green, float blue, float alpha, bool premultiply);

// Writes the colour value into the pixel at column x, row y when that lies
// inside the bitmap. A negative stride means the bitmap's own stride.
void PutPixel(int x, int y, std::uint32_t colour, const BITMAPINFOHEADER& header,
              std::uint8_t* pixels, long stride);

// Adds the colour value to the pixel at column x, row y when that lies inside
// the bitmap; each channel saturates at the cap colour's channel (255 for
// every channel when cap is null).
void AddPixel(int x, int y, std::uint32_t colour, const BITMAPINFOHEADER& header,
              std::uint8_t* pixels, long stride, const std::uint32_t* cap = nullptr);
