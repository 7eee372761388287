// Classification of the settings classes, scaling, and the rule by which
// procedural effects choose their target.
#include <gtest/gtest.h>

#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/effect_list.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/noise_settings.h"
#include "effects/procedural_target.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "geometry/rect.h"

namespace {

// Sets the apply-type field of the four classes that have one.
void SetApplyType(CEffectSettings* s, int applyType) {
  // The static_cast is valid only because the case matches GetTypeID to the class; every other id
  // falls to default and is left untouched, so the caller can set the same applyType on every
  // class.
  switch (s->GetTypeID()) {
    case kNoiseEffect: static_cast<CNoiseSettings*>(s)->applyType = applyType; break;
    case kHighlightEffect: static_cast<CHighlightSettings*>(s)->applyType = applyType; break;
    case kBevelEffect: static_cast<CBevelSettings*>(s)->applyType = applyType; break;
    case kLensFlareEffect: static_cast<CLensFlareSettings*>(s)->applyType = applyType; break;
    default: break;
  }
}

TEST(SettingsClassification, ProceduralFollowsTheApplyTypeOfFourClasses) {
  for (int id = 0; id < kEffectTypeCount; ++id) {
    // applyType 0, 1 and 2 cover the value that turns the procedural pass off and both values that
    // turn it on.
    for (int applyType = 0; applyType <= 2; ++applyType) {
      // A fresh object per pass keeps the previous applyType from carrying over; it is deleted at
      // the end of the inner loop.
      CEffectSettings* s = NewEffectSettings(id);
      ASSERT_TRUE(s);
      SetApplyType(s, applyType);
      bool hasApplyType = id == kNoiseEffect || id == kHighlightEffect || id == kBevelEffect ||
                          id == kLensFlareEffect;
      // Example: a bevel with applyType 2 is procedural (1), yet ApplyProceduralTo gives 0 because
      // it is not noise.
      EXPECT_EQ(s->IsProcedural(), hasApplyType && applyType != 0 ? 1 : 0) << id;
      // Only noise takes part in the pass over the previous rendering.
      EXPECT_EQ(s->ApplyProceduralTo(), id == kNoiseEffect ? applyType : 0) << id;
      EXPECT_EQ(s->IsBranch(), id == kBranchEffect ? 1 : 0) << id;
      EXPECT_EQ(s->GetTypeID(), id);
      // These three base fields hold the same defaults in every class: no next link,
      // deleteOriginal 0 and opaque white.
      EXPECT_EQ(s->next, nullptr);
      EXPECT_EQ(s->deleteOriginal, 0);
      EXPECT_EQ(s->backgroundColor, 0xFFFFFFFFu);
      delete s;
    }
  }
}

TEST(SettingsClassification, RenderedAlphaFollowsBlendAlphaOfBlurAndShadow) {
  for (int id = 0; id < kEffectTypeCount; ++id) {
    CEffectSettings* s = NewEffectSettings(id);
    EXPECT_EQ(s->HasRenderedAlpha(), id == kBlurEffect || id == kShadowEffect ? 1 : 0) << id;
    delete s;
  }
  // A default blur or shadow has a nonzero blendAlpha, which is why the loop above sees rendered
  // alpha; clearing it turns that off.
  CBlurSettings blur;
  blur.blendAlpha = 0;
  EXPECT_EQ(blur.HasRenderedAlpha(), 0);
  CShadowSettings shadow;
  shadow.blendAlpha = 0;
  EXPECT_EQ(shadow.HasRenderedAlpha(), 0);
}

// Every class renders except the background, which is never an element of
// an effect list: it is put under a composite on its own.
TEST(SettingsClassification, EveryListElementCanRender) {
  for (int id = 0; id < kEffectTypeCount; ++id) {
    CEffectSettings* s = NewEffectSettings(id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->CanRender(), id == kBackgroundEffect ? 0 : 1) << id;
    delete s;
  }
}

TEST(SettingsScale, LengthsScaleAndIntegersTruncate) {
  CStarSettings star;
  // Default starSize 10 and rayLength 3 become 40 and 12; scaling by 0.25 brings back 10 and 3,
  // and 1 x 0.25 truncates to 0.
  star.Scale(4);
  EXPECT_EQ(star.starSize, 40.0f);
  EXPECT_EQ(star.rayLength, 12);
  star.Scale(0.25f);
  EXPECT_EQ(star.starSize, 10.0f);
  EXPECT_EQ(star.rayLength, 3);
  star.rayLength = 1;
  star.Scale(0.25f);
  EXPECT_EQ(star.rayLength, 0);

  CShadowSettings shadow;
  shadow.Scale(1.9f);
  EXPECT_EQ(shadow.width, 9);  // 5 x 1.9 = 9.5 truncated

  CBevelSettings bevel;
  bevel.spare1 = 1;
  bevel.spare2 = 2;
  // Default bevel size 8 x 3 = 24, and both spare floats are scaled as lengths too.
  bevel.Scale(3);
  EXPECT_EQ(bevel.size, 24.0f);
  EXPECT_EQ(bevel.spare1, 3.0f);
  EXPECT_EQ(bevel.spare2, 6.0f);

  // Effects without lengths to scale are left alone.
  CBlurSettings blur;
  blur.Scale(3);
  // The default blur width of 10 is unchanged.
  EXPECT_EQ(blur.width, 10);
}

// applyType 0 never takes part. Type 2 prefers the composite, but only from index 2 on and only
// with composite pixels; otherwise it uses the previous rendering. Type 1 prefers the previous
// rendering and falls back to the composite when that has no pixels. With neither present it still
// takes part but gets no bits.
TEST(ProceduralTarget, ChoosesPreviousOrCompositeByApplyTypeIndexAndPixels) {
  FPRect prevRect, compRect;
  BITMAPINFOHEADER prevHeader{}, compHeader{};
  std::uint8_t prevPixel = 0, compPixel = 0;
  enum Want { kNone, kPrevious, kComposite, kNowhere };
  struct Case {
    int applyType, index;
    bool previous, composite;
    Want want;
  };
  const Case cases[] = {
      {0, 3, true, true, kNone},
      {2, 2, true, true, kComposite},
      {2, 1, true, true, kPrevious},     // too few renderings for the composite
      {2, 2, true, false, kPrevious},
      {1, 5, true, true, kPrevious},
      {1, 5, false, true, kComposite},
      {1, 0, false, true, kComposite},   // a leading effect draws on the new bitmap
      {2, 0, false, true, kComposite},
      {1, 1, false, false, kNowhere},
  };
  for (const Case& c : cases) {
    ProceduralTarget t;
    // A null pixel pointer marks a rendering as absent; rects and headers are passed in every
    // case.
    bool takesPart = SelectProceduralTarget(c.applyType, c.index, &prevRect, &prevHeader,
                                            c.previous ? &prevPixel : nullptr, &compRect,
                                            &compHeader, c.composite ? &compPixel : nullptr, &t);
    EXPECT_EQ(takesPart, c.want != kNone) << c.applyType << " " << c.index;
    switch (c.want) {
      case kPrevious:
        EXPECT_EQ(t.bits, &prevPixel);
        EXPECT_EQ(t.rect, &prevRect);
        EXPECT_EQ(t.header, &prevHeader);
        break;
      case kComposite:
        EXPECT_EQ(t.bits, &compPixel);
        EXPECT_EQ(t.rect, &compRect);
        EXPECT_EQ(t.header, &compHeader);
        break;
      // kNone and kNowhere both leave bits null; only the return value tells them apart.
      default:
        EXPECT_EQ(t.bits, nullptr);
    }
  }
}

}  // namespace
