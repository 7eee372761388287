// Where the composite places a blur's layer: where the blur drew it, centred
// on the shape, for both blurs, with and without returnShape, and for odd and
// even widths (the contour blur reaches 2·ceil(w/2) units out).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <new>

#include "blur_fixture.h"
#include "effects/blur.h"
#include "effects/blur_settings.h"
#include "effects/composite_render.h"

namespace {

struct Composite {
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  FPRect rect;
  CCurveGroup* group = nullptr;
  ~Composite() {
    BlockFree(bits);
    delete group;
  }
  int AlphaOver(float x, float y) const { return PixelOver(header, bits, rect, x, y)[3]; }
  // Where the alpha along the row through the middle of the square
  // balances, in document units.
  double AlphaCentreAcross() const {
    double sum = 0, moment = 0;
    for (int i = 0; i < header.biWidth; ++i) {
      const float at = rect.xMin + i + 0.5f;
      const int alpha = AlphaOver(at, 20.5f);
      sum += alpha;
      moment += alpha * double(at);
    }
    return sum > 0 ? moment / sum : NAN;
  }
};

// A blur of the 40 x 40 square at the origin, through CompositeRender
// (composite) or RenderBlur alone (direct).
CCurveGroup* Square() { return RectShape(0, 0, 40, 40); }

CBlurSettings* BlurOf(int width, int blendAlpha, int returnShape) {
  auto* blur = new (std::nothrow) CBlurSettings;
  blur->objectColor = 0xFF0000FF;
  blur->width = width;
  blur->blendAlpha = blendAlpha;
  blur->returnShape = returnShape;
  return blur;
}

TEST(BlurPlacement, TheLayerIsWhereTheBlurDrewCentredOnTheShape) {
  const struct {
    int width, blendAlpha;
    float margin;  // how far the blur reaches out of the shape
    const char* blur;
  } cases[] = {
      {3, 1, 3, "fast"},      {4, 1, 4, "fast"},      {10, 1, 10, "fast"},
      {11, 1, 12, "contour"}, {12, 1, 12, "contour"}, {5, 0, 6, "contour"}, {6, 0, 6, "contour"},
  };
  for (const auto& k : cases) {
    for (int returnShape : {0, 1}) {
      const std::string what = std::string(k.blur) + " blur, width " + std::to_string(k.width) +
                               ", returnShape " + std::to_string(returnShape);
      // The blur alone: its bitmap and the rectangle it says it covers.
      Composite direct;
      direct.group = Square();
      std::uint32_t colours[2] = {0xFF0000FF, 0xFFFFFFFF};
      RenderBlur(colours, k.width, &direct.group, &direct.header, &direct.bits, &direct.rect,
                 k.blendAlpha, returnShape);
      ASSERT_NE(direct.bits, nullptr) << what;
      // The rectangle is the shape grown by the blur's reach on every side,
      // and the bitmap fills it at one pixel per unit.
      EXPECT_NEAR(direct.rect.xMin, -k.margin, 0.01f) << what;
      EXPECT_NEAR(direct.rect.yMin, -k.margin, 0.01f) << what;
      EXPECT_NEAR(direct.rect.xMax, 40 + k.margin, 0.01f) << what;
      EXPECT_NEAR(direct.rect.yMax, 40 + k.margin, 0.01f) << what;
      EXPECT_EQ(direct.header.biWidth, static_cast<int>(direct.rect.GetWidth() + 0.5f)) << what;
      EXPECT_EQ(direct.header.biHeight, static_cast<int>(direct.rect.GetHeight() + 0.5f)) << what;

      // The composite of the blur alone is that bitmap at that rectangle.
      Composite c;
      c.group = Square();
      CompositeRender(&c.group, BlurOf(k.width, k.blendAlpha, returnShape), &c.header, &c.bits,
                      &c.rect);
      ASSERT_NE(c.bits, nullptr) << what;
      EXPECT_FLOAT_EQ(c.rect.xMin, direct.rect.xMin) << what;
      EXPECT_FLOAT_EQ(c.rect.yMax, direct.rect.yMax) << what;
      ASSERT_EQ(c.header.biWidth, direct.header.biWidth) << what;
      ASSERT_EQ(c.header.biHeight, direct.header.biHeight) << what;
      EXPECT_EQ(c.AlphaOver(20.5f, 20.5f), 255) << what;
      // Along the middle row the alpha balances at the shape's centre (the
      // box blur's even window sits half a pixel off centre).
      EXPECT_NEAR(c.AlphaCentreAcross(), 20.0, 0.75) << what;
    }
  }
}

}  // namespace
