#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include "base/block_alloc.h"
#include "base/random.h"
#include "base/render_abort.h"
#include "blur_fixture.h"
#include "effects/star_settings.h"
#include "effects/stars.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

// A rendered star field, released at scope end.
struct StarImage {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  ~StarImage() { BlockFree(pixels); }
  std::size_t Bytes() const { return std::size_t(header.biWidth) * header.biHeight * 4; }
};

void RenderOver(float w, float h, CStarSettings* settings, StarImage* out, int quad = 0) {
  CCurveGroup* group = RectShape(10, 20, 10 + w, 20 + h);
  RenderStars(&group, settings, &out->header, &out->pixels, quad);
  delete group;
}

struct CountCase {
  float density;
  int width, height;
  long expected;
};

TEST(Stars, CountFromDensityAndSize) {
  const CountCase cases[] = {
      {0.5f, 400, 400, 16},   // 4 x 4
      {0.1f, 400, 400, 5},    // 1 x 1, raised to the minimum of 5
      {0.5f, 800, 400, 32},   // 8 x 4
      {1.0f, 400, 200, 32},   // 8 x 4
      {0.0f, 400, 400, 5},
      {-3.0f, 400, 400, 5},   // negative densities give no more than none
      {1e30f, 400, 400, 100 * 100},  // at most one star per reduced pixel
  };
  for (const CountCase& c : cases) {
    EXPECT_EQ(StarCount(c.density, c.width, c.height), c.expected)
        << c.density << " " << c.width << "x" << c.height;
  }
}

TEST(Stars, EverySixteenStarsVisitEachCellOnce) {
  for (long start : {0L, 16L, 32L}) {
    std::set<int> cells;
    for (long k = start; k < start + 16; ++k) {
      int column = -1, row = -1;
      StarCell(k, &column, &row);
      ASSERT_GE(column, 0);
      ASSERT_LT(column, 4);
      ASSERT_GE(row, 0);
      ASSERT_LT(row, 4);
      cells.insert(4 * row + column);
    }
    EXPECT_EQ(cells.size(), 16u);
  }
  // The first stars go to opposite corners, spreading a small field out.
  int column = 0, row = 0;
  StarCell(1, &column, &row);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 3);
  StarCell(2, &column, &row);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(row, 3);
}

TEST(Stars, DotOfRadiusZeroSetsOnlyItsCentre) {
  StarImage img;
  MakeBitmapHeader(5, 5, &img.header);
  img.pixels = AllocateBitmap(img.header);
  DrawDot(RPoint2(2.7f, 1.2f), 0, 0.5f, 0xFF3060C0u, img.header, img.pixels);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      // The colour unpremultiplied, its alpha trunc(0.5 x 255).
      std::array<int, 4> want = x == 2 && y == 1 ? std::array<int, 4>{0x30, 0x60, 0xC0, 127}
                                                 : std::array<int, 4>{0, 0, 0, 0};
      EXPECT_EQ(PixelAt(img.header, img.pixels, x, y), want) << x << "," << y;
    }
  }
}

TEST(Stars, DotFadesLinearlyToItsRadius) {
  StarImage img;
  MakeBitmapHeader(11, 11, &img.header);
  img.pixels = AllocateBitmap(img.header);
  DrawDot(RPoint2(5.0f, 5.0f), 3, 1.0f, 0xFFFFFFFFu, img.header, img.pixels);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 11; ++x) {
      float d = std::hypot(float(x - 5), float(y - 5));
      int v = d < 3.0f ? int((1.0f - d / 3.0f) * 255.0f) : 0;
      if (x == 5 && y == 5) v = 255;
      EXPECT_EQ(PixelAt(img.header, img.pixels, x, y), (std::array<int, 4>{v, v, v, v}))
          << x << "," << y;
    }
  }
}

TEST(Stars, DotNeverBrightensBeyondItsIntensity) {
  StarImage img;
  MakeBitmapHeader(9, 9, &img.header);
  img.pixels = AllocateBitmap(img.header);
  // Many overlapping half-intensity dots saturate at half of the colour.
  for (int n = 0; n < 10; ++n) DrawDot(RPoint2(4.0f, 4.0f), 4, 0.5f, 0xFF00FF00u, img.header, img.pixels);
  std::array<int, 4> p = PixelAt(img.header, img.pixels, 3, 4);
  EXPECT_EQ(p, (std::array<int, 4>{0, 127, 0, 127}));
}

TEST(Stars, DotsClipAtTheBitmapEdges) {
  StarImage img;
  MakeBitmapHeader(4, 4, &img.header);
  img.pixels = AllocateBitmap(img.header);
  // Centres and squares far beyond the bitmap, and a huge radius.
  DrawDot(RPoint2(-50.0f, 2.0f), 10, 1.0f, 0xFFFFFFFFu, img.header, img.pixels);
  DrawDot(RPoint2(1e9f, -1e9f), 3, 1.0f, 0xFFFFFFFFu, img.header, img.pixels);
  for (std::size_t i = 0; i < 64; ++i) EXPECT_EQ(img.pixels[i], 0) << i;
  DrawDot(RPoint2(2.0f, 2.0f), 1000000, 1.0f, 0xFFFFFFFFu, img.header, img.pixels);
  EXPECT_GE(PixelAt(img.header, img.pixels, 0, 0)[3], 254);
}

// A star of single-pixel dots (root width 1, radius 0) at the middle of a
// large bitmap: its rays stay within three star sizes of the centre, and the
// sector from 300 to 360 degrees holds no ray.
TEST(Stars, StarRaysStayInTheirSectorsAndLength) {
  CStarSettings settings;
  settings.starSize = 40.0f;
  settings.rayLength = 1;
  settings.starWeight = 0.5f;
  for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
    SeedRandom(seed);
    StarImage img;
    MakeBitmapHeader(301, 301, &img.header);
    img.pixels = AllocateBitmap(img.header);
    DrawStar(settings, RPoint2(150.0f, 150.0f), img.header, img.pixels);
    int lit = 0;
    for (int y = 0; y < 301; ++y) {
      for (int x = 0; x < 301; ++x) {
        if (PixelAt(img.header, img.pixels, x, y)[3] == 0) continue;
        ++lit;
        float dx = x - 150.0f, dy = y - 150.0f;
        float d = std::hypot(dx, dy);
        EXPECT_LE(d, 3.0f * settings.starSize + 2.0f) << seed;
        if (d < 4.0f) continue;
        float degrees = std::atan2(dy, dx) * 180.0f / 3.14159265f;
        if (degrees < 0) degrees += 360.0f;
        EXPECT_FALSE(degrees > 305.0f && degrees < 355.0f) << seed << ": " << x << "," << y;
      }
    }
    EXPECT_GT(lit, 6) << seed;
  }
}

bool SettingsEqual(const CStarSettings& a, const CStarSettings& b) {
  return a.density == b.density && a.starSize == b.starSize && a.rayLength == b.rayLength &&
         a.starWeight == b.starWeight && a.color == b.color;
}

TEST(Stars, RenderGivesTheShapesSizeAndRestoresTheSettings) {
  struct Case {
    float w, h;
    int quad;
    int expectWidth, expectHeight;  // 0: no image
  };
  const Case cases[] = {
      {100, 60, 0, 100, 60},
      {100, 60, 1, 400, 240},
      {0.2f, 60, 0, 0, 0},   // nothing to cover
      {1, 1, 0, 0, 0},       // too small to reduce
  };
  for (const Case& c : cases) {
    CStarSettings settings;
    settings.starSize = 7.3f;
    settings.rayLength = 5;
    CStarSettings before(settings);
    StarImage img;
    RenderOver(c.w, c.h, &settings, &img, c.quad);
    EXPECT_TRUE(SettingsEqual(settings, before)) << c.w;
    if (c.expectWidth == 0) {
      EXPECT_EQ(img.pixels, nullptr);
      continue;
    }
    ASSERT_NE(img.pixels, nullptr);
    EXPECT_EQ(img.header.biWidth, c.expectWidth);
    EXPECT_EQ(img.header.biHeight, c.expectHeight);
    int lit = 0;
    for (std::size_t i = 3; i < img.Bytes(); i += 4) lit += img.pixels[i] != 0;
    EXPECT_GT(lit, 0);
  }
}

TEST(Stars, WithoutAGroupTheHeaderGivesTheArea) {
  CStarSettings settings;
  StarImage img;
  MakeBitmapHeader(50, 30, &img.header);
  RenderStars(nullptr, &settings, &img.header, &img.pixels, 0);
  ASSERT_NE(img.pixels, nullptr);
  EXPECT_EQ(img.header.biWidth, 50);
  EXPECT_EQ(img.header.biHeight, 30);
}

TEST(Stars, PinnedSeedRepeatsByteForByte) {
  CStarSettings settings;
  PinRandomSeed(1234);
  StarImage a, b;
  RenderOver(120, 80, &settings, &a);
  RenderOver(120, 80, &settings, &b);
  PinRandomSeed(4321);
  StarImage c;
  RenderOver(120, 80, &settings, &c);
  UnpinRandomSeed();
  ASSERT_TRUE(a.pixels && b.pixels && c.pixels);
  EXPECT_EQ(std::memcmp(a.pixels, b.pixels, a.Bytes()), 0);
  EXPECT_NE(std::memcmp(a.pixels, c.pixels, a.Bytes()), 0);
}

TEST(Stars, SettingsRenderIsTheStarField) {
  CStarSettings settings;
  EXPECT_EQ(settings.CanRender(), 1);
  PinRandomSeed(99);
  StarImage direct, viaSettings;
  RenderOver(90, 70, &settings, &direct);
  CCurveGroup* group = RectShape(10, 20, 100, 90);
  settings.Render(&group, &viaSettings.header, &viaSettings.pixels);
  UnpinRandomSeed();
  delete group;
  ASSERT_TRUE(direct.pixels && viaSettings.pixels);
  EXPECT_EQ(std::memcmp(direct.pixels, viaSettings.pixels, direct.Bytes()), 0);
}

// Stars far larger than the bitmap: every ray runs past the edge in dots about
// one unit apart, and only the dots within reach of the bitmap are drawn, so
// the drawing ends quickly whatever the size (a step of 1 / size added to a
// float position used to be lost, leaving billions of dots to draw).
TEST(Stars, HugeStarsRunTheirRaysOffTheBitmap) {
  CStarSettings settings;
  settings.rayLength = 1;  // single-pixel dots
  settings.starWeight = 0.5f;
  for (float size : {1e10f, 1e12f, 1e20f, 3e38f}) {
    SeedRandom(7);
    settings.starSize = size;
    StarImage img;
    MakeBitmapHeader(101, 101, &img.header);
    img.pixels = AllocateBitmap(img.header);
    DrawStar(settings, RPoint2(50.0f, 50.0f), img.header, img.pixels);
    int lit = 0, edge = 0;
    for (int y = 0; y < 101; ++y) {
      for (int x = 0; x < 101; ++x) {
        if (PixelAt(img.header, img.pixels, x, y)[3] == 0) continue;
        ++lit;
        edge += x == 0 || y == 0 || x == 100 || y == 100;
      }
    }
    // Six rays of at least 50 dots each, five of them in distinct sectors.
    EXPECT_GE(lit, 5 * 50) << size;
    EXPECT_GE(edge, 5) << size;
  }
}

// A set render-abort flag stops the drawing before anything is drawn; the
// image is still handed back, and the settings are put back.
TEST(Stars, TheAbortFlagStopsTheDrawing) {
  CStarSettings settings;
  const CStarSettings before(settings);
  SetRenderAbort(true);
  StarImage img;
  RenderOver(60, 40, &settings, &img);
  SetRenderAbort(false);
  ASSERT_NE(img.pixels, nullptr);
  for (std::size_t i = 0; i < img.Bytes(); ++i) ASSERT_EQ(img.pixels[i], 0) << i;
  EXPECT_TRUE(SettingsEqual(settings, before));
}

// Ray lengths whose fourfold no longer fits an int saturate instead of
// wrapping, and the render puts the exact values back afterwards.
TEST(Stars, ExtremeRayLengthsSaturateAndComeBackExactly) {
  struct Case {
    std::int32_t rayLength;
    float factor;
    std::int32_t scaled;
  };
  const Case cases[] = {
      {600000000, 4.0f, std::numeric_limits<std::int32_t>::max()},
      {-600000000, 4.0f, std::numeric_limits<std::int32_t>::min()},
      {7, 4.0f, 28},
      {29, 0.25f, 7},
  };
  for (const Case& c : cases) {
    CStarSettings settings;
    settings.rayLength = c.rayLength;
    settings.Scale(c.factor);
    EXPECT_EQ(settings.rayLength, c.scaled) << c.rayLength;
  }
  for (std::int32_t rayLength : {600000000, -600000000}) {
    CStarSettings settings;
    settings.rayLength = rayLength;
    settings.starWeight = 1e-9f;  // keeps the dots small
    const CStarSettings before(settings);
    StarImage img;
    RenderOver(30, 20, &settings, &img);
    EXPECT_NE(img.pixels, nullptr);
    EXPECT_TRUE(SettingsEqual(settings, before)) << settings.rayLength;
  }
}

TEST(Stars, AllocationFailureGivesNoImageAndRestoresTheSettings) {
  CStarSettings settings;
  const CStarSettings before(settings);
  WalkAllocationFailures([&] {
    StarImage img;
    RenderOver(60, 40, &settings, &img);
    EXPECT_TRUE(SettingsEqual(settings, before));
    return img.pixels != nullptr;
  });
}

}  // namespace
