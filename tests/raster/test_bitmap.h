// A bitmap owned by a test: header plus pixel block, released at scope end,
// with pixel access by (column, row) and helpers to fill it.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "base/block_alloc.h"
#include "raster/bitmap.h"

using Bgra = std::array<std::uint8_t, 4>;  // blue, green, red, alpha

struct TestBitmap {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;

  TestBitmap() = default;
  TestBitmap(int width, int height) {
    MakeBitmapHeader(width, height, &header);
    pixels = AllocateBitmap(header);
  }
  ~TestBitmap() { BlockFree(pixels); }
  TestBitmap(const TestBitmap&) = delete;
  TestBitmap& operator=(const TestBitmap&) = delete;

  int Width() const { return header.biWidth; }
  int Height() const { return header.biHeight; }
  std::uint8_t* At(int x, int y) { return pixels + 4 * (std::size_t(y) * Width() + x); }
  Bgra Get(int x, int y) {
    std::uint8_t* p = At(x, y);
    return {p[0], p[1], p[2], p[3]};
  }
  void Set(int x, int y, Bgra v) {
    for (int b = 0; b < 4; ++b) At(x, y)[b] = v[b];
  }
  void Fill(Bgra v) {
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) Set(x, y, v);
  }
  // Random premultiplied pixels (colour never above alpha).
  void FillRandom(std::mt19937& rng) {
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) {
        int a = int(rng() % 256);
        Set(x, y, {std::uint8_t(rng() % (a + 1)), std::uint8_t(rng() % (a + 1)),
                   std::uint8_t(rng() % (a + 1)), std::uint8_t(a)});
      }
  }
};
