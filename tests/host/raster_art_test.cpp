// Bitmaps placed as host raster art and host rasters read into bitmaps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/block_alloc.h"
#include "host/raster_art.h"
#include "plugin_fixture.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

// Fixture helpers: NewRaster fills a host raster's bytes directly through the host suites, and
// ReadPixel reads one pixel back through ReadRasterArt.
class RasterArt : public PluginFixture {
 protected:
  // A host raster of the colour space whose pixels are the given bytes, one
  // channel after another per pixel.
  HostArt NewRaster(std::int16_t colorSpace, int width, int height,
                    const std::vector<std::uint8_t>& bytes) {
    HostArt r = nullptr;
    EXPECT_EQ(Suites().art->NewArt(kRasterArt, kPlaceAboveAll, nullptr, &r), kHostNoErr);
    RasterRecord record{};
    record.bounds = HostRect{0, 0, width, height};
    record.colorSpace = colorSpace;
    EXPECT_EQ(Suites().raster->SetRasterInfo(r, &record), kHostNoErr);
    // SetRasterInfo has already sized the pixels from the bounds and colour space, for example 4
    // bytes for a 1 x 1 CMYK raster, so a byte list of the wrong length fails here instead of
    // being taken silently.
    EXPECT_EQ(r->pixels.size(), bytes.size());
    r->pixels = bytes;
    return r;
  }
  // Reads a one-pixel raster; the pixel's bytes blue, green, red, alpha.
  std::vector<int> ReadPixel(HostArt r) {
    BITMAPINFOHEADER h{};
    std::uint8_t* p = nullptr;
    // On success ReadRasterArt hands back a block that the caller frees with BlockFree.
    ReadRasterArt(r, &h, &p);
    EXPECT_TRUE(p);
    // An empty vector makes the caller's comparison fail instead of reading through a null
    // pointer.
    if (!p) return {};
    std::vector<int> out{p[0], p[1], p[2], p[3]};
    BlockFree(p);
    return out;
  }
};

TEST_F(RasterArt, PlacedRasterCoversItsRectangleWithTheFirstRowOnTop) {
  BITMAPINFOHEADER h;
  MakeBitmapHeader(10, 5, &h);
  std::uint8_t* pixels = AllocateBitmap(h);
  ASSERT_TRUE(pixels);
  const std::uint8_t first[4] = {10, 20, 30, 40};  // blue, green, red, alpha
  std::memcpy(pixels, first, 4);
  // Bitmap row 4 is the last of the 5 rows, and column 9 the last column; byte 2 of a pixel is
  // red.
  pixels[BitmapStride(h) * 4 + 9 * 4 + 2] = 99;  // red of the bottom-right pixel
  // With no parent the raster goes above all top-level art, and its pixels are copied, so freeing
  // the source next is allowed.
  HostArt r = PlaceRasterArt(h, pixels, 100, 200, nullptr);
  BlockFree(pixels);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->raster.bounds.left, 0);
  EXPECT_EQ(r->raster.bounds.top, 0);
  EXPECT_EQ(r->raster.bounds.right, 10);
  EXPECT_EQ(r->raster.bounds.bottom, 5);
  EXPECT_EQ(r->raster.colorSpace, kRGBColorSpace);
  EXPECT_EQ(r->raster.bitsPerPixel, 24);
  // 30 bytes a row is 10 pixels of 3 bytes, since alpha is dropped.
  EXPECT_EQ(r->raster.byteWidth, 30);
  const HostMatrix m = r->placement;
  EXPECT_EQ(m.a, 1);
  EXPECT_EQ(m.d, 1);
  EXPECT_EQ(m.b, 0);
  EXPECT_EQ(m.c, 0);
  // Top-left at (100, 200): the raster covers x 100..110, y 195..200.
  EXPECT_EQ(m.tx, 100);
  EXPECT_EQ(m.ty, 200);
  // 10 x 5 pixels x 3 bytes gives 150; the bottom-right pixel starts at byte 147, with red first.
  ASSERT_EQ(r->pixels.size(), 150u);
  EXPECT_EQ(r->pixels[0], 30);  // red, green, blue; no alpha
  EXPECT_EQ(r->pixels[1], 20);
  EXPECT_EQ(r->pixels[2], 10);
  EXPECT_EQ(r->pixels[149 - 2], 99);
  // Above all art: the top-level object painted last.
  EXPECT_EQ(Doc()->Root()->lastChild, r);
}

// A raster placed into a group becomes its first child, below the path already inside it.
TEST_F(RasterArt, PlacedInsideAGroupGoesBelowWhatItHolds) {
  HostArt group = nullptr, path = nullptr;
  ASSERT_EQ(Suites().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group), kHostNoErr);
  ASSERT_EQ(Suites().art->NewArt(kPathArt, kPlaceInsideOnTop, group, &path), kHostNoErr);
  BITMAPINFOHEADER h;
  MakeBitmapHeader(2, 2, &h);
  std::uint8_t* pixels = AllocateBitmap(h);
  HostArt r = PlaceRasterArt(h, pixels, 0, 0, group);
  BlockFree(pixels);
  ASSERT_TRUE(r);
  EXPECT_EQ(group->firstChild, r);
  EXPECT_EQ(group->lastChild, path);
}

// Expected pixels: CMYK subtracts cyan plus black, capped at 255, so {100,0,0,200} gives red 0,
// green and blue 55. Alpha spaces come back premultiplied: 200 x 51 / 255 = 40.
TEST_F(RasterArt, ChannelsOfEachColourSpace) {
  struct Case {
    std::int16_t space;
    std::vector<std::uint8_t> bytes;
    std::vector<int> bgra;
  } cases[] = {
      {kRGBColorSpace, {30, 20, 10}, {10, 20, 30, 0}},  // alpha stays 0
      {kCMYKColorSpace, {0, 0, 0, 0}, {255, 255, 255, 255}},
      {kCMYKColorSpace, {255, 0, 0, 0}, {255, 255, 0, 255}},
      {kCMYKColorSpace, {100, 0, 0, 200}, {55, 55, 0, 255}},  // cyan + black past 255
      {kGrayColorSpace, {77}, {77, 77, 77, 0}},
      {kRGBColorSpace | kAlphaChannel, {200, 100, 50, 128}, {25, 50, 100, 128}},
      {kGrayColorSpace | kAlphaChannel, {200, 51}, {40, 40, 40, 51}},
  };
  for (const Case& k : cases) {
    HostArt r = NewRaster(k.space, 1, 1, k.bytes);
    EXPECT_EQ(ReadPixel(r), k.bgra) << "colour space " << k.space;
  }
}

TEST_F(RasterArt, PlacedThenReadGivesTheColoursBack) {
  BITMAPINFOHEADER h;
  MakeBitmapHeader(3, 2, &h);
  std::uint8_t* pixels = AllocateBitmap(h);
  for (std::size_t i = 0; i < BitmapByteSize(h); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7);
  HostArt r = PlaceRasterArt(h, pixels, 5, 5, nullptr);
  BITMAPINFOHEADER back{};
  std::uint8_t* read = nullptr;
  ReadRasterArt(r, &back, &read);
  ASSERT_TRUE(read);
  EXPECT_EQ(back.biWidth, 3);
  EXPECT_EQ(back.biHeight, 2);
  // The placed raster keeps no alpha, so each fourth byte reads back 0 while colour bytes return
  // unchanged.
  for (std::size_t i = 0; i < BitmapByteSize(h); ++i)
    EXPECT_EQ(read[i], i % 4 == 3 ? 0 : pixels[i]) << i;
  BlockFree(read);
  BlockFree(pixels);
}

// A path is not a raster, so the read must leave both outputs untouched; the marker's address
// shows whether the pointer changed.
TEST_F(RasterArt, ReadingOtherArtOrFailingLeavesTheOutputs) {
  HostArt path = NewPath({Corner(0, 0), Corner(1, 0), Corner(1, 1)}, true);
  BITMAPINFOHEADER h{};
  h.biWidth = 1234;
  std::uint8_t marker = 0;
  std::uint8_t* pixels = &marker;
  ReadRasterArt(path, &h, &pixels);
  EXPECT_EQ(h.biWidth, 1234);
  EXPECT_EQ(pixels, &marker);
  // 48 bytes = 4 x 4 pixels x 3 channels.
  HostArt r = NewRaster(kRGBColorSpace, 4, 4, std::vector<std::uint8_t>(48, 9));
  // Each round reports whether the read produced a block; a failed read must leave p at the
  // marker, and a produced block is freed.
  WalkAllocationFailures([&] {
    std::uint8_t* p = &marker;
    ReadRasterArt(r, &h, &p);
    if (p == &marker) return false;
    BlockFree(p);
    return true;
  });
}

}  // namespace
