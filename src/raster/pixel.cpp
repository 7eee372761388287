/*
 * Packs, blends and writes colour values. Channels are read in red, green, blue, alpha order and
 * moved to their blue, green, red, alpha bytes. PutPixel and AddPixel share PixelAt's bounds
 * check, so writes outside the bitmap are dropped.
 */
#include "raster/pixel.h"

#include <algorithm>

#include "raster/bitmap.h"

namespace {

int ScaleTo255(float v) {
  float scaled = v * 255.0f;
  if (!(scaled > 0.0f)) return 0;  // also catches NaN
  // Truncates, so 0.5 scales to 127.5 and packs as 127.
  return scaled >= 255.0f ? 255 : int(scaled);
}

// The pixel at (x, y), or null when outside the bitmap.
std::uint8_t* PixelAt(int x, int y, const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                      long stride) {
  if (x < 0 || y < 0 || x >= header.biWidth || y >= header.biHeight) return nullptr;
  if (stride < 0) stride = long(BitmapStride(header));
  return pixels + long(y) * stride + 4L * x;
}

}  // namespace

std::uint32_t BlendColours(std::uint32_t from, std::uint32_t to, float w) {
  std::uint32_t result = 0;
  for (int k = 0; k < 4; ++k) {
    float a = float(ColourChannel(from, k)), b = float(ColourChannel(to, k));
    // A channel going from 10 to 20 at w = 0.55 gives int(15.5) = 15. The mask keeps a result
    // outside 0..255 from spilling into the next channel.
    result |= (std::uint32_t(int(w * (b - a) + a)) & 0xff) << (8 * k);
  }
  return result;
}

std::uint32_t PackColour(float red, float green, float blue, float alpha, bool premultiply) {
  // Only the colour channels are multiplied by alpha: red 1.0 at alpha 0.5 packs as red 127 and
  // alpha 127.
  float k = premultiply ? alpha : 1.0f;
  return MakeColour(ScaleTo255(red * k), ScaleTo255(green * k), ScaleTo255(blue * k),
                    ScaleTo255(alpha));
}

void PutPixel(int x, int y, std::uint32_t colour, const BITMAPINFOHEADER& header,
              std::uint8_t* pixels, long stride) {
  std::uint8_t* p = PixelAt(x, y, header, pixels, stride);
  if (!p) return;
  for (int c = 0; c < 4; ++c) p[PixelByteOfChannel(c)] = std::uint8_t(ColourChannel(colour, c));
}

void AddPixel(int x, int y, std::uint32_t colour, const BITMAPINFOHEADER& header,
              std::uint8_t* pixels, long stride, const std::uint32_t* cap) {
  std::uint8_t* p = PixelAt(x, y, header, pixels, stride);
  if (!p) return;
  for (int c = 0; c < 4; ++c) {
    // The sum is taken in int before the min, so 200 + 100 saturates to 255 (or to the cap's
    // channel) instead of wrapping.
    int limit = cap ? ColourChannel(*cap, c) : 255;
    std::uint8_t& byte = p[PixelByteOfChannel(c)];
    byte = std::uint8_t(std::min(limit, byte + ColourChannel(colour, c)));
  }
}
