// Compositing layers: each layer is painted "over" the composite so far, in
// order, into one bitmap covering the union of their rectangles.
//
// The over blend is the usual premultiplied one for colour (a colour channel
// becomes d x (1 - a/255) + s, scaled back keeping the ratio of the channels
// if one exceeds 255) but adds alpha (source plus destination, saturating at
// 255), so painting over transparency reproduces the layer exactly and two
// half-transparent layers make an opaque one.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "geometry/rect.h"
#include "raster/rendering.h"

// Paints the source over the destination with the source's top-left pixel at
// column dx, row dy, clipped on all sides.
void BlendOver(const BITMAPINFOHEADER& destHeader, std::uint8_t* destPixels,
               const BITMAPINFOHEADER& sourceHeader, const std::uint8_t* sourcePixels, int dx,
               int dy);

// Paints one layer into the composite covering `bounds` and releases the
// layer's pixels. Offsets are in document units, times 4 unless oneToOne (the
// layers then hold four pixels per unit).
void PlaceLayer(const FPRect& bounds, const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                CRendering* layer, int oneToOne);

// Composites the n layers, in array order, into a new bitmap covering the
// union of their rectangles (at least as large as the largest layer). The
// layers' pixels are consumed. When the composite cannot be allocated the
// output pixels are null and the layers keep their pixels.
void CompositeRenderings(CRendering* const* layers, long n, BITMAPINFOHEADER* headerOut,
                         std::uint8_t** pixelsOut, int oneToOne);
