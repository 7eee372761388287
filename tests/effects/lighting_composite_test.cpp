// Highlight and bevel inside a composite: lighting the layer before them.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/composite_render.h"
#include "effects/highlight_settings.h"
#include "effects/noise_settings.h"

namespace {

using Px = std::array<int, 4>;

struct Composite {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  ~Composite() { BlockFree(pixels); }
  Px At(int x, int y) const { return PixelAt(header, pixels, x, y); }
};

// A blur of the 40 x 40 square at (0, 0) in opaque blue, then `next`.
void Render(int blurWidth, CEffectSettings* next, Composite* out) {
  auto* blur = new (std::nothrow) CBlurSettings;
  blur->objectColor = 0xFFFF0000u;
  blur->fadeColor = 0xFFFF0000u;
  blur->width = blurWidth;
  blur->next = next;
  CCurveGroup* g = RectShape(0, 0, 40, 40);
  CompositeRender(&g, blur, &out->header, &out->pixels, &out->rect);
  delete g;
}

TEST(LightingComposite, HighlightLightsThePreviousLayer) {
  auto* highlight = new (std::nothrow) CHighlightSettings;  // applies to the previous layer
  highlight->size = 0.25f;
  Composite lit, plain;
  Render(2, highlight, &lit);
  Render(2, nullptr, &plain);
  ASSERT_TRUE(lit.pixels && plain.pixels);
  EXPECT_EQ(lit.header.biWidth, plain.header.biWidth);
  // The spot's centre lies at the middle of the layer (44 x 44 units).
  EXPECT_EQ(lit.At(22, 22), (Px{255, 255, 255, 255}));
  EXPECT_EQ(plain.At(22, 22), (Px{255, 0, 0, 255}));
  EXPECT_EQ(lit.At(4, 4), plain.At(4, 4));  // beyond the radius of 11
}

// A bevel lighting a blur layer (apply type 1) lights the shape where it lies
// in the layer, 8 pixels in from the layer's corner: every pixel of the
// shape's 40 x 40 square gets the fill's full coverage, and the blur's margin
// around it keeps its pixels. The layer keeps its size.
TEST(LightingComposite, BevelLightsABlurLayerWhereTheShapeLies) {
  auto* bevel = new (std::nothrow) CBevelSettings;
  bevel->applyType = ApplyToPrevious;
  Composite lit, plain;
  Render(8, bevel, &lit);
  Render(8, nullptr, &plain);
  ASSERT_TRUE(lit.pixels && plain.pixels);
  EXPECT_EQ(lit.header.biWidth, 56);
  EXPECT_EQ(lit.header.biHeight, 56);
  EXPECT_EQ(lit.At(28, 28), (Px{255, 147, 147, 255}));  // the blur's blue raised by 147
  int unlit = 0, marginChanged = 0;
  for (int y = 0; y < 56; ++y) {
    for (int x = 0; x < 56; ++x) {
      const bool inShape = x >= 8 && x < 48 && y >= 8 && y < 48;
      if (inShape) unlit += lit.At(x, y)[3] != 255;
      else marginChanged += lit.At(x, y) != plain.At(x, y);
    }
  }
  EXPECT_EQ(unlit, 0);
  EXPECT_EQ(marginChanged, 0);
}

// The 40 x 40 square at (0, 0) under `list`.
void RenderList(CEffectSettings* list, Composite* out) {
  CCurveGroup* g = RectShape(0, 0, 40, 40);
  CompositeRender(&g, list, &out->header, &out->pixels, &out->rect);
  delete g;
}

// A flat green noise fill followed by `light`.
CEffectSettings* LitFill(CEffectSettings* light) {
  auto* fill = new (std::nothrow) CNoiseSettings;
  fill->color = 0xFF00FF00u;
  fill->amount = 0.0f;
  fill->next = light;
  return fill;
}

CEffectSettings* BevelApplied(int applyType) {
  auto* bevel = new (std::nothrow) CBevelSettings;
  bevel->applyType = applyType;
  return bevel;
}

CEffectSettings* HighlightApplied(int applyType) {
  auto* highlight = new (std::nothrow) CHighlightSettings;
  highlight->applyType = applyType;
  highlight->size = 0.3f;
  highlight->lightPosition = RPoint2(0.25f, 0.25f);
  return highlight;
}

// A bevel or highlight applied to the composite after a blur and a fill
// lights the fill's layer where the shape lies, exactly as one applied to
// that layer alone does, although the composite so far reaches 8 units
// further out.
TEST(LightingComposite, LightOnTheCompositeLightsTheShapeWhereItLies) {
  CEffectSettings* (*const lights[])(int) = {BevelApplied, HighlightApplied};
  for (auto light : lights) {
    auto* blur = new (std::nothrow) CBlurSettings;
    blur->width = 8;
    blur->next = LitFill(light(ApplyToComposite));
    Composite overBlur, alone;
    RenderList(blur, &overBlur);
    RenderList(LitFill(light(ApplyToPrevious)), &alone);
    ASSERT_TRUE(overBlur.pixels && alone.pixels);
    ASSERT_EQ(overBlur.header.biWidth, 56);
    ASSERT_EQ(alone.header.biWidth, 40);
    int differing = 0, lit = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        differing += overBlur.At(x + 8, y + 8) != alone.At(x, y);
        lit += alone.At(x, y) != (Px{0, 255, 0, 255});
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 100);  // the fill is lit
  }
}

}  // namespace
