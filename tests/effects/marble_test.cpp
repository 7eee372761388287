// The marble effect: its colour source (speed and turbulence factors, the
// ramp read as a cycle, straight and tilted bands) and the rendered fill.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "base/random.h"
#include "curves/curve_group.h"
#include "effects/composite_render.h"
#include "effects/marble.h"
#include "effects/marble_settings.h"
#include "effects/marble_source.h"
#include "effects/noise_lattice.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Speeds below 0.2 (negative and NaN included) give 0.2; from 0.2 on, the factor is twice the
// speed, capped at 2, so 0.5 gives 1.0 and both 1 and 7 give 2.
TEST(MarbleFactors, SpeedHasAThresholdAtOneFifth) {
  const struct {
    float speed, factor;
  } cases[] = {{-1, 0.2f}, {0, 0.2f}, {0.1f, 0.2f}, {0.1999f, 0.2f}, {0.2f, 0.4f},
               {0.5f, 1.0f}, {1, 2.0f},  {7, 2.0f},   {NAN, 0.2f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MarbleColorSource::SpeedFactor(c.speed), c.factor) << c.speed;
  }
}

// Turbulence is clamped to 0..1 and then doubled: 0.3 gives 0.6, 4 gives 2, and NaN gives 0.
TEST(MarbleFactors, TurbulenceIsClampedAndDoubled) {
  const struct {
    float turbulence, factor;
  } cases[] = {{-0.5f, 0}, {0, 0}, {0.3f, 0.6f}, {1, 2}, {4, 2}, {NAN, 0}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MarbleColorSource::TurbulenceFactor(c.turbulence), c.factor) << c.turbulence;
  }
}

// The low byte is read as red; the ramp tests also expect the top byte, alpha, to be 255.
int Red(std::uint32_t colour) { return int(colour & 0xff); }

TEST(MarbleRamp, IsReadAsACycle) {
  const struct {
    const char* name;
    std::uint32_t colours[3];
    float positions[3];
    int n;
    float g;
    int red;
  } cases[] = {
      {"between stops", {kBlack, kWhite, kBlack}, {0, 0.5f, 1}, 3, 0.25f, 127},
      {"on a stop", {kBlack, kWhite, kBlack}, {0, 0.5f, 1}, 3, 0.5f, 255},
      {"stored out of order", {kBlack, kBlack, kWhite}, {0, 1, 0.5f}, 3, 0.5f, 255},
      {"last stop below 1 wraps to the first", {kBlack, kWhite}, {0, 0.5f}, 2, 0.75f, 127},
      {"first stop above 0 comes from the last", {kWhite, kBlack}, {0.25f, 0.75f}, 2, 0.0f, 127},
      {"one stop", {kWhite}, {0.3f}, 1, 0.9f, 255},
      {"two stops at one place wrap across the cycle", {kBlack, kWhite}, {0.5f, 0.5f}, 2, 0.2f, 76},
  };
  for (const auto& c : cases) {
    SortedRamp ramp = SortRamp(c.colours, c.positions, c.n);
    MarbleColorSource source(ramp, 100, 100, 0, 0.5f, 0);
    std::uint32_t colour = source.RampColour(c.g);
    EXPECT_EQ(Red(colour), c.red) << c.name;
    EXPECT_EQ(colour >> 24, 255u) << c.name;
  }
}

// The source over a 100 x 50 frame with a black-white-black ramp.
class MarbleSourceTest : public ::testing::Test {
 protected:
  // The seed is pinned before the lattice is filled, so Turbulence in the tests reads the same
  // lattice the source reads. TearDown unpins the seed for later tests.
  void SetUp() override {
    PinRandomSeed(11);
    FillNoiseLattice();
  }
  void TearDown() override { UnpinRandomSeed(); }
  const std::uint32_t colours[3] = {kBlack, kWhite, kBlack};
  const float positions[3] = {0, 0.5f, 1};
  SortedRamp ramp = SortRamp(colours, positions, 3);
};

TEST_F(MarbleSourceTest, WithoutTurbulenceAndAngleBandsAreStraightAndFollowU) {
  // With no turbulence and no angle, u is column / 100. Column 150 gives u = 1.5 and g = 0.5, the
  // white stop, and the row has no effect.
  MarbleColorSource source(ramp, 100, 50, 0, 0.5f, 0);  // S = 1
  for (int column : {0, 37, 150, 399}) {
    source.BeginRow(3);
    std::uint32_t low = source.ColorAt(column);
    source.BeginRow(190);
    EXPECT_EQ(source.ColorAt(column), low) << column;
    float u = float(column) / 100.0f;
    EXPECT_EQ(low, source.RampColour(u - std::trunc(u))) << column;
  }
}

// u and v are scaled by the bounds of the rotated frame, and f = u·cos − v·sin is wrapped into
// 0..1. The count checks that at least one row differs from the untilted colour.
TEST_F(MarbleSourceTest, AnAngleTiltsTheBands) {
  const float angle = 0.5f;
  MarbleColorSource source(ramp, 100, 50, 0, 0.5f, angle);
  FPRect frame(0, 0, 100, 50);
  frame.Rotate(angle);
  float wr = frame.xMax - frame.xMin, hr = frame.yMax - frame.yMin;
  int differing = 0;
  for (int row : {0, 40, 80}) {
    source.BeginRow(row);
    float u = 120.0f / wr, v = float(row) / hr;
    float f = u * std::cos(angle) - v * std::sin(angle);
    float g = f - std::trunc(f);
    if (g < 0) g += 1;
    std::uint32_t colour = source.ColorAt(120);
    EXPECT_EQ(colour, source.RampColour(g)) << row;
    differing += colour != source.RampColour(u - std::trunc(u));
  }
  EXPECT_GT(differing, 0);
}

TEST_F(MarbleSourceTest, TurbulenceBendsTheBands) {
  // Columns step by S before u is taken: column 12 gives trunc(2.4) / 100 = 0.02, and column 333
  // gives 0.66. Turbulence at (u, v), times T, is added before wrapping.
  MarbleColorSource source(ramp, 100, 50, 0.8f, 0.1f, 0);  // T = 1.6, S = 0.2
  for (int row : {5, 77}) {
    source.BeginRow(row);
    for (int column : {0, 12, 333}) {
      float u = std::trunc(float(column) * 0.2f) / 100.0f, v = float(row) / 50.0f;
      float s = u + Turbulence(RPoint2(u, v)) * 1.6f;
      float g = s - std::trunc(s);
      if (g < 0) g += 1;
      EXPECT_EQ(source.ColorAt(column), source.RampColour(g)) << column << ", " << row;
    }
  }
}

// A 60 x 40 rectangle at (5, 5) rendered with the settings' defaults.
struct Rendered {
  // The struct owns bits and frees them with BlockFree. At assumes 4 bytes per pixel in rows of
  // biWidth pixels.
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  ~Rendered() { BlockFree(bits); }
  const std::uint8_t* At(int x, int y) const { return bits + 4 * (y * header.biWidth + x); }
};

// count lets a test pass fewer ramp stops than the settings hold; passing 0 gives an empty ramp.
void RenderDefault(const CCurveGroup* shape, Rendered* out, int count = 3) {
  CMarbleSettings s;
  RenderMarble(s.colors, s.positions, count, s.turbulence, s.speed, s.angle, shape, &out->header,
               &out->bits);
}

TEST(RenderMarble, FillsTheShapeOpaqueAndLeavesTheOutsideZero) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(5, 5, 65, 45));
  CCurveGroup* hole = CCurveGroup::FromRect(FPRect(25, 15, 45, 35));
  shape->AppendSiblings(hole);
  Rendered r;
  RenderDefault(shape, &r);
  ASSERT_NE(r.bits, nullptr);
  EXPECT_EQ(r.header.biWidth, 60);
  EXPECT_EQ(r.header.biHeight, 40);
  // The hole covers columns 20..39 and rows 10..29; its edge pixels are
  // anti-aliased.
  int red = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      // The strict bounds skip the two-pixel edge bands around the hole, which are anti-aliased.
      // Byte 3 is alpha and byte 2 is red.
      bool inHole = x > 20 && x < 39 && y > 10 && y < 29;
      bool inShape = x < 19 || x > 40 || y < 9 || y > 30;
      if (inHole) {
        EXPECT_EQ(r.At(x, y)[3], 0) << x << ", " << y;
        EXPECT_EQ(r.At(x, y)[2], 0) << x << ", " << y;
      }
      if (inShape) {
        EXPECT_EQ(r.At(x, y)[3], 255) << x << ", " << y;
      }
      red += r.At(x, y)[2] > 128;
    }
  }
  EXPECT_GT(red, 50);  // the default ramp is black-red-black once sorted
  // Rendering reads the group; its bounds still start at 5.
  EXPECT_EQ(shape->GetBounds().xMin, 5.0f);  // the group is not changed
  delete shape;
}

TEST(RenderMarble, APinnedSeedRepeatsByteForByteAndAnotherSeedDiffers) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 80, 30));
  PinRandomSeed(5);
  Rendered a, b, c;
  RenderDefault(shape, &a);
  RenderDefault(shape, &b);
  PinRandomSeed(6);
  RenderDefault(shape, &c);
  UnpinRandomSeed();
  ASSERT_TRUE(a.bits && b.bits && c.bits);
  std::size_t size = BitmapByteSize(a.header);
  // The same pinned seed gives identical bytes; seed 6 must change at least one byte.
  EXPECT_EQ(std::memcmp(a.bits, b.bits, size), 0);
  EXPECT_NE(std::memcmp(a.bits, c.bits, size), 0);
  delete shape;
}

TEST(RenderMarble, AnEmptyRampPaintsNothing) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 10, 10));
  Rendered r;
  RenderDefault(shape, &r, 0);
  // With no stops, no bitmap is made and the header stays zeroed.
  EXPECT_EQ(r.bits, nullptr);
  EXPECT_EQ(r.header.biWidth, 0);
  delete shape;
}

TEST(RenderMarble, EveryAllocationFailureGivesNoImageAndLeaksNothing) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 30, 20));
  WalkAllocationFailures([&] {
    Rendered r;
    RenderDefault(shape, &r);
    // The lambda reports whether an image came out under each injected failure.
    return r.bits != nullptr;
  });
  delete shape;
}

TEST(RenderMarble, SettingsRenderThroughTheCompositeRenderer) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(10, 10, 50, 30));
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  FPRect rect;
  CompositeRender(&shape, new (std::nothrow) CMarbleSettings, &header, &bits, &rect);
  ASSERT_NE(bits, nullptr);
  // The 10..50 by 10..30 shape gives a 40-pixel-wide layer, and pixel (20, 10) lies well inside
  // it, so it is opaque.
  EXPECT_EQ(header.biWidth, 40);
  EXPECT_EQ(bits[4 * (10 * 40 + 20) + 3], 255);
  BlockFree(bits);
  delete shape;
}

}  // namespace
