// The engine's image: a 40-byte header plus a separately allocated block of
// 32-bit pixels. Row 0 is the top of the image (the largest document y);
// rows follow each other without gaps; each pixel is blue, green, red, alpha
// with the colour premultiplied by alpha (255 is opaque).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bitmap_header.h"

// The longest side, in pixels, of a bitmap sized from a length in document
// units; a margin of any effect width added to it stays far from int overflow.
constexpr int kMaxBitmapSide = 1 << 24;

// trunc(length + 0.5) pixels for a length in units; 0 (no usable size) when
// that is below one pixel, above kMaxBitmapSide or not a number.
int PixelExtent(float length);

// Zeroes the header, then describes a width x height image of 32 bits per
// pixel, uncompressed, with a positive height.
void MakeBitmapHeader(int width, int height, BITMAPINFOHEADER* header);

// Bytes per row: ((bits per pixel x width + 31) / 32) x 4, i.e. 4 x width.
std::size_t BitmapStride(const BITMAPINFOHEADER& header);

// Bytes of the whole pixel block, stride x height; 0 when the header does not
// describe a 32-bit image of positive size or the block would be absurdly large.
std::size_t BitmapByteSize(const BITMAPINFOHEADER& header);

// Where a source bitmap placed with its top-left pixel at column dx, row dy of
// a destination overlaps it: the first source and destination pixels of the
// overlap and its size. False when nothing overlaps or either header
// describes no image.
struct BitmapOverlap {
  long sourceColumn, sourceRow;
  long destColumn, destRow;
  long columns, rows;
};
bool OverlapAt(const BITMAPINFOHEADER& dest, const BITMAPINFOHEADER& source, int dx, int dy,
               BitmapOverlap* overlap);

// A zero-filled pixel block for the header from the block allocator; null when
// the header describes no image or the allocator fails.
std::uint8_t* AllocateBitmap(const BITMAPINFOHEADER& header);

// Copies the header and the pixels into a new block; *pixelsOut is null when
// the block cannot be allocated.
void DuplicateBitmap(const BITMAPINFOHEADER& header, const std::uint8_t* pixels,
                     BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut);

// Copies stride x height bytes from source to destination; returns that size.
std::size_t CopyBitmapPixels(const BITMAPINFOHEADER& header, const std::uint8_t* source,
                             std::uint8_t* destination);
