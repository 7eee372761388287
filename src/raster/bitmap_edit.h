// Placing one bitmap into another, and growing or cropping a bitmap in place
// of its pixel block.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

// Copies the source into the destination with its top-left pixel at column
// dx, row dy, clipped to both bitmaps; nothing is blended.
void BlitBitmap(const BITMAPINFOHEADER& destHeader, std::uint8_t* destPixels,
                const BITMAPINFOHEADER& sourceHeader, const std::uint8_t* sourcePixels, int dx,
                int dy);

// Adds dx columns and dy rows of transparent pixels (dx, dy >= 0), on the left
// and top when shiftX / shiftY are set, else on the right and bottom. Replaces
// *pixels and updates the header. Returns 0, with everything unchanged, when
// the new block cannot be allocated or an extra is negative; else 1.
int GrowBitmap(BITMAPINFOHEADER* header, std::uint8_t** pixels, int dx, int dy, bool shiftX,
               bool shiftY);

// Cuts the margins off the bitmap, replacing *pixels and updating the header.
// Returns 1 when cropped; 0, with everything unchanged, when a margin is
// negative, nothing would remain, or the new block cannot be allocated.
int CropBitmap(BITMAPINFOHEADER* header, std::uint8_t** pixels, int left, int top, int right,
               int bottom);
