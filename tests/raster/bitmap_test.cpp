/*
 * Tests for the bitmap helpers: building a 32-bit header and sizing its pixel block, allocating,
 * duplicating and copying blocks, blitting with clipping, growing and cropping in place, and
 * turning a float length into a pixel count. Pixels are read and written through TestBitmap, and
 * NumberPixels marks every pixel with its own coordinates so each test can see where a pixel
 * moved. The lambdas handed to WalkAllocationFailures return whether the call succeeded, and they
 * check that a failed call left its outputs unchanged.
 */
#include "raster/bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "raster/bitmap_edit.h"
#include "raster/test_bitmap.h"
#include "support/alloc_fault.h"

TEST(BitmapHeader, DescribesA32BitTopDownImage) {
  BITMAPINFOHEADER h;
  // Filling the header with 0xcd first means each field that reads back as expected was written by
  // MakeBitmapHeader and did not happen to start at zero.
  std::memset(&h, 0xcd, sizeof h);
  MakeBitmapHeader(7, 3, &h);
  EXPECT_EQ(h.biSize, 40u);
  EXPECT_EQ(h.biWidth, 7);
  EXPECT_EQ(h.biHeight, 3);
  EXPECT_EQ(h.biPlanes, 1);
  EXPECT_EQ(h.biBitCount, 32);
  EXPECT_EQ(h.biCompression, BI_RGB);
  EXPECT_EQ(h.biSizeImage, 0u);
  EXPECT_EQ(h.biXPelsPerMeter, 0);
  EXPECT_EQ(h.biYPelsPerMeter, 0);
  EXPECT_EQ(h.biClrUsed, 0u);
  EXPECT_EQ(h.biClrImportant, 0u);
  // 7 pixels of 4 bytes give a 28-byte row, and 3 rows of 28 bytes give 84 bytes.
  EXPECT_EQ(BitmapStride(h), 28u);
  EXPECT_EQ(BitmapByteSize(h), 84u);
}

TEST(AllocateBitmap, ThreeByTwoIsTwentyFourZeroBytes) {
  BITMAPINFOHEADER h;
  MakeBitmapHeader(3, 2, &h);
  EXPECT_EQ(BitmapByteSize(h), 24u);
  std::uint8_t* p = AllocateBitmap(h);
  ASSERT_NE(p, nullptr);
  // Every byte of the fresh 3 x 2 block, 3 x 2 x 4 = 24 in all, must read zero.
  for (int i = 0; i < 24; ++i) EXPECT_EQ(p[i], 0) << i;
  BlockFree(p);
}

TEST(AllocateBitmap, NoImageOrAllocatorFailureGivesNone) {
  BITMAPINFOHEADER h{};
  EXPECT_EQ(AllocateBitmap(h), nullptr);  // the all-zero header
  // The cases are a zero width or height, a negative width or height, and a 2^30 x 2^30 image
  // whose pixels would need 2^62 bytes; each one must give a null block.
  for (auto [w, hgt] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {4, -3}, {1 << 30, 1 << 30}}) {
    MakeBitmapHeader(w, hgt, &h);
    EXPECT_EQ(AllocateBitmap(h), nullptr) << w << " x " << hgt;
  }
  MakeBitmapHeader(4, 4, &h);
  // The block is released on every run and only its null or non-null result is reported back.
  WalkAllocationFailures([&] {
    std::uint8_t* p = AllocateBitmap(h);
    BlockFree(p);
    return p != nullptr;
  });
}

TEST(DuplicateBitmap, CopiesHeaderAndPixels) {
  TestBitmap a(3, 2);
  // Multiplying by 7 gives every one of the 24 bytes a distinct value, so memcmp would catch a
  // byte that was moved or dropped.
  for (int i = 0; i < 24; ++i) a.pixels[i] = std::uint8_t(i * 7);
  BITMAPINFOHEADER h;
  std::uint8_t* copy = nullptr;
  WalkAllocationFailures([&] {
    DuplicateBitmap(a.header, a.pixels, &h, &copy);
    bool ok = copy != nullptr;
    if (ok) {
      EXPECT_EQ(std::memcmp(&h, &a.header, sizeof h), 0);
      EXPECT_EQ(std::memcmp(copy, a.pixels, 24), 0);
      // The duplicate must be a new block, not the source pointer handed back.
      EXPECT_NE(copy, a.pixels);
    }
    BlockFree(copy);
    return ok;
  });
}

TEST(CopyBitmapPixels, CopiesTheWholeBlockAndReturnsItsSize) {
  TestBitmap a(5, 3), b(5, 3);
  // A 5 x 3 image at 4 bytes per pixel is 60 bytes, which is the size CopyBitmapPixels has to
  // return.
  for (int i = 0; i < 60; ++i) a.pixels[i] = std::uint8_t(255 - i);
  EXPECT_EQ(CopyBitmapPixels(a.header, a.pixels, b.pixels), 60u);
  EXPECT_EQ(std::memcmp(a.pixels, b.pixels, 60), 0);
}

// Every source pixel carries its own coordinates so that a blit shows where
// each one went.
static void NumberPixels(TestBitmap& b) {
  // Channel 0 holds x, channel 1 holds y, channel 2 is always 7, and alpha is opaque.
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.Set(x, y, {std::uint8_t(x), std::uint8_t(y), 7, 255});
}

TEST(BlitBitmap, ClipsOnAllFourSides) {
  struct Case {
    int dx, dy;
  };
  // The offsets cover the source fully overlapping the destination, the source hanging over each
  // of the four sides, and the source lying wholly outside at {5,0}, {0,7} and {-10,-10}, where
  // nothing may be written.
  for (Case c : {Case{-2, -2}, {0, 0}, {1, 2}, {2, -1}, {-3, 1}, {-4, 0}, {3, 3}, {5, 0},
                 {0, 7}, {-10, -10}}) {
    TestBitmap src(4, 4), dst(3, 3);
    NumberPixels(src);
    dst.Fill({9, 9, 9, 9});
    BlitBitmap(dst.header, dst.pixels, src.header, src.pixels, c.dx, c.dy);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        // Destination (x, y) takes source (x - dx, y - dy). For offset (1, 2), destination (2, 2)
        // shows source (1, 0), and destination column 0 keeps the 9s.
        int sx = x - c.dx, sy = y - c.dy;
        Bgra want = (sx >= 0 && sx < 4 && sy >= 0 && sy < 4) ? src.Get(sx, sy) : Bgra{9, 9, 9, 9};
        EXPECT_EQ(dst.Get(x, y), want) << "offset " << c.dx << "," << c.dy << " at " << x << "," << y;
      }
  }
}

TEST(GrowBitmap, ShiftFlagsPlaceTheOldImage) {
  struct Case {
    bool shiftX, shiftY;
    int x, y;  // where the old top-left pixel lands
  };
  // Each case grows the image by 2 columns and 3 rows. A shift flag moves the old image past the
  // added columns or rows, so its top-left pixel lands at 2 or 3 instead of 0.
  for (Case c : {Case{true, true, 2, 3}, {false, false, 0, 0}, {true, false, 2, 0}, {false, true, 0, 3}}) {
    TestBitmap b(2, 2);
    NumberPixels(b);
    ASSERT_EQ(GrowBitmap(&b.header, &b.pixels, 2, 3, c.shiftX, c.shiftY), 1);
    ASSERT_EQ(b.Width(), 4);
    ASSERT_EQ(b.Height(), 5);
    // Exactly four pixels are opaque, the 2 x 2 old image, so none of the added pixels may be
    // opaque.
    int opaque = 0;
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 4; ++x) opaque += b.Get(x, y)[3] == 255;
    EXPECT_EQ(opaque, 4);
    EXPECT_EQ(b.Get(c.x, c.y), (Bgra{0, 0, 7, 255}));
    EXPECT_EQ(b.Get(c.x + 1, c.y + 1), (Bgra{1, 1, 7, 255}));
  }
}

TEST(GrowBitmap, NothingToGrowOrNegativeLeavesTheBlock) {
  TestBitmap b(2, 2);
  std::uint8_t* before = b.pixels;
  // A growth of zero succeeds and changes nothing. A negative amount fails, and the block and size
  // stay as they were.
  EXPECT_EQ(GrowBitmap(&b.header, &b.pixels, 0, 0, true, true), 1);
  EXPECT_EQ(GrowBitmap(&b.header, &b.pixels, -1, 3, true, true), 0);
  EXPECT_EQ(b.pixels, before);
  EXPECT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Height(), 2);
}

TEST(GrowBitmap, AllocationFailureChangesNothing) {
  TestBitmap b(3, 2);
  NumberPixels(b);
  WalkAllocationFailures([&] {
    std::uint8_t* before = b.pixels;
    int ok = GrowBitmap(&b.header, &b.pixels, 1, 1, false, false);
    if (!ok) {
      EXPECT_EQ(b.pixels, before);
      EXPECT_EQ(b.Width(), 3);
      EXPECT_EQ(b.Height(), 2);
    }
    return ok == 1;
  });
}

TEST(CropBitmap, KeepsTheInnerArea) {
  TestBitmap b(6, 5);
  NumberPixels(b);
  // Removing margins 1, 2, 2 and 0 leaves 6 - 1 - 2 = 3 columns and 5 - 2 - 0 = 3 rows. Kept pixel
  // (x, y) is the old (x + 1, y + 2).
  ASSERT_EQ(CropBitmap(&b.header, &b.pixels, 1, 2, 2, 0), 1);
  ASSERT_EQ(b.Width(), 3);
  ASSERT_EQ(b.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(b.Get(x, y), (Bgra{std::uint8_t(x + 1), std::uint8_t(y + 2), 7, 255}));
}

TEST(CropBitmap, RefusesMarginsThatLeaveNothingOrReachOutside) {
  TestBitmap b(4, 4);
  std::uint8_t* before = b.pixels;
  struct Case {
    int l, t, r, bt;
  };
  // The margins either use up the whole width (2 + 2 = 4) or the whole height (4), or are
  // negative.
  for (Case c : {Case{2, 0, 2, 0}, {0, 4, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, -2}}) {
    EXPECT_EQ(CropBitmap(&b.header, &b.pixels, c.l, c.t, c.r, c.bt), 0);
    EXPECT_EQ(b.pixels, before);
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Height(), 4);
  }
}

TEST(CropBitmap, AllocationFailureChangesNothing) {
  WalkAllocationFailures([&] {
    // A fresh 5 x 5 image is built on each run, so every crop starts from the same input.
    TestBitmap local(5, 5);
    if (!local.pixels) return false;  // the fixture's own block failed
    std::uint8_t* before = local.pixels;
    int ok = CropBitmap(&local.header, &local.pixels, 1, 1, 1, 1);
    if (!ok) {
      EXPECT_EQ(local.pixels, before);
      EXPECT_EQ(local.Width(), 5);
    }
    return ok == 1;
  });
}

TEST(PixelExtent, RoundsAndRefusesWhatIsNoBitmapSize) {
  const struct {
    float length;
    int pixels;
  } cases[] = {
      {0.0f, 0},   {0.49f, 0},  {0.5f, 1},       {1.49f, 1},      {20.5f, 21},
      {-3.0f, 0},  {2e9f, 0},   {1e30f, 0},      {-1e30f, 0},     {NAN, 0},
      {INFINITY, 0}, {float(kMaxBitmapSide), kMaxBitmapSide}, {float(kMaxBitmapSide) * 2, 0},
  };
  // Lengths are rounded half up, so 0.5 gives 1 and 20.5 gives 21. Negative, NaN and infinite
  // lengths give 0, and so does any length above kMaxBitmapSide, such as 2e9, while kMaxBitmapSide
  // itself is accepted.
  for (const auto& c : cases) EXPECT_EQ(PixelExtent(c.length), c.pixels) << c.length;
}
