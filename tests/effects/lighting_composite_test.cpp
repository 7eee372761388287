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

// The composite hands a procedural effect the shape's bounds before the
// render as the previous layer's rectangle, so the bevel lights the blur
// layer from its top-left corner; the layer keeps its size and everything
// beyond the shape's 40 x 40 pixels.
TEST(LightingComposite, BevelLightsABlurLayerAndKeepsItWhole) {
  auto* bevel = new (std::nothrow) CBevelSettings;
  bevel->applyType = ApplyToPrevious;
  Composite lit, plain;
  Render(8, bevel, &lit);
  Render(8, nullptr, &plain);
  ASSERT_TRUE(lit.pixels && plain.pixels);
  EXPECT_EQ(lit.header.biWidth, 56);
  EXPECT_EQ(lit.header.biHeight, 56);
  EXPECT_EQ(lit.At(20, 20), (Px{255, 147, 147, 255}));  // the blur's blue raised by 147
  for (int i = 40; i < 56; ++i) {
    EXPECT_EQ(lit.At(i, 20), plain.At(i, 20)) << i;
    EXPECT_EQ(lit.At(20, i), plain.At(20, i)) << i;
  }
}

}  // namespace
