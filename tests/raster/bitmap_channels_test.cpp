#include "raster/bitmap_channels.h"

#include <gtest/gtest.h>

#include "raster/pixel.h"
#include "raster/test_bitmap.h"

TEST(SetChannel, SetsOneByteOfEveryPixel) {
  TestBitmap b(3, 2);
  b.Fill({1, 2, 3, 4});
  SetChannel(b.header, b.pixels, 3, 255);
  SetChannel(b.header, b.pixels, 0, 9);
  SetChannel(b.header, b.pixels, 4, 77);  // no such byte: ignored
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(b.Get(x, y), (Bgra{9, 2, 3, 255}));
}

TEST(PremultiplyAlpha, EveryChannelAlphaPairTruncates) {
  // One pixel per (channel, alpha) pair; the exact result is c x a / 255.
  TestBitmap b(256, 256);
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) b.Set(c, a, {std::uint8_t(c), std::uint8_t(255 - c), 0, std::uint8_t(a)});
  PremultiplyAlpha(b.header, b.pixels);
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      Bgra p = b.Get(c, a);
      ASSERT_EQ(p[0], c * a / 255) << c << " " << a;
      ASSERT_EQ(p[1], (255 - c) * a / 255) << c << " " << a;
      ASSERT_EQ(p[2], 0);
      ASSERT_EQ(p[3], a);
    }
}

TEST(FlattenOverColour, FillsWhatAlphaLeavesUncovered) {
  TestBitmap b(3, 1);
  b.Set(0, 0, {0, 0, 0, 0});
  b.Set(1, 0, {10, 20, 30, 255});
  b.Set(2, 0, {0, 0, 200, 128});
  FlattenOverColour(b.header, b.pixels, MakeColour(255, 255, 255, 255));
  EXPECT_EQ(b.Get(0, 0), (Bgra{255, 255, 255, 0}));
  EXPECT_EQ(b.Get(1, 0), (Bgra{10, 20, 30, 255}));
  // Red 200 + 127/255 x 255 exceeds 255: capped, not wrapped.
  EXPECT_EQ(b.Get(2, 0)[2], 255);
  EXPECT_EQ(b.Get(2, 0)[3], 128);
  // The colour value's red lands in the pixel's red byte; 127/255 of each
  // channel shows through half coverage, truncated.
  TestBitmap c(1, 1);
  c.Set(0, 0, {0, 0, 128, 128});
  FlattenOverColour(c.header, c.pixels, MakeColour(200, 100, 50, 255));
  EXPECT_EQ(c.Get(0, 0), (Bgra{24, 49, 227, 128}));
}

TEST(FlattenOverColour, WholeResultsAreNotLostToRounding) {
  // (1 - alpha / 255) x channel is exactly whole here; a float product lands
  // just below it and truncates one unit short.
  const int alphas[] = {1, 51, 85, 128, 170, 204, 254};
  for (int a : alphas) {
    TestBitmap b(1, 1);
    b.Set(0, 0, {0, 0, 0, std::uint8_t(a)});
    FlattenOverColour(b.header, b.pixels, MakeColour(255, 255, 255, 255));
    EXPECT_EQ(b.Get(0, 0), (Bgra{std::uint8_t(255 - a), std::uint8_t(255 - a),
                                 std::uint8_t(255 - a), std::uint8_t(a)})) << a;
  }
}

TEST(CmykToRgb, SubtractsInkAndBlack) {
  TestBitmap b(2, 1);
  b.Set(0, 0, {10, 100, 200, 50});
  b.Set(1, 0, {0, 255, 206, 50});
  CmykToRgb(b.header, b.pixels);
  EXPECT_EQ(b.Get(0, 0), (Bgra{195, 105, 5, 255}));
  EXPECT_EQ(b.Get(1, 0), (Bgra{205, 0, 0, 255}));  // 206 + 50 = 256 is not below 256
}
