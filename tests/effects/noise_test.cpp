// The noise effect on its own: a flat fill of the shape, grained by the
// lattice's turbulence at document positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "base/random.h"
#include "curves/curve_group.h"
#include "effects/noise.h"
#include "effects/noise_lattice.h"
#include "effects/noise_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

struct Rendered {
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  ~Rendered() { BlockFree(bits); }
  const std::uint8_t* At(int x, int y) const { return bits + 4 * (y * header.biWidth + x); }
};

constexpr std::uint32_t kColour = 0x80C86432;  // red 50, green 100, blue 200, alpha 128

TEST(RenderNoise, AmountZeroGivesTheFlatOpaqueColour) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(3, 4, 23, 14));
  for (float amount : {0.0f, 0.00005f}) {
    Rendered r;
    RenderNoise(kColour, amount, shape, &r.header, &r.bits);
    ASSERT_NE(r.bits, nullptr);
    EXPECT_EQ(r.header.biWidth, 20);
    EXPECT_EQ(r.header.biHeight, 10);
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 20; ++x) {
        const std::uint8_t* p = r.At(x, y);
        EXPECT_EQ(p[0], 200);
        EXPECT_EQ(p[1], 100);
        EXPECT_EQ(p[2], 50);
        EXPECT_EQ(p[3], 255);
      }
    }
  }
  delete shape;
}

TEST(RenderNoise, TheAmountScalesTheTurbulenceAtDocumentPositions) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(-7, 12, 33, 42));
  PinRandomSeed(21);
  for (float amount : {0.3f, 1.0f}) {
    Rendered r;
    RenderNoise(kColour, amount, shape, &r.header, &r.bits);
    ASSERT_NE(r.bits, nullptr);
    int changed = 0;
    for (int i = 0; i < r.header.biHeight; ++i) {
      for (int j = 0; j < r.header.biWidth; ++j) {
        // Pixel (j, i) covers the unit with lower-left corner (-7 + j, 41 - i).
        float k = 1.0f + amount * Turbulence(RPoint2(float(-7 + j), float(41 - i)));
        float blue = 200.0f * k;
        int expected = blue > 0 ? int(blue < 255 ? blue : 255) : 0;
        EXPECT_EQ(r.At(j, i)[0], expected) << j << ", " << i;
        EXPECT_EQ(r.At(j, i)[3], 255);
        changed += r.At(j, i)[0] != 200;
      }
    }
    EXPECT_GT(changed, 600);
  }
  UnpinRandomSeed();
  delete shape;
}

// Layers covering different rectangles (a shadow's reaches further right and
// down than the shape) get the same factor wherever they overlap in the
// document, whatever their sizes and fractional corners.
TEST(ApplyNoise, LayersGetTheSameFactorAtTheSameDocumentPosition) {
  struct Layer {
    FPRect rect;
  };
  const FPRect shape(10, 20, 50, 50);
  const Layer others[] = {
      {FPRect(10, 12, 58, 50)},          // a drop shadow's: 8 right and down
      {FPRect(2, 12, 58, 58)},           // a blur's: 8 on every side
      {FPRect(-20.2f, -3.2f, 60.8f, 90.8f)},
  };
  PinRandomSeed(5);
  FillNoiseLattice();
  UnpinRandomSeed();
  auto grey = [](const FPRect& r, Rendered* out) {
    MakeBitmapHeader(PixelExtent(r.GetWidth()), PixelExtent(r.GetHeight()), &out->header);
    out->bits = AllocateBitmap(out->header);
    std::memset(out->bits, 120, BitmapByteSize(out->header));
    ApplyNoise(r, 1.0f, out->header, out->bits);
  };
  Rendered base;
  grey(shape, &base);
  ASSERT_NE(base.bits, nullptr);
  for (const Layer& other : others) {
    Rendered layer;
    grey(other.rect, &layer);
    ASSERT_NE(layer.bits, nullptr);
    // The document unit (x, y) lies at column x - xMin, row yMax - 1 - y.
    const int dx = int(std::floor(shape.xMin - other.rect.xMin + 0.5f));
    const int dy = int(std::floor(other.rect.yMax - shape.yMax + 0.5f));
    int differing = 0, varied = 0;
    for (int i = 0; i < base.header.biHeight; ++i) {
      for (int j = 0; j < base.header.biWidth; ++j) {
        differing += layer.At(j + dx, i + dy)[0] != base.At(j, i)[0];
        varied += base.At(j, i)[0] != 120;
      }
    }
    EXPECT_EQ(differing, 0) << other.rect.xMin << ", " << other.rect.yMin;
    EXPECT_GT(varied, 600);
  }
}

TEST(RenderNoise, APinnedSeedRepeatsByteForByte) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 50, 20));
  PinRandomSeed(3);
  Rendered a, b, c;
  RenderNoise(kColour, 0.8f, shape, &a.header, &a.bits);
  RenderNoise(kColour, 0.8f, shape, &b.header, &b.bits);
  PinRandomSeed(4);
  RenderNoise(kColour, 0.8f, shape, &c.header, &c.bits);
  UnpinRandomSeed();
  ASSERT_TRUE(a.bits && b.bits && c.bits);
  EXPECT_EQ(std::memcmp(a.bits, b.bits, BitmapByteSize(a.header)), 0);
  EXPECT_NE(std::memcmp(a.bits, c.bits, BitmapByteSize(a.header)), 0);
  delete shape;
}

TEST(RenderNoise, SettingsRenderLeavesTheShapeAndEveryFailureLeaksNothing) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 12, 9));
  CNoiseSettings settings;
  WalkAllocationFailures([&] {
    Rendered r;
    CCurveGroup* g = shape;
    settings.Render(&g, &r.header, &r.bits);
    EXPECT_EQ(g, shape);
    return r.bits != nullptr;
  });
  delete shape;
}

}  // namespace
