// Changing the resolution of a bitmap: enlarging by a power of two, box
// reduction by a power of two, and resampling to any size.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

// Makes a copy 2^power times as wide and high, each source pixel becoming a
// square block. *pixelsOut is null when the block cannot be allocated or the
// enlarged image would be too large.
void EnlargeBitmap(const BITMAPINFOHEADER& header, const std::uint8_t* pixels, int power,
                   BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut);

// Fills every destination pixel with the average of an 8 x 8 grid of source
// samples spread over the destination pixel's footprint.
void ResampleBitmap(const BITMAPINFOHEADER& sourceHeader, const std::uint8_t* sourcePixels,
                    const BITMAPINFOHEADER& destHeader, std::uint8_t* destPixels);

// Averages factor x factor blocks of the source (factor 1, 2, 4, 8 or 16) into
// a (width / factor) x (height / factor) image in the destination, which may
// be the source block itself. The header describes the source and is not
// changed. Other factors, or a factor not below both sides, do nothing.
void ReduceBitmap(const BITMAPINFOHEADER& header, const std::uint8_t* source,
                  std::uint8_t* destination, int factor);
