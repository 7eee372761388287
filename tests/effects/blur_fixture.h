// Shapes and pixel access shared by the tests of the shape effects (blur,
// drop shadow, outline, offset).
#pragma once

#include <array>
#include <cstdint>

#include "base/bitmap_header.h"
#include "curves/curve_group.h"
#include "geometry/rect.h"

// A rectangle from (x0, y0) to (x1, y1) as a one-curve group.
inline CCurveGroup* RectShape(float x0, float y0, float x1, float y1) {
  return CCurveGroup::FromRect(FPRect(x0, y0, x1, y1));
}

// Pixel bytes blue, green, red, alpha at column x, row y (row 0 on top).
inline std::array<int, 4> PixelAt(const BITMAPINFOHEADER& h, const std::uint8_t* pixels, int x,
                                  int y) {
  const std::uint8_t* p = pixels + (static_cast<long>(y) * h.biWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The pixel over document point (x, y) of a bitmap placed at `rect` with one
// pixel per unit.
inline std::array<int, 4> PixelOver(const BITMAPINFOHEADER& h, const std::uint8_t* pixels,
                                    const FPRect& rect, float x, float y) {
  return PixelAt(h, pixels, static_cast<int>(x - rect.xMin), static_cast<int>(rect.yMax - y));
}
