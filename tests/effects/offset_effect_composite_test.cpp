// The shape effects rendered through CompositeRender.
#include <gtest/gtest.h>

#include <initializer_list>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/blur_settings.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/shadow_settings.h"

namespace {

// Links the effects into a list; an effect that could not be allocated is
// left out.
CEffectSettings* Chain(std::initializer_list<CEffectSettings*> effects) {
  CEffectSettings* head = nullptr;
  CEffectSettings** tail = &head;
  for (CEffectSettings* e : effects) {
    if (!e) continue;
    *tail = e;
    tail = &e->next;
  }
  return head;
}

CEffectSettings* Offset(float d) {
  auto* e = new (std::nothrow) COffsetSettings;
  if (e) e->distance = d;
  return e;
}

CEffectSettings* Shadow(int width) {
  auto* e = new (std::nothrow) CShadowSettings;
  if (e) e->width = width;
  return e;
}

CEffectSettings* Blur(int width) {
  auto* e = new (std::nothrow) CBlurSettings;
  if (e) e->width = width;
  return e;
}

CEffectSettings* Outline(int width) {
  auto* e = new (std::nothrow) COutlineSettings;
  if (e) e->width = width;
  return e;
}

// A composite of a 100 x 50 rectangle at (10, 20).
struct Composite {
  CCurveGroup* group = RectShape(10, 20, 110, 70);
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  explicit Composite(CEffectSettings* list) {
    if (group) CompositeRender(&group, list, &header, &pixels, &rect);
    else DeleteEffectList(&list);
  }
  ~Composite() {
    BlockFree(pixels);
    delete group;
  }
};

void ExpectRect(const FPRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.xMin, x0, 0.05f);
  EXPECT_NEAR(r.yMin, y0, 0.05f);
  EXPECT_NEAR(r.xMax, x1, 0.05f);
  EXPECT_NEAR(r.yMax, y1, 0.05f);
}

TEST(ShapeEffectsComposite, ShadowLayerExtendsRightAndDown) {
  Composite c(Chain({Shadow(5)}));
  ASSERT_NE(c.pixels, nullptr);
  ExpectRect(c.rect, 10, 15, 115, 70);
  EXPECT_EQ(c.header.biWidth, 105);
  EXPECT_EQ(c.header.biHeight, 55);
  // The silhouette lies 5 pixels right and down of the shape's corner.
  EXPECT_EQ(PixelAt(c.header, c.pixels, 2, 2)[3], 0);
  EXPECT_EQ(PixelAt(c.header, c.pixels, 50, 30)[3], 127);
}

TEST(ShapeEffectsComposite, OutlineLayerCoversTheOutlineGroup) {
  Composite c(Chain({Outline(3)}));
  ASSERT_NE(c.pixels, nullptr);
  ExpectRect(c.rect, 7, 17, 113, 73);
  ExpectRect(c.group->GetBounds(), 7, 17, 113, 73);
}

TEST(ShapeEffectsComposite, EveryOffsetStartsFromTheFirstShape) {
  // Offsets of 5 then 10 give the shape offset by 10, not by 15.
  Composite c(Chain({Offset(5), Offset(10)}));
  ExpectRect(c.group->GetBounds(), 0, 10, 120, 80);
}

TEST(ShapeEffectsComposite, EffectsAfterAnOffsetRenderTheOffsetShape) {
  Composite c(Chain({Offset(4), Blur(2)}));
  ASSERT_NE(c.pixels, nullptr);
  ExpectRect(c.rect, 4, 14, 116, 76);  // grown by 4, then by the blur width
}

// A render that fails still makes an (empty) layer, so the composite can
// come out whatever failed; it must never leak.
TEST(ShapeEffectsComposite, AllocationFailuresLeakNothing) {
  int points = WalkAllocationFailuresForLeaks([] {
    Composite c(Chain({Offset(2), Shadow(3), Blur(3), Offset(0), Outline(2), Blur(12)}));
  });
  EXPECT_GT(points, 50);
}

}  // namespace
