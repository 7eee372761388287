// The marble fill pixel for pixel: renders over a table of shapes and
// settings hashed and compared with the hashes recorded from the renderer
// that asked the colour source for one supersample at a time, so that faster
// ways of producing the same colours cannot change a byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/block_alloc.h"
#include "base/random.h"
#include "curves/curve_group.h"
#include "effects/marble.h"
#include "effects/marble_source.h"
#include "effects/noise_lattice.h"
#include "effects/sorted_ramp.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/test_shapes.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kRed = 0xFF0000FF;
constexpr std::uint32_t kTeal = 0xFF808000, kGold = 0xFF20C0F0, kPlum = 0x80602090;

// FNV-1a over the size and the pixel bytes.
std::uint64_t Hash(const BITMAPINFOHEADER& header, const std::uint8_t* bits) {
  std::uint64_t h = 14695981039346656037ull;
  auto add = [&h](std::uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  for (int v : {int(header.biWidth), int(header.biHeight)})
    for (int b = 0; b < 4; ++b) add(std::uint8_t(v >> (8 * b)));
  std::size_t size = BitmapByteSize(header);
  for (std::size_t i = 0; i < size; ++i) add(bits[i]);
  return h;
}

enum Shape { kCircle, kRingRect, kWideRect, kBigCircle };

CCurveGroup* MakeShape(Shape shape) {
  switch (shape) {
    case kCircle:
      return MakeNested(MakeCircleCurve(70, 70, 60, 0));
    case kRingRect:
      return MakeNested(MakeRectCurve(5, 5, 65, 45, 0), MakeRectCurve(25, 15, 45, 35, 0));
    case kWideRect:
      return MakeNested(MakeRectCurve(-40, 12, 260, 52, 0));
    case kBigCircle:
      return MakeNested(MakeCircleCurve(150, 150, 150, 0));
  }
  return nullptr;
}

struct RampCase {
  std::uint32_t colours[5];
  float positions[5];
  int count;
};
// The marble's default ramp as stored (middle stop last), one whose stops
// leave gaps at both ends (read across the wrap), one of five coloured stops
// (one of them translucent), one with two stops at one place, and one stop.
const RampCase kDefaultRamp = {{kBlack, kBlack, kRed}, {0, 1, 0.5f}, 3};
const RampCase kGapRamp = {{kWhite, kTeal}, {0.2f, 0.6f}, 2};
const RampCase kFiveRamp = {{kGold, kTeal, kPlum, kRed, kGold}, {0, 0.3f, 0.45f, 0.8f, 1}, 5};
const RampCase kSamePlaceRamp = {{kBlack, kWhite, kRed}, {0, 0.5f, 0.5f}, 3};
const RampCase kOneStopRamp = {{kGold}, {0.4f}, 1};

struct PixelCase {
  const char* name;
  Shape shape;
  const RampCase* ramp;
  float turbulence, speed, angle;
  unsigned seed;
  std::uint64_t hash;
};

TEST(MarblePixels, RendersMatchTheRecordedPerSampleFill) {
  const PixelCase cases[] = {
      {"defaults", kCircle, &kDefaultRamp, 0.8f, 0.5f, 0.5f, 3, 0xa53e461e31090395ull},
      {"straight bands", kRingRect, &kDefaultRamp, 0, 0.5f, 0, 4, 0xf7257f2d874671a9ull},
      {"slowest speed, full turbulence", kCircle, &kFiveRamp, 1, 0.1f, 0, 5, 0xee9a46b74e50b8d8ull},
      {"fastest speed, steep angle", kCircle, &kFiveRamp, 0.3f, 1, 1.3f, 6, 0xb092762634599a8ull},
      {"gaps at both ends of the ramp", kWideRect, &kGapRamp, 0.6f, 0.7f, 0, 7,
       0x3cdff466569916bdull},
      {"two stops at one place, right angle", kRingRect, &kSamePlaceRamp, 0.5f, 0.35f, 1.5707964f,
       8, 0xcbc53327fd777a6bull},
      {"one stop", kCircle, &kOneStopRamp, 0.8f, 0.5f, 0.5f, 9, 0xcdec1cff32425c9aull},
      {"speed at the threshold, negative angle", kWideRect, &kDefaultRamp, 0.9f, 0.2f, -0.7f, 10,
       0x8e008f9fb923d2a5ull},
      {"large shape", kBigCircle, &kDefaultRamp, 0.8f, 0.5f, 0.5f, 11, 0x37f34bebb31a9ba1ull},
      {"large shape, many bands", kBigCircle, &kFiveRamp, 0.45f, 0.95f, 0.25f, 12,
       0xe19ee9b54533012cull},
  };
  for (const auto& c : cases) {
    CCurveGroup* shape = MakeShape(c.shape);
    ASSERT_NE(shape, nullptr) << c.name;
    PinRandomSeed(c.seed);
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = nullptr;
    RenderMarble(c.ramp->colours, c.ramp->positions, c.ramp->count, c.turbulence, c.speed, c.angle,
                 shape, &header, &bits);
    UnpinRandomSeed();
    ASSERT_NE(bits, nullptr) << c.name;
    std::uint64_t hash = Hash(header, bits);
    EXPECT_EQ(hash, c.hash) << c.name << ": 0x" << std::hex << hash;
    BlockFree(bits);
    delete shape;
  }
}

TEST(MarblePixels, ARunOfColumnsHasTheColoursOfOneColumnAtATime) {
  const struct {
    const char* name;
    float width, height, turbulence, speed, angle;
    int firstColumn, columns;
    int rows[3];
  } cases[] = {
      {"defaults", 1000, 1000, 0.8f, 0.5f, 0.5f, 0, 4000, {0, 1999, 3999}},
      {"straight bands", 120, 80, 0, 0.5f, 0, 3, 500, {0, 7, 319}},
      {"slowest speed, full turbulence", 300, 40, 1, 0.05f, 0, 0, 1300, {0, 100, 159}},
      {"fastest speed, obtuse angle", 50, 300, 0.4f, 1, 2.5f, 0, 700, {0, 600, 1199}},
      {"negative angle", 200, 200, 0.9f, 0.2f, -0.7f, 100, 600, {1, 400, 799}},
      // A frame of almost no width at a right angle: u runs far beyond the
      // lattice and the fill is asked for columns one at a time.
      {"thin frame on its side", 3000, 1e-4f, 0.8f, 1, 1.5707964f, 0, 600, {0, 5, 9}},
      {"frame of no size", 0, 0, 0.8f, 0.5f, 0, 0, 50, {0, 1, 2}},
      {"rows far up", 10, 1e-6f, 0.5f, 0.5f, 0, 0, 40, {100, 20000, 2000000000}},
      // So narrow a frame that each column lies in a lattice cell of its own,
      // and one narrower still, where u runs out of range.
      {"every column in a cell of its own", 1e-3f, 1, 0.5f, 1, 0, 0, 2000, {0, 1, 2}},
      {"columns out of range", 1e-5f, 1, 0.5f, 1, 0, 0, 2000, {0, 1, 2}},
      {"negative columns and rows", 100, 100, 0.5f, 0.5f, 0.3f, -150, 300, {-7, 0, 7}},
  };
  const std::uint32_t colours[] = {kGold, kTeal, kPlum, kRed, kGold};
  const float positions[] = {0, 0.3f, 0.45f, 0.8f, 1};
  SortedRamp ramp = SortRamp(colours, positions, 5);
  PinRandomSeed(21);
  FillNoiseLattice();
  UnpinRandomSeed();
  for (const auto& c : cases) {
    MarbleColorSource source(ramp, c.width, c.height, c.turbulence, c.speed, c.angle);
    // The fill is as wide as the run reaches (some runs start left of it).
    ASSERT_TRUE(source.BeginFill(std::max(0, c.firstColumn + c.columns))) << c.name;
    std::vector<std::uint32_t> run(std::size_t(c.columns));
    for (int row : c.rows) {
      source.BeginRow(row);
      source.ColorsAt(c.firstColumn, c.columns, run.data());
      for (int j = 0; j < c.columns; ++j)
        ASSERT_EQ(run[std::size_t(j)], source.ColorAt(c.firstColumn + j))
            << c.name << ", row " << row << ", column " << c.firstColumn + j;
    }
  }
}

}  // namespace
