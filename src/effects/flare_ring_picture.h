// The lens flare's stock ring picture, compiled into the library: a grey
// 128 x 128 picture (one level byte per pixel, row 0 at the top) of a soft
// middle and an uneven bright ring, made by tools/make_flare_ring_picture.cpp.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

constexpr int kFlareRingPictureSide = 128;
extern const std::uint8_t kFlareRingPicture[kFlareRingPictureSide * kFlareRingPictureSide];

// True for the element kinds drawn from a stock picture: only kind 4.
bool HasFlarePicture(int kind);

// The stock picture of an element kind as a new 32-bit bitmap: each pixel
// grey (blue = green = red = the level) with alpha 0, as a 24-bit picture
// loads. False, with no picture, for a kind without one and when the block
// cannot be allocated.
bool LoadFlarePicture(int kind, BITMAPINFOHEADER* header, std::uint8_t** pixels);
