// Noise inside a composite: a grained layer of another effect and a noise
// fill line up in the document.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/block_alloc.h"
#include "base/random.h"
#include "blur_fixture.h"
#include "effects/blur_settings.h"
#include "effects/composite_render.h"
#include "effects/noise_lattice.h"
#include "effects/noise_settings.h"

namespace {

constexpr std::uint32_t kGrey = 0xFF808080u;

struct GrainedComposite {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  ~GrainedComposite() { BlockFree(pixels); }
};

CNoiseSettings* GreyNoise(int applyType) {
  auto* noise = new (std::nothrow) CNoiseSettings;
  noise->color = kGrey;
  noise->amount = 1.0f;
  noise->applyType = applyType;
  return noise;
}

// The 40 x 40 square at (0, 0) under `list`, the lattice filled from seed 11.
void RenderSquare(CEffectSettings* list, GrainedComposite* out) {
  PinRandomSeed(11);
  FillNoiseLattice();
  CCurveGroup* g = RectShape(0, 0, 40, 40);
  CompositeRender(&g, list, &out->header, &out->pixels, &out->rect);
  UnpinRandomSeed();
  delete g;
}

// A grey blur of width 8 grained by a noise applied to it, and a grey noise
// fill of the same shape: well inside the shape both layers are the flat
// grey, so they carry the same grain at every document position.
TEST(NoiseComposite, AGrainedBlurAndANoiseFillShareTheirFactors) {
  auto* blur = new (std::nothrow) CBlurSettings;
  blur->objectColor = kGrey;
  blur->fadeColor = kGrey;
  blur->width = 8;
  blur->next = GreyNoise(ApplyToPrevious);
  GrainedComposite grainedBlur, fill;
  RenderSquare(blur, &grainedBlur);
  RenderSquare(GreyNoise(ApplyNone), &fill);
  ASSERT_TRUE(grainedBlur.pixels && fill.pixels);
  ASSERT_EQ(grainedBlur.rect.xMin, -8.0f);
  ASSERT_EQ(grainedBlur.rect.yMax, 48.0f);
  int differing = 0, grained = 0;
  for (int y = 10; y < 30; ++y) {
    for (int x = 10; x < 30; ++x) {
      const auto inFill = PixelAt(fill.header, fill.pixels, x, y);
      differing += PixelAt(grainedBlur.header, grainedBlur.pixels, x + 8, y + 8) != inFill;
      grained += inFill[0] != 0x80;
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(grained, 200);
}

}  // namespace
