// The 40-byte bitmap header record that describes every image of the engine:
// the layout of the classic device-independent bitmap info header. Images are
// 32 bits per pixel, uncompressed, with a positive height (row 0 at the top).
#pragma once

#include <cstdint>

constexpr std::uint32_t BI_RGB = 0;

struct BITMAPINFOHEADER {
  std::uint32_t biSize;         // 40
  std::int32_t biWidth;         // pixels
  std::int32_t biHeight;        // pixels, positive
  std::uint16_t biPlanes;       // 1
  std::uint16_t biBitCount;     // 32
  std::uint32_t biCompression;  // BI_RGB
  std::uint32_t biSizeImage;    // 0
  std::int32_t biXPelsPerMeter; // 0
  std::int32_t biYPelsPerMeter; // 0
  std::uint32_t biClrUsed;      // 0
  std::uint32_t biClrImportant; // 0
};

static_assert(sizeof(BITMAPINFOHEADER) == 40, "the bitmap header is a 40-byte record");
