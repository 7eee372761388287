/*
 * Builds one bitmap from a list of rendered layers. CompositeRenderings sizes the composite from
 * the union of the layers' rectangles. PlaceLayer then turns each layer's offset into pixels and
 * hands it to BlendOver, which clips the overlap and paints it pixel by pixel. Each layer's pixels
 * are released right after it is painted.
 */
#include "raster/composite.h"

#include <algorithm>
#include <cmath>

#include "raster/bitmap.h"

namespace {

// trunc(v + 0.5) saturated to the int range; NaN gives 0.
int RoundHalfUp(double v) {
  v += 0.5;
  if (!(v > -2147483648.0)) return v != v ? 0 : -2147483647 - 1;
  if (v >= 2147483647.0) return 2147483647;
  // int() truncates toward zero, so 2.5 gives 3, but -0.7 gives int(-0.2) = 0 and -1.6 gives -1.
  return int(v);
}

// Offset of a layer in composite pixels: trunc(v + 0.5) times the pixels
// per document unit, saturated to the int range.
int ScaledOffset(double v, int scale) {
  return int(std::clamp(long(RoundHalfUp(v)) * scale, -2147483647L, 2147483647L));
}

// One partially covered pixel painted over another, in double precision.
void BlendPixel(std::uint8_t* d, const std::uint8_t* s) {
  double a = s[3] * (1.0 / 255.0);
  double k = 1.0 - a;
  double c[3];
  // The source colour is taken as premultiplied: the destination is scaled by 1 - a and the source
  // added unscaled. For example, s = 100 at a = 128 over d = 200 gives about 99.6 + 100 = 199.6,
  // stored as 199.
  for (int b = 0; b < 3; ++b) c[b] = k * d[b] + s[b];
  // When a channel passes 255, all three are scaled by 255 / max, keeping their ratio: (300, 150,
  // 0) becomes (255, 127.5, 0), stored as (255, 127, 0).
  double m = std::max({c[0], c[1], c[2]});
  if (m > 255.0)
    for (double& v : c) v *= 255.0 / m;
  // Alpha adds instead of blending: 128 over 200 gives 328, which the next line saturates to 255.
  float alpha = float((a + d[3] * (1.0 / 255.0)) * 255.0);
  for (int b = 0; b < 3; ++b) d[b] = std::uint8_t(std::min(c[b], 255.0));
  d[3] = std::uint8_t(std::min(alpha, 255.0f));
}

}  // namespace

void BlendOver(const BITMAPINFOHEADER& destHeader, std::uint8_t* destPixels,
               const BITMAPINFOHEADER& sourceHeader, const std::uint8_t* sourcePixels, int dx,
               int dy) {
  BitmapOverlap o;
  if (!destPixels || !sourcePixels || !OverlapAt(destHeader, sourceHeader, dx, dy, &o)) return;
  std::size_t destStride = BitmapStride(destHeader), sourceStride = BitmapStride(sourceHeader);
  for (long r = 0; r < o.rows; ++r) {
    std::uint8_t* d = destPixels + (o.destRow + r) * destStride + 4 * o.destColumn;
    const std::uint8_t* s = sourcePixels + (o.sourceRow + r) * sourceStride + 4 * o.sourceColumn;
    for (long c = 0; c < o.columns; ++c, d += 4, s += 4) {
      if (s[3] == 0) continue;
      if (s[3] == 255)
        std::copy(s, s + 4, d);
      else
        BlendPixel(d, s);
    }
  }
}

void PlaceLayer(const FPRect& bounds, const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                CRendering* layer, int oneToOne) {
  int scale = oneToOne ? 1 : 4;
  int dx = ScaledOffset(double(layer->rect.xMin) - bounds.xMin, scale);
  // Rows count down from the union's top: a layer whose top is 2 units below it gets dy = 2 x 4 =
  // 8.
  int dy = ScaledOffset(double(bounds.yMax) - layer->rect.yMax, scale);
  BlendOver(header, pixels, layer->header, layer->bits, dx, dy);
  layer->ReleaseBits();
}

void CompositeRenderings(CRendering* const* layers, long n, BITMAPINFOHEADER* headerOut,
                         std::uint8_t** pixelsOut, int oneToOne) {
  *pixelsOut = nullptr;
  if (n <= 0) return;
  FPRect bounds = layers[0]->rect;
  int maxWidth = layers[0]->header.biWidth, maxHeight = layers[0]->header.biHeight;
  for (long i = 1; i < n; ++i) {
    bounds.Union(layers[i]->rect);
    maxWidth = std::max(maxWidth, layers[i]->header.biWidth);
    maxHeight = std::max(maxHeight, layers[i]->header.biHeight);
  }
  // An empty union (no layer has a rectangle) has a negative size: no area.
  long scale = oneToOne ? 1 : 4;
  // The union size is rounded half up, floored at 0 and scaled. A 10.4 x 7.5 union without
  // oneToOne gives 40 x 32 pixels.
  long width = std::max(0, RoundHalfUp(double(bounds.GetWidth()))) * scale;
  long height = std::max(0, RoundHalfUp(double(bounds.GetHeight()))) * scale;
  width = std::min(std::max(width, long(maxWidth)), 2147483647L);
  height = std::min(std::max(height, long(maxHeight)), 2147483647L);
  BITMAPINFOHEADER header;
  MakeBitmapHeader(int(width), int(height), &header);
  std::uint8_t* pixels = AllocateBitmap(header);
  // On allocation failure no layer is painted or released, and *headerOut is left untouched.
  if (!pixels) return;
  for (long i = 0; i < n; ++i) PlaceLayer(bounds, header, pixels, layers[i], oneToOne);
  *headerOut = header;
  *pixelsOut = pixels;
}
