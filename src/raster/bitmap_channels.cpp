#include "raster/bitmap_channels.h"

#include <cstddef>

#include "raster/bitmap.h"
#include "raster/pixel.h"

namespace {

// Calls op(pixel) for every pixel of the bitmap.
template <class Op>
void ForEachPixel(const BITMAPINFOHEADER& header, std::uint8_t* pixels, Op op) {
  std::size_t size = BitmapByteSize(header);
  if (!pixels) return;
  for (std::size_t i = 0; i < size; i += 4) op(pixels + i);
}

}  // namespace

void SetChannel(const BITMAPINFOHEADER& header, std::uint8_t* pixels, int index,
                std::uint8_t value) {
  if (index < 0 || index > 3) return;
  ForEachPixel(header, pixels, [=](std::uint8_t* p) { p[index] = value; });
}

void PremultiplyAlpha(const BITMAPINFOHEADER& header, std::uint8_t* pixels) {
  ForEachPixel(header, pixels, [](std::uint8_t* p) {
    // In single precision c x (a x 1/255) truncates to exactly c x a / 255.
    float k = float(p[3]) * (1.0f / 255.0f);
    for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(float(p[c]) * k);
  });
}

void FlattenOverColour(const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                       std::uint32_t colour) {
  int under[3];
  for (int c = 0; c < 3; ++c) under[PixelByteOfChannel(c)] = ColourChannel(colour, c);
  ForEachPixel(header, pixels, [&](std::uint8_t* p) {
    // (1 - alpha / 255) x colour is (255 - alpha) x colour / 255: in whole
    // numbers the truncation is exact, where single precision would lose the
    // last unit of results that are whole (126.99999 for 127).
    int uncovered = 255 - p[3];
    for (int b = 0; b < 3; ++b) {
      int v = p[b] + uncovered * under[b] / 255;
      p[b] = v >= 255 ? 255 : std::uint8_t(v);
    }
  });
}

void CmykToRgb(const BITMAPINFOHEADER& header, std::uint8_t* pixels) {
  ForEachPixel(header, pixels, [](std::uint8_t* p) {
    int black = p[3];
    for (int b = 0; b < 3; ++b) {
      int sum = p[b] + black;
      p[b] = sum < 256 ? std::uint8_t(255 - sum) : 0;
    }
    p[3] = 255;
  });
}
