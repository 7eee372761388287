/*
 * Tests the three scaling routines on TestBitmap images of four-byte pixels. ReduceBitmap averages
 * square blocks for factors 2, 4, 8 and 16, copies at factor 1, and leaves the output untouched
 * for the other factors tried. EnlargeBitmap allocates a copy 2^k times larger, which BlockFree
 * releases. ResampleBitmap scales to the target header's size. CheckReduction serves as the
 * reference for the random-image reductions, both out of place and in place.
 */
#include "raster/bitmap_scale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "raster/test_bitmap.h"
#include "support/alloc_fault.h"

TEST(ReduceBitmap, FourByFourBlocksOfATenByTenImage) {
  TestBitmap b(10, 10), out(2, 2);
  b.Fill({255, 255, 255, 255});
  b.Set(7, 7, {0, 0, 0, 0});         // one transparent pixel in block (1, 1)
  for (int i = 0; i < 10; ++i) {      // rows and columns 8, 9 are ignored
    b.Set(8, i, {0, 0, 0, 0});
    b.Set(i, 9, {0, 0, 0, 0});
  }
  ReduceBitmap(b.header, b.pixels, out.pixels, 4);
  EXPECT_EQ(out.Get(0, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(out.Get(1, 0), (Bgra{255, 255, 255, 255}));
  EXPECT_EQ(out.Get(0, 1), (Bgra{255, 255, 255, 255}));
  // Block (1, 1) spans pixels 4 to 7 on both axes, so 16 pixels with one of them zero: 255 x 15 /
  // 16 = 239.06, truncated to 239.
  EXPECT_EQ(out.Get(1, 1), (Bgra{239, 239, 239, 239}));
}

// Reference: the truncated mean of each factor x factor block.
static void CheckReduction(TestBitmap& src, const std::uint8_t* out, int f) {
  // Integer division drops the leftover columns and rows: at factor 16, 37 / 16 = 2 columns.
  int w = src.Width() / f;
  for (int i = 0; i < src.Height() / f; ++i)
    for (int j = 0; j < w; ++j)
      for (int b = 0; b < 4; ++b) {
        unsigned sum = 0;
        for (int r = 0; r < f; ++r)
          for (int c = 0; c < f; ++c) sum += src.Get(j * f + c, i * f + r)[b];
        // The output is indexed as packed rows of w pixels, and the mean is truncated by integer
        // division.
        ASSERT_EQ(out[4 * (i * w + j) + b], sum / (f * f)) << "factor " << f;
      }
}

TEST(ReduceBitmap, EveryFactorOutOfPlaceAndInPlace) {
  std::mt19937 rng(7);
  for (int f : {2, 4, 8, 16}) {
    TestBitmap src(37, 35), copy(37, 35);
    src.FillRandom(rng);
    std::memcpy(copy.pixels, src.pixels, BitmapByteSize(src.header));
    TestBitmap out(37 / f, 35 / f);
    ReduceBitmap(src.header, src.pixels, out.pixels, f);
    CheckReduction(src, out.pixels, f);
    // The in-place result is checked against src, since copy's own pixels have been overwritten.
    ReduceBitmap(copy.header, copy.pixels, copy.pixels, f);  // in place
    CheckReduction(src, copy.pixels, f);
  }
}

TEST(ReduceBitmap, FactorOneCopiesAndUnsupportedDoesNothing) {
  std::mt19937 rng(3);
  TestBitmap src(8, 8), out(8, 8);
  src.FillRandom(rng);
  ReduceBitmap(src.header, src.pixels, out.pixels, 1);
  EXPECT_EQ(std::memcmp(src.pixels, out.pixels, 256), 0);
  for (int f : {3, 8, 32, 0, -2}) {  // 8 is not below the width
    TestBitmap untouched(8, 8);
    ReduceBitmap(src.header, src.pixels, untouched.pixels, f);
    // Unsupported factors must leave the zero-filled output exactly as it was.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(untouched.pixels[i], 0) << "factor " << f;
  }
}

TEST(EnlargeBitmap, EachPixelBecomesABlock) {
  std::mt19937 rng(5);
  TestBitmap src(3, 2);
  src.FillRandom(rng);
  // k is a shift, so the factors tried are 1, 2 and 8.
  for (int k : {0, 1, 3}) {
    BITMAPINFOHEADER h;
    std::uint8_t* big = nullptr;
    EnlargeBitmap(src.header, src.pixels, k, &h, &big);
    ASSERT_NE(big, nullptr);
    int f = 1 << k;
    ASSERT_EQ(h.biWidth, 3 * f);
    ASSERT_EQ(h.biHeight, 2 * f);
    for (int y = 0; y < h.biHeight; ++y)
      for (int x = 0; x < h.biWidth; ++x)
        ASSERT_EQ(std::memcmp(big + 4 * (y * h.biWidth + x), src.At(x / f, y / f), 4), 0);
    BlockFree(big);
  }
}

TEST(EnlargeBitmap, FailureGivesNone) {
  TestBitmap src(3, 2);
  BITMAPINFOHEADER h;
  std::uint8_t* big = reinterpret_cast<std::uint8_t*>(&h);
  // k = 30 asks for 3 x 2^30 columns. The call must set big to null even though it held a non-null
  // value.
  EnlargeBitmap(src.header, src.pixels, 30, &h, &big);  // far too large
  EXPECT_EQ(big, nullptr);
  WalkAllocationFailures([&] {
    // Each run must either give an enlarged copy or leave big null.
    EnlargeBitmap(src.header, src.pixels, 2, &h, &big);
    bool ok = big != nullptr;
    BlockFree(big);
    return ok;
  });
}

TEST(ResampleBitmap, UniformStaysUniform) {
  TestBitmap flat(9, 7), out(4, 3);
  flat.Fill({10, 20, 30, 40});
  ResampleBitmap(flat.header, flat.pixels, out.header, out.pixels);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.Get(x, y), (Bgra{10, 20, 30, 40}));
}

TEST(ResampleBitmap, FootprintIsCentredOnTheLeftEdgeAndSkipsOutsideSamples) {
  // Three columns into one: u runs from -0.5 to 0.5, so the eight columns
  // sampled are 3u = -1.5, -1.07 (outside), -0.64, -0.21, 0.21, 0.64 (column 0)
  // and 1.07, 1.5 (column 1); column 2 is never seen. All eight rows hit row 0.
  TestBitmap src(3, 1), out(1, 1);
  src.Set(0, 0, {0, 0, 0, 0});
  src.Set(1, 0, {240, 120, 60, 240});
  src.Set(2, 0, {255, 255, 255, 255});
  // Of the six samples inside, four fall on zero column 0 and two on column 1, so red is 240 x 2 /
  // 6 = 80, and likewise 40, 20 and 80.
  ResampleBitmap(src.header, src.pixels, out.header, out.pixels);
  EXPECT_EQ(out.Get(0, 0), (Bgra{80, 40, 20, 80}));  // 2 of 6 columns
}
