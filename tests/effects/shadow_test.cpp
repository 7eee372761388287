/*
 * Renders the shadow of a 20 x 10 rectangle, through RenderShadow directly and through
 * CShadowSettings::Render, and checks the bitmap it returns: its size grows by the shadow width,
 * pixels inside the shifted silhouette are black with an alpha set by the softness, and the strip
 * the offset uncovers stays clear. ShadowResult owns the pixels and the group and frees them with
 * BlockFree and delete when it goes out of scope, so a test that fails early does not leak.
 * Softness 1 gives an all-zero image, and every allocation failure must leave no image.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/shadow.h"
#include "effects/shadow_settings.h"
#include "support/alloc_fault.h"

namespace {

// status starts at -1 so a result whose render never ran cannot pass for success (0).
struct ShadowResult {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  CCurveGroup* group = nullptr;
  int status = -1;
  ~ShadowResult() {
    BlockFree(pixels);
    delete group;
  }
};

// The shadow of a 20 x 10 rectangle.
void ShadowOfRect(int width, float softness, ShadowResult* r) {
  r->group = RectShape(0, 0, 20, 10);
  // The group is passed by address; the test at the bounds check below shows that it comes back
  // with its bounds unchanged.
  r->status = RenderShadow(width, &r->group, &r->header, &r->pixels, softness, 0);
}

TEST(Shadow, OffsetTranslucentSilhouette) {
  ShadowResult r;
  ShadowOfRect(5, 0.5f, &r);
  ASSERT_EQ(r.status, 0);
  ASSERT_NE(r.pixels, nullptr);
  EXPECT_EQ(r.header.biWidth, 25);
  // 20 + 5 by 10 + 5: the bitmap is the shape's bounds widened by the width on both axes.
  EXPECT_EQ(r.header.biHeight, 15);
  // Inside the shifted silhouette, away from its softened border.
  for (int y = 8; y <= 11; ++y) {
    for (int x = 8; x <= 21; ++x) {
      // Alpha 127 is trunc((1 - 0.5) x 255), from softness 0.5, with black colour channels.
      EXPECT_EQ((PixelAt(r.header, r.pixels, x, y)), (std::array<int, 4>{0, 0, 0, 127}))
          << x << "," << y;
    }
  }
  // The four rows above and columns left of the silhouette stay clear.
  for (int i = 0; i < 4; ++i) {
    for (int x = 0; x < 25; ++x) EXPECT_EQ(PixelAt(r.header, r.pixels, x, i)[3], 0);
    for (int y = 0; y < 15; ++y) EXPECT_EQ(PixelAt(r.header, r.pixels, i, y)[3], 0);
  }
  // The group is the caller's, unchanged.
  FPRect b = r.group->GetBounds();
  EXPECT_FLOAT_EQ(b.xMax, 20.0f);
  EXPECT_FLOAT_EQ(b.yMin, 0.0f);
}

TEST(Shadow, SoftnessOneIsTransparent) {
  ShadowResult r;
  ShadowOfRect(5, 1.0f, &r);
  ASSERT_NE(r.pixels, nullptr);
  for (int i = 0; i < 25 * 15 * 4; ++i) ASSERT_EQ(r.pixels[i], 0) << i;
}

TEST(Shadow, AllocationFailuresLeaveNoImageAndNoLeak) {
  // The lambda reports whether an image was produced; ShadowResult's destructor frees whatever a
  // failed render left behind.
  WalkAllocationFailures([] {
    ShadowResult r;
    ShadowOfRect(5, 0.5f, &r);
    return r.pixels != nullptr;
  });
}

TEST(Shadow, SettingsRenderIsAlwaysBlack) {
  CShadowSettings settings;
  settings.width = 3;
  settings.softness = 0.0f;
  settings.objectColor = 0xFF0000FF;  // stored, but the shadow is black
  EXPECT_EQ(settings.CanRender(), 1);
  CCurveGroup* group = RectShape(0, 0, 20, 10);
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  settings.Render(&group, &header, &pixels);
  ASSERT_NE(pixels, nullptr);
  // Width 3 gives 20 + 3 by 10 + 3, and softness 0 gives a fully opaque pixel of alpha 255.
  EXPECT_EQ(header.biWidth, 23);
  EXPECT_EQ(header.biHeight, 13);
  EXPECT_EQ((PixelAt(header, pixels, 12, 8)), (std::array<int, 4>{0, 0, 0, 255}));
  BlockFree(pixels);
  delete group;
}

}  // namespace
