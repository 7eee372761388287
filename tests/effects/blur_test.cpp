#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/blur.h"
#include "effects/blur_settings.h"
#include "support/alloc_fault.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

struct BlurResult {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  CCurveGroup* group = nullptr;  // the group after the render
  ~BlurResult() {
    BlockFree(pixels);
    delete group;
  }
};

// Blurs a 20 x 20 square at the origin in red fading to white.
void BlurSquare(int width, int blendAlpha, int returnShape, BlurResult* r) {
  r->group = RectShape(0, 0, 20, 20);
  std::uint32_t colours[2] = {kRed, kWhite};
  RenderBlur(colours, width, &r->group, &r->header, &r->pixels, &r->rect, blendAlpha, returnShape);
}

TEST(Blur, FastBlurOnlyUpToWidthTenWithBlendedAlpha) {
  // With returnShape, only the contour blur hands back its outermost rung.
  const struct {
    int width, blendAlpha;
    bool contour;
  } cases[] = {{10, 1, false}, {11, 1, true}, {4, 0, true}, {12, 0, true}, {1, 1, false}};
  for (const auto& c : cases) {
    BlurResult r;
    BlurSquare(c.width, c.blendAlpha, 1, &r);
    ASSERT_NE(r.pixels, nullptr) << c.width;
    FPRect b = r.group->GetBounds();
    EXPECT_EQ(b.xMin < -1.0f, c.contour) << "width " << c.width << " blend " << c.blendAlpha;
  }
}

TEST(Blur, FastBlurOfASquare) {
  BlurResult r;
  BlurSquare(4, 1, 0, &r);
  ASSERT_NE(r.pixels, nullptr);
  EXPECT_EQ(r.header.biWidth, 28);
  EXPECT_EQ(r.header.biHeight, 28);
  EXPECT_FLOAT_EQ(r.rect.xMin, -4.0f);
  EXPECT_FLOAT_EQ(r.rect.yMax, 24.0f);
  EXPECT_EQ((PixelAt(r.header, r.pixels, 14, 14)), (std::array<int, 4>{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(r.header, r.pixels, 0, 0)[3], 0);  // the window never reaches the shape
  for (int x : {2, 5, 25}) {
    int alpha = PixelAt(r.header, r.pixels, x, 14)[3];
    EXPECT_GT(alpha, 0) << x;
    EXPECT_LT(alpha, 255) << x;
  }
}

TEST(Blur, FastBlurOfWidthZeroIsTransparent) {
  BlurResult r;
  BlurSquare(0, 1, 0, &r);
  ASSERT_NE(r.pixels, nullptr);
  ASSERT_EQ(r.header.biWidth, 20);
  ASSERT_EQ(r.header.biHeight, 20);
  for (int i = 0; i < 20 * 20 * 4; ++i) ASSERT_EQ(r.pixels[i], 0) << i;
}

TEST(Blur, ContourBlurCoversTheOutermostRung) {
  BlurResult r;
  BlurSquare(11, 1, 1, &r);  // six rungs, the last 12 units out
  ASSERT_NE(r.pixels, nullptr);
  // Rungs are rounded to hundredths.
  FPRect b = r.group->GetBounds();
  EXPECT_NEAR(b.xMin, -12.0f, 0.01f);
  EXPECT_NEAR(b.xMax, 32.0f, 0.01f);
  EXPECT_EQ(r.header.biWidth, static_cast<int>(b.GetWidth() + 0.5f));
  EXPECT_EQ(r.header.biHeight, static_cast<int>(b.GetHeight() + 0.5f));
  // The rectangle is the one the bitmap covers: 12 units out, not 11.
  EXPECT_FLOAT_EQ(r.rect.xMin, b.xMin);
  EXPECT_FLOAT_EQ(r.rect.yMax, b.yMax);
  // Only the outermost rung is handed back, every curve of it 12 units out.
  for (CCurveGroup* n = r.group; n; n = n->next) {
    EXPECT_NEAR(std::fabs(n->curve->depth), 12.0f, 1e-4f);
  }
}

TEST(Blur, ContourBlurWithBlendedAlphaFadesOutwards) {
  BlurResult r;
  BlurSquare(16, 1, 1, &r);
  ASSERT_NE(r.pixels, nullptr);
  FPRect b = r.group->GetBounds();
  // Along the middle row from the centre outwards: opaque red inside, then
  // alpha falling towards 0 at the outermost rung, colour staying red.
  int row = static_cast<int>(b.yMax - 10.0f);
  int centre = static_cast<int>(10.0f - b.xMin);
  EXPECT_EQ((PixelAt(r.header, r.pixels, centre, row)), (std::array<int, 4>{0, 0, 255, 255}));
  int previous = 255;
  for (int x = centre; x < r.header.biWidth; ++x) {
    std::array<int, 4> p = PixelAt(r.header, r.pixels, x, row);
    EXPECT_LE(p[3], previous + 1) << x;  // allow the rasteriser's truncation
    EXPECT_EQ(p[0], 0) << x;
    EXPECT_EQ(p[1], 0) << x;
    previous = p[3];
  }
  EXPECT_LT(PixelAt(r.header, r.pixels, r.header.biWidth - 2, row)[3], 64);
}

TEST(Blur, ContourBlurWithoutBlendedAlphaShadesToTheFadeColour) {
  BlurResult r;
  BlurSquare(16, 0, 1, &r);
  ASSERT_NE(r.pixels, nullptr);
  FPRect b = r.group->GetBounds();
  int row = static_cast<int>(b.yMax - 10.0f);
  int centre = static_cast<int>(10.0f - b.xMin);
  EXPECT_EQ((PixelAt(r.header, r.pixels, centre, row)), (std::array<int, 4>{0, 0, 255, 255}));
  // Every covered pixel is opaque; green and blue rise towards white outwards.
  int green = 0;
  for (int x = centre; x < r.header.biWidth - 1; ++x) {
    std::array<int, 4> p = PixelAt(r.header, r.pixels, x, row);
    EXPECT_EQ(p[3], 255) << x;
    EXPECT_GE(p[1], green - 1) << x;
    green = p[1];
  }
  EXPECT_GT(green, 180);
}

TEST(Blur, ContourBlurLeavesTheGroupWithoutReturnShape) {
  BlurResult r;
  BlurSquare(14, 1, 0, &r);
  ASSERT_NE(r.pixels, nullptr);
  FPRect b = r.group->GetBounds();
  EXPECT_FLOAT_EQ(b.xMin, 0.0f);
  EXPECT_FLOAT_EQ(b.xMax, 20.0f);
}

TEST(Blur, AllocationFailuresLeaveNoImageAndNoLeak) {
  for (int width : {4, 7}) {
    for (int blendAlpha : {1, 0}) {
      for (int returnShape : {0, 1}) {
        WalkAllocationFailures([&] {
          BlurResult r;
          BlurSquare(width, blendAlpha, returnShape, &r);
          return r.pixels != nullptr;
        });
      }
    }
  }
}

TEST(Blur, SettingsRenderUsesTheSettings) {
  CBlurSettings settings;
  settings.width = 3;
  settings.objectColor = kRed;
  EXPECT_EQ(settings.CanRender(), 1);
  CCurveGroup* group = RectShape(0, 0, 20, 20);
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  settings.Render(&group, &header, &pixels);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(header.biWidth, 26);
  EXPECT_EQ((PixelAt(header, pixels, 13, 13)), (std::array<int, 4>{0, 0, 255, 255}));
  BlockFree(pixels);
  delete group;
}

}  // namespace
