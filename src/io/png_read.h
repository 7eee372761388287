// Reading a PNG file into a bitmap: any PNG colour type and depth becomes
// 32-bit blue, green, red, alpha with the colour premultiplied by alpha.
// Files are untrusted: dimensions are bounded and damaged data is an error.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

// Largest width or height accepted, and largest pixel count.
constexpr int kMaxPngSide = 16384;
constexpr long kMaxPngPixels = 1L << 26;

// Reads `path`. On success the header and a new pixel block (block allocator)
// are returned; on failure false with *pixelsOut null.
bool ReadPng(const char* path, BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut);
