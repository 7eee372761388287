/*
 * Tests WritePng and ReadPng on temporary files, checking written files with libpng's simplified
 * API rather than with ReadPng. The writer takes pixels stored blue, green, red, alpha and
 * premultiplied, and writes straight RGBA. The reader gives back 32-bit premultiplied pixels that
 * BlockFree releases. Bad files are made by cutting and patching a good file's bytes.
 * LiveBlockCount and WalkAllocationFailures check that failing reads leave no block allocated.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "io/png_read.h"
#include "io/png_write.h"
#include "raster/test_bitmap.h"
#include "support/alloc_fault.h"

namespace {

// TempDir() ends with a path separator, so the file name is appended directly.
std::string TempPath(const char* name) {
  return std::string(::testing::TempDir()) + "quillfire_png_" + name + ".png";
}

// Decodes a PNG with libpng's simplified API as straight RGBA, independently
// of ReadPng.
std::vector<std::uint8_t> DecodeRgba(const std::string& path, int* w, int* h) {
  png_image image;
  // The simplified API requires a zeroed structure with only the version set before begin_read.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  std::vector<std::uint8_t> out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Setting the format after begin_read makes libpng convert whatever colour type is stored into
  // RGBA.
  image.format = PNG_FORMAT_RGBA;
  out.resize(PNG_IMAGE_SIZE(image));
  // A failed decode empties the vector, which callers detect by its size.
  if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) out.clear();
  *w = int(image.width);
  *h = int(image.height);
  return out;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // An empty vector writes nothing, which gives the zero-length file of the first bad case.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(std::uint8_t(c));
  std::fclose(f);
  return bytes;
}

void SetBigEndian(std::uint8_t* p, std::uint32_t v) {
  // Stores v most significant byte first, as PNG integers are: 0x01020304 becomes 01 02 03 04.
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (24 - 8 * i));
}

}  // namespace

TEST(WritePng, StraightAlphaRgbaWithRowZeroAtTop) {
  TestBitmap b(3, 2);
  b.Set(0, 0, {10, 20, 30, 255});    // opaque: unchanged
  b.Set(2, 1, {0, 50, 100, 100});    // half-ish: divided by alpha
  std::string path = TempPath("straight");
  ASSERT_TRUE(WritePng(path.c_str(), b.header, b.pixels));
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgba = DecodeRgba(path, &w, &h);
  ASSERT_EQ(w, 3);
  ASSERT_EQ(h, 2);
  ASSERT_EQ(rgba.size(), 24u);
  // The blue, green, red bytes 10, 20, 30 come back in RGBA order as 30, 20, 10.
  EXPECT_EQ((std::vector<std::uint8_t>(rgba.begin(), rgba.begin() + 4)),
            (std::vector<std::uint8_t>{30, 20, 10, 255}));
  // ceil(100 x 255 / 100) = 255, ceil(50 x 255 / 100) = 128, 0.
  EXPECT_EQ((std::vector<std::uint8_t>(rgba.begin() + 20, rgba.end())),
            (std::vector<std::uint8_t>{255, 128, 0, 100}));
  // Byte 7 is the alpha of pixel (1, 0), which Set never touched.
  EXPECT_EQ(rgba[7], 0);  // untouched pixel transparent
  std::remove(path.c_str());
}

TEST(WritePng, RefusesNoImageAndUnwritablePaths) {
  BITMAPINFOHEADER none{};
  std::uint8_t byte = 0;
  EXPECT_FALSE(WritePng(TempPath("none").c_str(), none, &byte));
  TestBitmap b(2, 2);
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", b.header, b.pixels));
}

TEST(ReadPng, RoundTripGivesBackEveryPremultipliedPixel) {
  // Every (colour, alpha) pair with colour <= alpha survives write and read.
  TestBitmap b(256, 256);
  // Column c and row a hold one pair each. The colour is capped at alpha, and bytes 1 and 2 (v / 2
  // and a - v) also stay within alpha, so every pixel is a valid premultiplied value.
  for (int a = 0; a < 256; ++a)
    for (int c = 0; c < 256; ++c) {
      std::uint8_t v = std::uint8_t(c <= a ? c : a);
      b.Set(c, a, {v, std::uint8_t(v / 2), std::uint8_t(a - v), std::uint8_t(a)});
    }
  std::string path = TempPath("roundtrip");
  ASSERT_TRUE(WritePng(path.c_str(), b.header, b.pixels));
  BITMAPINFOHEADER h;
  std::uint8_t* pixels = nullptr;
  ASSERT_TRUE(ReadPng(path.c_str(), &h, &pixels));
  EXPECT_EQ(h.biWidth, 256);
  EXPECT_EQ(h.biHeight, 256);
  EXPECT_EQ(h.biBitCount, 32);
  // Byte equality requires the writer's division by alpha and the reader's multiplication back to
  // cancel exactly for all 65536 pairs.
  EXPECT_EQ(std::memcmp(pixels, b.pixels, BitmapByteSize(b.header)), 0);
  BlockFree(pixels);
  std::remove(path.c_str());
}

TEST(ReadPng, OtherColourTypesBecomeOpaqueBgra) {
  // An RGB image without alpha, written with the simplified API.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = 2;
  image.height = 1;
  image.format = PNG_FORMAT_RGB;
  std::uint8_t rgb[6] = {200, 100, 50, 0, 0, 255};
  std::string path = TempPath("rgb");
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb, 0, nullptr));
  BITMAPINFOHEADER h;
  std::uint8_t* pixels = nullptr;
  ASSERT_TRUE(ReadPng(path.c_str(), &h, &pixels));
  // Each RGB pixel comes back with its bytes reversed and alpha 255: (200, 100, 50) becomes 50,
  // 100, 200, 255.
  std::uint8_t want[8] = {50, 100, 200, 255, 255, 0, 0, 255};
  EXPECT_EQ(std::memcmp(pixels, want, 8), 0);
  BlockFree(pixels);
  std::remove(path.c_str());
}

TEST(ReadPng, BadFilesFailCleanly) {
  TestBitmap b(40, 30);
  std::mt19937 rng(6);
  b.FillRandom(rng);
  std::string good = TempPath("good"), bad = TempPath("bad");
  ASSERT_TRUE(WritePng(good.c_str(), b.header, b.pixels));
  std::vector<std::uint8_t> bytes = ReadBytes(good);
  ASSERT_GT(bytes.size(), 100u);

  std::vector<std::vector<std::uint8_t>> cases;
  cases.push_back({});                                                   // empty file
  cases.push_back({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});        // not a PNG
  cases.push_back(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 40));  // cut in the header
  cases.push_back(std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 30));    // cut in the data
  // A width of 2^20 is too wide on its own; 9000 by 30000 is 270 million pixels.
  for (std::uint32_t width : {1u << 20, 9000u}) {  // too wide; too many pixels (9000 x 30000)
    std::vector<std::uint8_t> huge = bytes;
    // After the 8-byte signature come the IHDR length and type, so the width sits at byte 16 and
    // the height at 20. The CRC covers the 4-byte type and 13 data bytes, which is 17 bytes from
    // 12, and is stored at 29.
    SetBigEndian(&huge[16], width);
    if (width == 9000u) SetBigEndian(&huge[20], 30000u);
    SetBigEndian(&huge[29], std::uint32_t(crc32(0, &huge[12], 17)));  // a valid IHDR
    cases.push_back(huge);
  }
  std::vector<std::uint8_t> flipped = bytes;                             // damaged image data
  // Every seventh byte from 60 is XORed, stopping 20 bytes before the end so the damage lands
  // inside the file's data.
  for (std::size_t i = 60; i < flipped.size() - 20; i += 7) flipped[i] ^= 0x5a;
  cases.push_back(flipped);

  // Each failing read must return to this count, freeing whatever it allocated.
  long live = LiveBlockCount();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    WriteBytes(bad, cases[i]);
    BITMAPINFOHEADER h;
    // The output is preset to non-null so the test sees ReadPng set it back to null.
    std::uint8_t* pixels = reinterpret_cast<std::uint8_t*>(&h);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadPng(bad.c_str(), &h, &pixels)) << "case " << i;
    // ReadPng must print nothing itself, libpng's own messages included.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "case " << i << ": the caller reports it";
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(LiveBlockCount(), live);
  }
  BITMAPINFOHEADER h;
  std::uint8_t* pixels = nullptr;
  EXPECT_FALSE(ReadPng("/nonexistent-dir/x.png", &h, &pixels));
  std::remove(good.c_str());
  std::remove(bad.c_str());
}

TEST(ReadPng, AllocationFailureReleasesEverything) {
  TestBitmap b(5, 4);
  b.Fill({1, 2, 3, 4});
  std::string path = TempPath("alloc");
  ASSERT_TRUE(WritePng(path.c_str(), b.header, b.pixels));
  // The lambda frees whatever ReadPng returned and reports whether the read succeeded.
  WalkAllocationFailures([&] {
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    bool ok = ReadPng(path.c_str(), &h, &pixels);
    BlockFree(pixels);
    return ok;
  });
  std::remove(path.c_str());
}
