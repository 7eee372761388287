/*
 * Exercises the host's raster suite: records checked and completed, pixels moved between a raster
 * and caller tiles through a channel interleave, the placement matrix, and pictures from an SVG
 * decoded lazily under a per-document pixel budget. Record and BgraTile build the inputs; tiles
 * address memory by row, column and channel byte strides, while slices name rows, columns and
 * channels as top, left, bottom, right, first and end channel.
 */
#include <cstdint>
#include <vector>

#include "host_fixture.h"
#include "hostapp/png_codec.h"
#include "hostapp/svg_document.h"

using RasterSuiteTest = HostFixture;

namespace {

// Bounds run from 0,0 to width,height; the other fields stay zero unless a test sets them.
RasterRecord Record(int width, int height, std::int16_t colorSpace) {
  RasterRecord r{};
  r.bounds = {0, 0, width, height};
  r.colorSpace = colorSpace;
  r.originalColorSpace = colorSpace;
  return r;
}

// A tile over a 32-bit blue, green, red, alpha block, `interleave` giving the
// byte of each raster channel.
RasterTile BgraTile(std::vector<std::uint8_t>& block, int width, int height, std::vector<int> interleave) {
  // Slice bounds are rows 0 to height, columns 0 to width, channels 0 to 4; four bytes per column,
  // width times four per row, and no separate planes.
  RasterTile tile{};
  tile.data = block.data();
  tile.bounds = {0, 0, height, width, 0, 4};
  tile.rowBytes = width * 4;
  tile.colBytes = 4;
  tile.planeBytes = 0;
  // Channels past the given interleave map to themselves, so {2, 1, 0, 3} becomes 2, 1, 0, 3, 4,
  // ... 15.
  for (int i = 0; i < 16; ++i) tile.channelInterleave[i] = std::int16_t(i < int(interleave.size()) ? interleave[i] : i);
  return tile;
}

}  // namespace

// The host completes byteWidth from width and depth: 10 pixels at 24 bits, three bytes each, give
// 30.
TEST_F(RasterSuiteTest, RecordsAreCheckedAndCompleted) {
  HostArt r = New(kRasterArt);
  RasterRecord info = Record(10, 5, kRGBColorSpace);
  info.bitsPerPixel = 24;
  ASSERT_EQ(raster->SetRasterInfo(r, &info), kHostNoErr);
  RasterRecord back{};
  ASSERT_EQ(raster->GetRasterInfo(r, &back), kHostNoErr);
  EXPECT_EQ(back.byteWidth, 30);
  EXPECT_EQ(back.bitsPerPixel, 24);
  EXPECT_EQ(back.bounds.right, 10);
  EXPECT_EQ(back.colorSpace, kRGBColorSpace);

  struct Case {
    RasterRecord record;
    const char* why;
  } refused[] = {
      {Record(0, 5, kRGBColorSpace), "no width"},
      {Record(10, -1, kRGBColorSpace), "negative height"},
      {Record(40000, 1, kGrayColorSpace), "wider than the limit"},
      {Record(30000, 30000, kCMYKColorSpace), "more bytes than the limit"},
      {Record(10, 5, 3), "unknown colour space"},
  };
  // Each record is refused for the reason it carries; 30000 by 30000 CMYK pixels exceed the byte
  // limit though each side alone does not.
  for (const Case& c : refused) EXPECT_EQ(raster->SetRasterInfo(r, &c.record), kHostBadParameterErr) << c.why;
  RasterRecord sixteen = Record(2, 2, kRGBColorSpace);
  sixteen.bitsPerPixel = 48;
  EXPECT_EQ(raster->SetRasterInfo(r, &sixteen), kHostBadParameterErr) << "16-bit channels";
  ASSERT_EQ(raster->GetRasterInfo(r, &back), kHostNoErr);
  // Bounds still read 10 wide, so neither refused record replaced the accepted one.
  EXPECT_EQ(back.bounds.right, 10) << "a refused record changes nothing";
  EXPECT_EQ(raster->SetRasterInfo(New(kPathArt), &info), kHostBadParameterErr);
}

TEST_F(RasterSuiteTest, TilesMoveChannelsThroughTheInterleave) {
  // A 3 x 2 bitmap of blue, green, red, alpha bytes placed as RGB: red from
  // byte 2, green from byte 1, blue from byte 0; alpha is not transferred.
  const int w = 3, h = 2;
  // Values 10i+1 run 1, 11, ... 231 over the 24 bytes, all distinct, so a byte taken from the
  // wrong place shows.
  std::vector<std::uint8_t> bgra(w * h * 4);
  for (std::size_t i = 0; i < bgra.size(); ++i) bgra[i] = std::uint8_t(10 * i + 1);
  HostArt r = New(kRasterArt);
  RasterRecord info = Record(w, h, kRGBColorSpace);
  ASSERT_EQ(raster->SetRasterInfo(r, &info), kHostNoErr);
  RasterSlice whole{0, 0, h, w, 0, 4};
  // Raster channel 0 (red) comes from byte 2, green from byte 1, blue from byte 0; pixel 0's bytes
  // 1, 11, 21, 31 become red 21, green 11, blue 1.
  RasterTile in = BgraTile(bgra, w, h, {2, 1, 0, 3});
  ASSERT_EQ(raster->SetRasterTile(r, &whole, &in, &whole), kHostNoErr);
  // The raster holds three bytes per pixel, row after row.
  for (int px = 0; px < w * h; ++px) {
    EXPECT_EQ(r->pixels[px * 3 + 0], bgra[px * 4 + 2]) << px;
    EXPECT_EQ(r->pixels[px * 3 + 1], bgra[px * 4 + 1]) << px;
    EXPECT_EQ(r->pixels[px * 3 + 2], bgra[px * 4 + 0]) << px;
  }

  // Reading back the same way restores colour bytes and leaves alpha alone.
  std::vector<std::uint8_t> out(w * h * 4, 0);
  // The block starts at zero, and an RGB raster fills no byte 3, so alpha reads back as 0.
  RasterTile read = BgraTile(out, w, h, {2, 1, 0, 3});
  ASSERT_EQ(raster->GetRasterTile(r, &whole, &read, &whole), kHostNoErr);
  for (int px = 0; px < w * h; ++px) {
    for (int b = 0; b < 3; ++b) EXPECT_EQ(out[px * 4 + b], bgra[px * 4 + b]);
    EXPECT_EQ(out[px * 4 + 3], 0) << "an RGB raster has no alpha to give";
  }

  // A slice: the bottom-right pixel only, into the tile's top-left pixel.
  std::vector<std::uint8_t> one(w * h * 4, 0);
  RasterTile small = BgraTile(one, w, h, {0, 1, 2, 3});
  // The raster slice is row 1, column 2, channels 0 to 2; the tile slice is row 0, column 0. With
  // the identity interleave, one[0] gets red of raster pixel (1*3+2)*3, and one[4], the tile's
  // second pixel, stays 0.
  RasterSlice corner{1, 2, 2, 3, 0, 3};
  RasterSlice at{0, 0, 1, 1, 0, 3};
  ASSERT_EQ(raster->GetRasterTile(r, &corner, &small, &at), kHostNoErr);
  EXPECT_EQ(one[0], r->pixels[(1 * w + 2) * 3 + 0]);
  EXPECT_EQ(one[2], r->pixels[(1 * w + 2) * 3 + 2]);
  EXPECT_EQ(one[4], 0) << "only the slice moves";

  // A bottom of h+1 runs past the raster; a top above the bottom is inverted; both are refused.
  RasterSlice outside{0, 0, h + 1, w, 0, 4};
  EXPECT_EQ(raster->GetRasterTile(r, &outside, &read, &whole), kHostBadParameterErr);
  RasterSlice inverted{1, 0, 0, w, 0, 4};
  EXPECT_EQ(raster->SetRasterTile(r, &inverted, &in, &whole), kHostBadParameterErr);
}

TEST_F(RasterSuiteTest, PlacementMatrix) {
  HostArt r = New(kRasterArt);
  HostMatrix m{};
  // A new raster's matrix starts as identity scale.
  ASSERT_EQ(raster->GetRasterMatrix(r, &m), kHostNoErr);
  EXPECT_EQ(m.a, 1.0f);
  EXPECT_EQ(m.d, 1.0f);
  HostMatrix placed{2, 0, 0, 2, 100, 200};
  ASSERT_EQ(raster->SetRasterMatrix(r, &placed), kHostNoErr);
  ASSERT_EQ(raster->GetRasterMatrix(r, &m), kHostNoErr);
  EXPECT_EQ(m.a, 2.0f);
  EXPECT_EQ(m.tx, 100.0f);
  EXPECT_EQ(m.ty, 200.0f);
  // A matrix with an infinite translation is refused.
  HostMatrix bad{1, 0, 0, 1, 0, 0};
  bad.tx = std::numeric_limits<float>::infinity();
  EXPECT_EQ(raster->SetRasterMatrix(r, &bad), kHostBadParameterErr);
}

// Pictures of a file are decoded when their pixels are first asked for, and
// all the pixels a document holds stay within its budget: a picture past it
// is refused with a message that says so, until disposed art makes room.
TEST_F(RasterSuiteTest, PicturesDecodeWhenNeededWithinTheDocumentsPixelBudget) {
  // Each grey 10 by 10 picture holds 100 pixels; with a budget of 250 two fit (200) and the third
  // (300) does not.
  std::vector<std::uint8_t> grey(10 * 10 * 3, 0x80), png;
  ASSERT_TRUE(EncodePng(Record(10, 10, kRGBColorSpace), grey, &png));
  const std::string image = "<image width='10' height='10' href='data:image/png;base64," + Base64Encode(png) + "'/>";
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>" + image + image +
                          image + "</svg>";
  SvgLimits limits;
  limits.maxPixels = 250;
  std::string error;
  auto doc = ReadSvg(svg.data(), svg.size(), &error, limits);
  ASSERT_TRUE(doc) << error;
  app.SetDocument(std::move(doc));
  std::vector<std::string> messages;
  // The handler records each message's text so the refusal can be checked below.
  app.SetMessageHandler([&](const HostMessage& m) {
    messages.push_back(m.text);
    return false;
  });
  std::vector<HostArt> pictures;
  app.Document()->ForEachArt([&](HostArtObject* a) { pictures.push_back(a); });
  ASSERT_EQ(pictures.size(), 3u);
  // Opening the file decodes nothing; the records below come from each picture's header.
  EXPECT_EQ(app.Document()->HeldPixels(), 0u) << "nothing is decoded by opening the file";
  for (HostArt p : pictures) {
    RasterRecord info{};
    ASSERT_EQ(raster->GetRasterInfo(p, &info), kHostNoErr);
    EXPECT_EQ(info.bounds.right, 10) << "the record comes from the picture's header";
  }
  std::vector<std::uint8_t> block(10 * 10 * 4, 0);
  // Three channels, red from byte 2, green from byte 1, blue from byte 0, into a
  // four-byte-per-pixel block.
  RasterTile tile = BgraTile(block, 10, 10, {2, 1, 0});
  const RasterSlice whole{0, 0, 10, 10, 0, 3};
  // The first tile request decodes picture 0; block[0] is its blue byte, 0x80.
  EXPECT_EQ(raster->GetRasterTile(pictures[0], &whole, &tile, &whole), kHostNoErr);
  EXPECT_EQ(block[0], 0x80);
  EXPECT_EQ(raster->GetRasterTile(pictures[1], &whole, &tile, &whole), kHostNoErr);
  EXPECT_EQ(app.Document()->HeldPixels(), 200u);
  EXPECT_TRUE(messages.empty());
  // Decoding picture 2 would hold 300 pixels, so it fails with out-of-memory and exactly one
  // message naming the limit.
  EXPECT_EQ(raster->GetRasterTile(pictures[2], &whole, &tile, &whole), kHostOutOfMemoryErr);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("more than 250 pixels"), std::string::npos) << messages[0];
  RasterRecord big = Record(20, 20, kRGBColorSpace);
  // A new 20 by 20 raster would add 400 pixels and is refused too; the held count stays 200.
  EXPECT_EQ(raster->SetRasterInfo(New(kRasterArt), &big), kHostOutOfMemoryErr) << "new rasters count too";
  EXPECT_EQ(app.Document()->HeldPixels(), 200u);
  // Disposing picture 0 frees its 100 pixels, so picture 2 now decodes and the total is back at
  // 200.
  ASSERT_EQ(art->DisposeArt(pictures[0]), kHostNoErr);
  EXPECT_EQ(raster->GetRasterTile(pictures[2], &whole, &tile, &whole), kHostNoErr);
  EXPECT_EQ(app.Document()->HeldPixels(), 200u);
}
