/*
 * Tests the single-pixel colour helpers: packing float channels into a colour, writing a pixel,
 * and adding to a pixel with saturation, with the channels landing in the bitmap's byte order.
 */
#include "raster/pixel.h"

#include <gtest/gtest.h>

#include "raster/test_bitmap.h"

TEST(PackColour, ScalesTruncatesAndClamps) {
  // With the flag set the colour is scaled by alpha: 1.0 x 0.5 x 255 = 127.5 gives 127, and 0.5 x
  // 0.5 x 255 = 63.75 gives 63.
  std::uint32_t c = PackColour(1.0f, 0.5f, 0.0f, 0.5f, true);
  EXPECT_EQ(ColourChannel(c, 0), 127);
  EXPECT_EQ(ColourChannel(c, 1), 63);
  EXPECT_EQ(ColourChannel(c, 2), 0);
  EXPECT_EQ(ColourChannel(c, 3), 127);
  EXPECT_EQ(PackColour(1.0f, 0.5f, 0.0f, 0.5f, false), MakeColour(255, 127, 0, 127));
  // Channels are clamped to 0 to 255, and 0.999 x 255 = 254.7 truncates to 254.
  EXPECT_EQ(PackColour(2.0f, -1.0f, 0.999f, 1.5f, false), MakeColour(255, 0, 254, 255));
}

TEST(PutPixel, WritesInsideOnlyWithChannelsInPixelOrder) {
  TestBitmap b(3, 2);
  std::uint32_t colour = MakeColour(10, 20, 30, 40);
  PutPixel(2, 1, colour, b.header, b.pixels, -1);
  PutPixel(0, 0, colour, b.header, b.pixels, 12);
  for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}}) PutPixel(x, y, colour, b.header, b.pixels, -1);
  int written = 0;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) written += b.Get(x, y)[3] != 0;
  EXPECT_EQ(written, 2);
  // MakeColour(10, 20, 30, 40) is stored in memory as 30, 20, 10, 40.
  EXPECT_EQ(b.Get(2, 1), (Bgra{30, 20, 10, 40}));
  EXPECT_EQ(b.Get(0, 0), (Bgra{30, 20, 10, 40}));
}

TEST(AddPixel, SaturatesAtTheCap) {
  TestBitmap b(2, 1);
  b.Set(0, 0, {200, 100, 50, 250});
  b.Set(1, 0, {200, 100, 50, 250});
  AddPixel(0, 0, MakeColour(10, 100, 100, 10), b.header, b.pixels, -1);
  std::uint32_t cap = MakeColour(60, 180, 220, 255);
  AddPixel(1, 0, MakeColour(10, 100, 100, 10), b.header, b.pixels, -1, &cap);
  AddPixel(2, 0, MakeColour(10, 10, 10, 10), b.header, b.pixels, -1);  // outside: nothing
  // 200 + 100 clamps to 255, 100 + 100 = 200, 50 + 10 = 60, and 250 + 10 clamps to 255. With the
  // cap, stored as 220, 180, 60, 255, those same sums stop at 220 and 180.
  EXPECT_EQ(b.Get(0, 0), (Bgra{255, 200, 60, 255}));
  EXPECT_EQ(b.Get(1, 0), (Bgra{220, 180, 60, 255}));
}
