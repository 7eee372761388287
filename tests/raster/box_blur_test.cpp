/*
 * Checks BoxBlur and BoxAverage byte for byte against ReferenceBlur, a direct loop over each
 * window. Random images come from fixed seeds, so any failure can be reproduced. Further cases pin
 * down the window's offset, the handling of window sizes 0, 1 and 5, the fading at the image
 * border, colour-only blurring, and an image left untouched when allocation fails.
 */
#include "raster/box_blur.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "raster/test_bitmap.h"
#include "support/alloc_fault.h"

namespace {

// The definition, written out plainly: the (2d)^2 window at rows i-d..i+d-1,
// columns j-d..j+d-1, pixels beyond the image counting as zero, divided by
// (2d)^2 in double precision and truncated; without alpha blurring the colour
// goes through single precision and alpha stays.
std::vector<std::uint8_t> ReferenceBlur(TestBitmap& src, int k, bool allChannels) {
  // The half-width is d = k / 2 rounded down, so k = 5 gives the same d of 2 as k = 4, and k = 0
  // or 1 gives d = 0, which yields an all-zero image.
  int w = src.Width(), h = src.Height(), d = k / 2;
  std::vector<std::uint8_t> out(4 * std::size_t(w) * h, 0);
  if (d == 0) return out;
  // The window holds (2d)^2 pixels, so d = 2 divides each sum by 16.
  double inv = 1.0 / (double(2 * d) * double(2 * d));
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      long long sum[4] = {0, 0, 0, 0};
      // The window is not centred: for d = 1 it covers rows i - 1 and i, so a pixel feeds itself
      // and the pixels to its right and below it.
      for (int r = i - d; r <= i + d - 1; ++r)
        for (int c = j - d; c <= j + d - 1; ++c)
          if (r >= 0 && r < h && c >= 0 && c < w)
            for (int b = 0; b < 4; ++b) sum[b] += src.Get(c, r)[b];
      std::uint8_t* o = &out[4 * (std::size_t(i) * w + j)];
      for (int b = 0; b < 3; ++b)
        o[b] = allChannels ? std::uint8_t(sum[b] * inv) : std::uint8_t(float(sum[b] * inv));
      o[3] = allChannels ? std::uint8_t(sum[3] * inv) : src.Get(j, i)[3];
    }
  return out;
}

}  // namespace

TEST(BoxBlur, MatchesTheDefinitionByteForByte) {
  std::mt19937 rng(2024);
  struct Size {
    int w, h;
  };
  for (Size s : {Size{23, 17}, {1, 9}, {40, 3}, {64, 64}}) {
    // k = 130 is wider than every image tested, so its window reaches past every edge.
    for (int k : {0, 1, 2, 3, 5, 20, 51, 130}) {
      for (bool all : {true, false}) {
        TestBitmap b(s.w, s.h);
        b.FillRandom(rng);
        std::vector<std::uint8_t> want = ReferenceBlur(b, k, all);
        ASSERT_TRUE(BoxBlur(b.header, b.pixels, k, all));
        ASSERT_EQ(std::memcmp(b.pixels, want.data(), want.size()), 0)
            << s.w << " x " << s.h << " window " << k << (all ? " all channels" : " colour only");
      }
    }
  }
}

TEST(BoxBlur, BoxAverageMatchesTheDefinition) {
  std::mt19937 rng(99);
  TestBitmap b(13, 11);
  b.FillRandom(rng);
  for (int k : {2, 4, 7, 30}) {
    for (bool all : {true, false}) {
      std::vector<std::uint8_t> want = ReferenceBlur(b, k, all);
      for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 13; ++j) {
          // Each pixel is averaged on its own, at row i and column j, and compared with the
          // reference.
          auto p = BoxAverage(b.pixels, b.header, i, j, -1, k, all);
          for (int c = 0; c < 4; ++c) ASSERT_EQ(p[c], want[4 * (i * 13 + j) + c]);
        }
    }
  }
}

TEST(BoxBlur, SinglePixelSpreadsRightAndDown) {
  TestBitmap b(5, 5);
  b.Set(2, 2, {255, 255, 255, 255});
  ASSERT_TRUE(BoxBlur(b.header, b.pixels, 2, true));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      bool inBlock = (x == 2 || x == 3) && (y == 2 || y == 3);
      // d = 1 puts the white pixel in the windows of (2,2), (3,2), (2,3) and (3,3), each of which
      // gives 255 / 4 = 63.75, truncated to 63.
      EXPECT_EQ(b.Get(x, y), inBlock ? (Bgra{63, 63, 63, 63}) : (Bgra{0, 0, 0, 0})) << x << "," << y;
    }
}

TEST(BoxBlur, WindowSizeZeroOrOneClearsAndFiveActsLikeFour) {
  std::mt19937 rng(1);
  for (int k : {0, 1}) {
    TestBitmap b(6, 4);
    b.FillRandom(rng);
    ASSERT_TRUE(BoxBlur(b.header, b.pixels, k, false));
    for (int i = 0; i < 96; ++i) ASSERT_EQ(b.pixels[i], 0);
  }
  TestBitmap four(9, 8), five(9, 8);
  four.FillRandom(rng);
  // five starts as an exact copy of four, so any difference after blurring comes from the window
  // size alone.
  std::memcpy(five.pixels, four.pixels, BitmapByteSize(four.header));
  BoxBlur(four.header, four.pixels, 4, true);
  BoxBlur(five.header, five.pixels, 5, true);
  EXPECT_EQ(std::memcmp(four.pixels, five.pixels, BitmapByteSize(four.header)), 0);
}

TEST(BoxBlur, UniformImageFadesAtItsBorder) {
  TestBitmap b(8, 8);
  b.Fill({200, 100, 40, 255});
  ASSERT_TRUE(BoxBlur(b.header, b.pixels, 4, true));
  EXPECT_EQ(b.Get(4, 4), (Bgra{200, 100, 40, 255}));  // interior
  // At (0, 0) the window covers rows and columns -2 to 1, of which only 2 x 2 lie inside. That
  // gives 200 x 4 / 16 = 50, 100 gives 25, 40 gives 10, and alpha 255 x 4 / 16 = 63.75 gives 63.
  EXPECT_EQ(b.Get(0, 0), (Bgra{50, 25, 10, 63}));     // 4 of 16 window pixels inside
}

TEST(BoxBlur, ColourOnlyKeepsEachPixelsAlpha) {
  TestBitmap b(6, 6);
  b.Set(3, 3, {200, 200, 200, 200});
  ASSERT_TRUE(BoxBlur(b.header, b.pixels, 2, false));
  // The windows of (3,3) and (4,4) both contain the lit pixel, so each gets 200 / 4 = 50 in
  // colour, but each keeps its own alpha: 200 at (3,3) and 0 at (4,4).
  EXPECT_EQ(b.Get(3, 3), (Bgra{50, 50, 50, 200}));
  EXPECT_EQ(b.Get(4, 4), (Bgra{50, 50, 50, 0}));
}

TEST(BoxBlur, AllocationFailureLeavesTheImage) {
  std::mt19937 rng(8);
  TestBitmap b(7, 5), original(7, 5);
  b.FillRandom(rng);
  std::memcpy(original.pixels, b.pixels, BitmapByteSize(b.header));
  WalkAllocationFailures([&] {
    bool ok = BoxBlur(b.header, b.pixels, 3, true);
    if (!ok) {
      EXPECT_EQ(std::memcmp(b.pixels, original.pixels, BitmapByteSize(b.header)), 0);
    }
    // The image is restored after every run, so the next call starts from the same pixels whether
    // or not the last one succeeded.
    std::memcpy(b.pixels, original.pixels, BitmapByteSize(b.header));
    return ok;
  });
}
