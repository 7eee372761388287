#include "effects/highlight.h"

#include <algorithm>
#include <cmath>

#include "base/block_alloc.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"

namespace {

// Offsets beyond this from the spot's centre are treated as unlit; it keeps
// squared offsets exact in a float and every truncation inside the int range.
constexpr double kFarthest = 1 << 23;

// trunc(v) - centre for the column or row positions v = start + k x step,
// the positions accumulated by repeated single-precision addition. False
// when a position is not finite.
bool Offsets(float start, float step, int count, int centre, int* out) {
  float v = start;
  for (int k = 0; k < count; ++k, v += step) {
    if (!(std::fabs(v) < 2.0e9f)) return false;
    double offset = std::trunc(double(v)) - centre;
    out[k] = int(std::clamp(offset, -kFarthest, kFarthest));
  }
  return true;
}

// One row: h = 1 - d / radius for the pixel's offsets, the pixel moved
// towards the colour by h where h > 0.
void LightRow(std::uint8_t* row, const int* columnOffsets, int width, int rowOffset, float radius,
              float shininess, const float* colour) {
  const bool linear = shininess == 1.0f;
  const float dy = float(rowOffset);
  for (int j = 0; j < width; ++j) {
    const float dx = float(columnOffsets[j]);
    float h = 1.0f - std::sqrt(dx * dx + dy * dy) / radius;
    if (!(h > 0.0f)) continue;
    if (!linear) h = std::pow(h, shininess);
    std::uint8_t* p = row + 4 * j;
    for (int b = 0; b < 3; ++b) {
      float v = h * (colour[b] - p[b]) + p[b];
      p[b] = std::uint8_t(std::clamp(v, 0.0f, 255.0f));
    }
    float a = h * 255.0f + p[3];
    p[3] = std::uint8_t(std::clamp(a, 0.0f, 255.0f));
  }
}

}  // namespace

bool ApplyHighlight(const FPRect& rect, RPoint2 position, float size, std::uint32_t colour,
                    float shininess, const BITMAPINFOHEADER& header, std::uint8_t* pixels) {
  const int width = header.biWidth, height = header.biHeight;
  if (!pixels || BitmapByteSize(header) == 0) return true;
  const float rectWidth = rect.GetWidth(), rectHeight = rect.GetHeight();
  const double cx = std::trunc(double(rect.xMin) + double(rectWidth * position.x));
  const double cy = std::trunc(double(rect.yMin) + double(rectHeight * position.y));
  const float radius = size * std::min(rectWidth, rectHeight);
  if (!(radius > 0.0f) || !(std::fabs(cx) < 1e9) || !(std::fabs(cy) < 1e9)) return true;

  // Column and row offsets from the centre, the same for every row and column.
  auto* offsets = static_cast<int*>(
      BlockAlloc(sizeof(int) * (std::size_t(width) + std::size_t(height)), "highlight offsets"));
  if (!offsets) return false;
  int* columnOffsets = offsets;
  int* rowOffsets = offsets + width;
  const float sx = rectWidth / float(width - 1), sy = rectHeight / float(height - 1);
  if (Offsets(rect.xMin, sx, width, int(cx), columnOffsets) &&
      Offsets(rect.yMin, sy, height, int(cy), rowOffsets)) {
    float channels[3];  // the colour in pixel byte order
    for (int c = 0; c < 3; ++c) channels[PixelByteOfChannel(c)] = float(ColourChannel(colour, c));
    const std::size_t stride = BitmapStride(header);
    for (int i = 0; i < height; ++i) {
      if (std::abs(double(rowOffsets[i])) >= radius) continue;  // no pixel of the row is lit
      LightRow(pixels + i * stride, columnOffsets, width, rowOffsets[i], radius, shininess,
               channels);
    }
  }
  BlockFree(offsets);
  return true;
}
