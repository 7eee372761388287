// Lens flares in looks: rendered by the composite over the layer before
// them, repeatable with a pinned seed and after a write and read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "base/random.h"
#include "curves/curve_group.h"
#include "effects/contour_gradient_settings.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "effects/lens_flare_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "text_file.h"

namespace {

// A dark fill of the shape (a contour gradient of one colour) with a flare
// over it: a primary flare and one halo of each procedural kind and the
// ring picture.
CEffectSettings* FlareLook() {
  auto* fill = new (std::nothrow) CContourGradientSettings;
  fill->count = 2;
  fill->positions[1] = 1;
  fill->colors[0] = fill->colors[1] = 0xFF402010;
  CLensFlareSettings* flare = NewLensFlareSettings();
  const int kinds[] = {1, 2, 3, 4};
  for (int k : kinds) {
    const int i = flare->count;
    flare->elements[i] = NewFlareElement(k);
    flare->kinds[i] = k;
    flare->positions[i] = -0.3f * i;
    flare->scales[i] = 0.3f;
    flare->count = i + 1;
  }
  flare->referenceSize = 96;
  fill->next = flare;
  return fill;
}

// The composite of a look (consumed) over a 120 x 80 rectangle, as bytes.
std::vector<std::uint8_t> Render(CEffectSettings* look) {
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 120, 80));
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  FPRect rect;
  CompositeRender(&shape, look, &header, &bits, &rect);
  delete shape;
  std::vector<std::uint8_t> out;
  if (bits) out.assign(bits, bits + BitmapByteSize(header));
  BlockFree(bits);
  return out;
}

TEST(LensFlareLook, DrawsOverThePreviousLayerAndRepeatsWithAPinnedSeed) {
  PinRandomSeed(31);
  const std::vector<std::uint8_t> first = Render(FlareLook());
  const std::vector<std::uint8_t> again = Render(FlareLook());
  CEffectSettings* fillOnly = FlareLook();
  DeleteEffectList(&fillOnly->next);
  const std::vector<std::uint8_t> plain = Render(fillOnly);
  PinRandomSeed(32);
  const std::vector<std::uint8_t> otherSeed = Render(FlareLook());
  UnpinRandomSeed();
  ASSERT_EQ(first.size(), 120u * 80 * 4);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, plain);      // the flare drew on the fill
  EXPECT_NE(first, otherSeed);  // with other rays
}

TEST(LensFlareLook, AWrittenLookKeepsItsRays) {
  CEffectSettings* look = FlareLook();  // rays from the clock
  const std::string text = WrittenText([&](std::FILE* f) { return WriteEffectList(f, look); });
  CEffectSettings* back = ReadText(text, [](std::FILE* f) { return ReadEffectList(f); });
  ASSERT_TRUE(back);
  EXPECT_EQ(Render(back), Render(look));
}

}  // namespace
