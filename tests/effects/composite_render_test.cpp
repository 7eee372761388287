// CompositeRender's passes, exercised with test effects that render known
// rectangles and mark the bitmaps they modify.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "base/random.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/noise_lattice.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/procedural_target.h"
#include "effects/shadow_settings.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

// What the procedural test effects did, in order: one entry per call that
// took part, naming the effect, the index and the pixels it drew on.
struct CallLog {
  std::string order;
  int index[8] = {};
  const std::uint8_t* target[8] = {};
  void Add(char who, int i, const std::uint8_t* bits) {
    if (order.size() < 8) {
      index[order.size()] = i;
      target[order.size()] = bits;
    }
    order += who;
  }
};
CallLog gLog;

constexpr std::uint32_t kRed = 0xFF0000C8;   // opaque, red 200
constexpr std::uint32_t kBlue = 0xFFC80000;  // opaque, blue 200

void PutColor(std::uint8_t* p, std::uint32_t c) {
  p[0] = static_cast<std::uint8_t>(c >> 16);  // blue
  p[1] = static_cast<std::uint8_t>(c >> 8);   // green
  p[2] = static_cast<std::uint8_t>(c);        // red
  p[3] = static_cast<std::uint8_t>(c >> 24);  // alpha
}

// Renders the group's bounds filled with `color` (only the left half of the
// columns when leftHalf is set; the rest stays transparent).
class CFillTest : public COutlineSettings {
 public:
  CFillTest(std::uint32_t c, bool leftHalf = false) : leftHalf_(leftHalf) { color = c; }
  CEffectSettings* Copy() const override { return new (std::nothrow) CFillTest(*this); }
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override {
    FPRect r = (*group)->GetBounds();
    MakeBitmapHeader(static_cast<int>(r.GetWidth() + 0.5f), static_cast<int>(r.GetHeight() + 0.5f),
                     header);
    *bits = AllocateBitmap(*header);
    if (!*bits) return;
    int columns = leftHalf_ ? header->biWidth / 2 : header->biWidth;
    for (int y = 0; y < header->biHeight; ++y) {
      for (int x = 0; x < columns; ++x) PutColor(*bits + 4 * (y * header->biWidth + x), color);
    }
  }

 private:
  bool leftHalf_;
};

// Sets one channel of every pixel of the target its class's rule chooses.
void Mark(int applyType, int index, FPRect* pr, BITMAPINFOHEADER* ph, std::uint8_t* pb,
          FPRect* cr, BITMAPINFOHEADER* ch, std::uint8_t* cb, char who, int channel,
          std::uint8_t value) {
  ProceduralTarget t;
  if (!SelectProceduralTarget(applyType, index, pr, ph, pb, cr, ch, cb, &t)) return;
  gLog.Add(who, index, t.bits);
  if (!t.bits) return;
  for (int i = 0; i < t.header->biWidth * t.header->biHeight; ++i) t.bits[4 * i + channel] = value;
}

class CNoiseTest : public CNoiseSettings {
 public:
  explicit CNoiseTest(int type) { applyType = type; }
  CEffectSettings* Copy() const override { return new (std::nothrow) CNoiseTest(*this); }
  int ApplyProceduralRender(CCurveGroup*, int index, FPRect* pr, BITMAPINFOHEADER* ph,
                            std::uint8_t* pb, FPRect* cr, BITMAPINFOHEADER* ch,
                            std::uint8_t* cb) override {
    Mark(applyType, index, pr, ph, pb, cr, ch, cb, 'N', 1, 77);
    return applyType != 0;
  }
};

class CHighlightTest : public CHighlightSettings {
 public:
  CEffectSettings* Copy() const override { return new (std::nothrow) CHighlightTest(*this); }
  int ApplyProceduralRender(CCurveGroup*, int index, FPRect* pr, BITMAPINFOHEADER* ph,
                            std::uint8_t* pb, FPRect* cr, BITMAPINFOHEADER* ch,
                            std::uint8_t* cb) override {
    Mark(applyType, index, pr, ph, pb, cr, ch, cb, 'H', 0, 55);
    return applyType != 0;
  }
};

class CFlareTest : public CLensFlareSettings {
 public:
  CEffectSettings* Copy() const override { return new (std::nothrow) CFlareTest(*this); }
  int ApplyProceduralRender(CCurveGroup*, int index, FPRect* pr, BITMAPINFOHEADER* ph,
                            std::uint8_t* pb, FPRect* cr, BITMAPINFOHEADER* ch,
                            std::uint8_t* cb) override {
    Mark(applyType, index, pr, ph, pb, cr, ch, cb, 'F', 3, 99);
    return applyType != 0;
  }
};

// Replaces the group by its bounds grown by the distance.
class COffsetTest : public COffsetSettings {
 public:
  explicit COffsetTest(float d) { distance = d; }
  CEffectSettings* Copy() const override { return new (std::nothrow) COffsetTest(*this); }
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override {
    CEffectSettings::Render(group, header, bits);
    FPRect r = (*group)->GetBounds();
    r.Inset(-distance);
    CCurveGroup* grown = CCurveGroup::FromRect(r);
    if (!grown) return;
    delete *group;
    *group = grown;
  }
};

CEffectSettings* Chain(std::initializer_list<CEffectSettings*> effects) {
  CEffectSettings* head = nullptr;
  CEffectSettings** tail = &head;
  for (CEffectSettings* e : effects) {
    *tail = e;
    tail = &e->next;
  }
  return head;
}

void ExpectRect(const FPRect& r, float x0, float y0, float x1, float y1) {
  EXPECT_FLOAT_EQ(r.xMin, x0);
  EXPECT_FLOAT_EQ(r.yMin, y0);
  EXPECT_FLOAT_EQ(r.xMax, x1);
  EXPECT_FLOAT_EQ(r.yMax, y1);
}

// A 100 x 50 rectangle at (10, 20) and the call's outputs.
class CompositeRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog = CallLog();
    group = CCurveGroup::FromRect(FPRect(10, 20, 110, 70));
    std::memset(&header, 0, sizeof header);
  }
  void TearDown() override {
    delete group;
    BlockFree(bits);
  }
  void Run(CEffectSettings* list) { CompositeRender(&group, list, &header, &bits, &rect); }
  // Releases the last composite so that the next run has no input bitmap.
  void ReleaseComposite() {
    BlockFree(bits);
    bits = nullptr;
  }
  const std::uint8_t* Pixel(int x, int y) const { return bits + 4 * (y * header.biWidth + x); }

  CCurveGroup* group = nullptr;
  BITMAPINFOHEADER header;
  std::uint8_t* bits = nullptr;
  FPRect rect;
};

TEST_F(CompositeRenderTest, EmptyListGivesNoPixelsAndTheGroupBounds) {
  Run(nullptr);
  EXPECT_EQ(bits, nullptr);
  ExpectRect(rect, 10, 20, 110, 70);
}

TEST_F(CompositeRenderTest, EmptyListWithAnInputBitmapReproducesIt) {
  MakeBitmapHeader(4, 3, &header);
  bits = AllocateBitmap(header);
  for (int i = 0; i < 12; ++i) PutColor(bits + 4 * i, 0x80000000u + static_cast<unsigned>(i));
  std::uint8_t* input = bits;
  rect = FPRect(0, 0, 4, 3);
  std::uint8_t expected[48];
  std::memcpy(expected, bits, 48);
  Run(nullptr);
  ASSERT_NE(bits, nullptr);
  EXPECT_NE(bits, input);  // a new bitmap; the input was consumed
  EXPECT_EQ(header.biWidth, 4);
  EXPECT_EQ(header.biHeight, 3);
  EXPECT_EQ(std::memcmp(bits, expected, 48), 0);
  ExpectRect(rect, 0, 0, 4, 3);
}

TEST_F(CompositeRenderTest, OneEffectGivesOneLayerAtTheGroupBounds) {
  Run(Chain({new (std::nothrow) CFillTest(kRed)}));
  ASSERT_NE(bits, nullptr);
  ExpectRect(rect, 10, 20, 110, 70);
  EXPECT_EQ(header.biWidth, 100);
  EXPECT_EQ(header.biHeight, 50);
  EXPECT_EQ(Pixel(99, 49)[2], 200);
  EXPECT_EQ(Pixel(99, 49)[3], 255);
}

TEST_F(CompositeRenderTest, LayerRectanglesGrowByTheMarginOfTheEffect) {
  auto* shadow = new (std::nothrow) CShadowSettings;
  Run(Chain({shadow}));
  ExpectRect(rect, 10, 15, 115, 70);  // 5 wider to the right, 5 lower
  ReleaseComposite();

  auto* blur = new (std::nothrow) CBlurSettings;
  blur->width = 4;
  Run(Chain({blur}));
  ExpectRect(rect, 6, 16, 114, 74);
  ReleaseComposite();

  // The fast blur keeps the shape even with returnShape, but its bitmap still
  // has a margin of the width on every side.
  auto* shapeBlur = new (std::nothrow) CBlurSettings;
  shapeBlur->returnShape = 1;
  Run(Chain({shapeBlur}));
  ExpectRect(rect, 0, 10, 120, 80);
  ReleaseComposite();

  auto* extrude = new (std::nothrow) CExtrudeSettings;
  FPRect expected = extrude->GetView3D()->GetProjectedRect(FPRect(10, 20, 110, 70), 50.0f);
  expected.Union(FPRect(10, 20, 110, 70));
  Run(Chain({extrude}));
  ExpectRect(rect, expected.xMin, expected.yMin, expected.xMax, expected.yMax);
  EXPECT_LT(expected.xMin, 10.0f + 1e-3f);
}

TEST_F(CompositeRenderTest, NoiseAfterAnEffectMarksOnlyThatEffectsLayer) {
  // The second layer covers only its left half, so the first shows through
  // on the right.
  Run(Chain({new (std::nothrow) CFillTest(kRed), new (std::nothrow) CNoiseTest(ApplyToPrevious),
             new (std::nothrow) CFillTest(kBlue, true)}));
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(gLog.order, "N");
  EXPECT_EQ(gLog.index[0], 1);
  const std::uint8_t* left = Pixel(10, 10);
  const std::uint8_t* right = Pixel(90, 10);
  EXPECT_EQ(left[0], 200);   // blue layer, untouched
  EXPECT_EQ(left[1], 0);
  EXPECT_EQ(right[2], 200);  // red layer, noisy
  EXPECT_EQ(right[1], 77);
}

TEST_F(CompositeRenderTest, NoisesApplyBeforeTheOtherProceduralEffectsToTheSameLayer) {
  auto* highlight = new (std::nothrow) CHighlightTest;  // applies to previous by default
  Run(Chain({new (std::nothrow) CFillTest(kRed), new (std::nothrow) CFillTest(kRed), highlight,
             new (std::nothrow) CNoiseTest(ApplyToPrevious)}));
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(gLog.order, "NH");
  EXPECT_EQ(gLog.target[0], gLog.target[1]);
  EXPECT_EQ(gLog.index[0], 2);  // the second layer
  EXPECT_EQ(gLog.index[1], 2);
  EXPECT_EQ(Pixel(50, 25)[0], 55);
  EXPECT_EQ(Pixel(50, 25)[1], 77);
}

TEST_F(CompositeRenderTest, EveryOffsetStartsFromTheShapeAtTheFirstOffset) {
  Run(Chain({new (std::nothrow) COffsetTest(5), new (std::nothrow) COffsetTest(10)}));
  ExpectRect(group->GetBounds(), 0, 10, 120, 80);
  ExpectRect(rect, 0, 10, 120, 80);
  ReleaseComposite();

  // The effects after an offset render the offset shape.
  Run(Chain({new (std::nothrow) COffsetTest(3), new (std::nothrow) CFillTest(kRed)}));
  ExpectRect(rect, -3, 7, 123, 83);
  EXPECT_EQ(header.biWidth, 126);
}

TEST_F(CompositeRenderTest, LeadingFlareDrawsOnALayerOfTheGroupsSize) {
  auto* flare = new (std::nothrow) CFlareTest;
  Run(Chain({flare}));
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(gLog.order, "F");
  EXPECT_EQ(gLog.index[0], 0);
  ExpectRect(rect, 10, 20, 110, 70);
  EXPECT_EQ(header.biWidth, 100);
  EXPECT_EQ(header.biHeight, 50);
  EXPECT_EQ(Pixel(0, 0)[3], 99);
  EXPECT_EQ(Pixel(0, 0)[0], 0);
}

TEST_F(CompositeRenderTest, LeadingProceduralEffectsModifyTheInputBitmap) {
  MakeBitmapHeader(2, 2, &header);
  bits = AllocateBitmap(header);
  rect = FPRect(0, 0, 2, 2);
  std::uint8_t* input = bits;
  Run(Chain({new (std::nothrow) CNoiseTest(ApplyToComposite), new (std::nothrow) CFlareTest}));
  ASSERT_NE(bits, nullptr);
  EXPECT_EQ(gLog.order, "NF");
  EXPECT_EQ(gLog.target[0], input);
  EXPECT_EQ(gLog.index[0], 1);
  // Both marks reach the composite, which covers the input and the flare's
  // layer-less drawing alone.
  EXPECT_EQ(Pixel(1, 1)[1], 77);
  EXPECT_EQ(Pixel(1, 1)[3], 99);
  ExpectRect(rect, 0, 0, 2, 2);
}

// The four procedural classes themselves (not test doubles): each chooses
// its target by the one rule, so after a rendered effect it is consumed by
// the layer pass instead of rendering a layer of its own. A marking noise
// after it shows the index it was given and the bitmap it reached.
CEffectSettings* NewProcedural(int typeId, int applyType) {
  CEffectSettings* e = NewEffectSettings(typeId);
  switch (typeId) {
    case kNoiseEffect: static_cast<CNoiseSettings*>(e)->applyType = applyType; break;
    case kHighlightEffect: static_cast<CHighlightSettings*>(e)->applyType = applyType; break;
    case kBevelEffect: static_cast<CBevelSettings*>(e)->applyType = applyType; break;
    default: static_cast<CLensFlareSettings*>(e)->applyType = applyType; break;
  }
  return e;
}

const int kProceduralTypes[] = {kNoiseEffect, kHighlightEffect, kBevelEffect, kLensFlareEffect};

TEST_F(CompositeRenderTest, ProceduralClassesAfterAnEffectModifyItsLayer) {
  for (int type : kProceduralTypes) {
    for (int applyType : {1, 2}) {
      SCOPED_TRACE(std::string(EffectName(type)) + " apply type " + std::to_string(applyType));
      gLog = CallLog();
      ReleaseComposite();
      // Had the procedural effect made a layer of its own, the probe would
      // be given index 2 and that empty layer.
      Run(Chain({new (std::nothrow) CFillTest(kRed), NewProcedural(type, applyType),
                 new (std::nothrow) CNoiseTest(ApplyToComposite)}));
      ASSERT_NE(bits, nullptr);
      ASSERT_EQ(gLog.order, "N");
      EXPECT_EQ(gLog.index[0], 1);
      EXPECT_NE(gLog.target[0], nullptr);
      EXPECT_EQ(Pixel(50, 25)[1], 77);
      ExpectRect(rect, 10, 20, 110, 70);
    }
  }
}

TEST_F(CompositeRenderTest, ProceduralClassesWithApplyTypeNoneAreNotConsumed) {
  // Apply type 0 answers 0: the layer pass ends and the effect renders on
  // its own (highlight and lens flare render nothing), so the probe after it
  // sees index 2.
  for (int type : {kHighlightEffect, kLensFlareEffect}) {
    SCOPED_TRACE(EffectName(type));
    gLog = CallLog();
    ReleaseComposite();
    Run(Chain({new (std::nothrow) CFillTest(kRed), NewProcedural(type, 0),
               new (std::nothrow) CNoiseTest(ApplyToComposite)}));
    ASSERT_EQ(gLog.order, "N");
    EXPECT_EQ(gLog.index[0], 2);
    EXPECT_EQ(gLog.target[0], nullptr);
  }
}

TEST_F(CompositeRenderTest, LeadingProceduralClassesGetALayerEachAndIndexZero) {
  for (int type : kProceduralTypes) {
    SCOPED_TRACE(EffectName(type));
    gLog = CallLog();
    ReleaseComposite();
    Run(Chain({NewProcedural(type, 1), new (std::nothrow) CNoiseTest(ApplyToPrevious)}));
    ASSERT_NE(bits, nullptr);
    ASSERT_EQ(gLog.order, "N");
    EXPECT_EQ(gLog.index[0], 0);
    ExpectRect(rect, 10, 20, 110, 70);
    EXPECT_EQ(header.biWidth, 100);
  }
}

// The colour factor procedural noise applies at a pixel of a layer placed
// with its top-left corner at (x0, y1): the turbulence at the document
// position of the pixel's lower-left corner.
float NoiseFactor(float amount, int x0, int y1, int column, int row) {
  return 1.0f + amount * Turbulence(RPoint2(float(x0 + column), float(y1 - 1 - row)));
}

std::uint8_t Noised(std::uint8_t channel, float k) {
  float v = float(channel) * k;
  return v > 0.0f ? std::uint8_t(v < 255.0f ? v : 255.0f) : 0;
}

TEST_F(CompositeRenderTest, ProceduralNoiseGrainsTheColourAndKeepsAlpha) {
  PinRandomSeed(7);
  FillNoiseLattice();
  const std::uint32_t halfRed = 0x80000064;  // red 100 at alpha 128, premultiplied
  for (int applyType : {1, 2}) {
    SCOPED_TRACE(applyType);
    ReleaseComposite();
    auto* noise = static_cast<CNoiseSettings*>(NewProcedural(kNoiseEffect, applyType));
    noise->amount = 1.0f;
    Run(Chain({new (std::nothrow) CFillTest(halfRed), noise}));
    ASSERT_NE(bits, nullptr);
    int changed = 0;
    for (int row = 0; row < 50; ++row) {
      for (int column = 0; column < 100; ++column) {
        const std::uint8_t* p = Pixel(column, row);
        EXPECT_EQ(p[3], 128);
        EXPECT_EQ(p[2], Noised(100, NoiseFactor(1.0f, 10, 70, column, row)));
        changed += p[2] != 100;
      }
    }
    EXPECT_GT(changed, 2500);
  }
  UnpinRandomSeed();
}

TEST_F(CompositeRenderTest, LeadingProceduralNoiseGrainsTheInputBitmapAtItsRectangle) {
  PinRandomSeed(8);
  FillNoiseLattice();
  MakeBitmapHeader(6, 4, &header);
  bits = AllocateBitmap(header);
  for (int i = 0; i < 24; ++i) PutColor(bits + 4 * i, 0xFF505050);
  rect = FPRect(-3, 5, 3, 9);
  auto* noise = static_cast<CNoiseSettings*>(NewProcedural(kNoiseEffect, ApplyToComposite));
  noise->amount = 0.5f;
  Run(Chain({noise}));
  ASSERT_NE(bits, nullptr);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 6; ++column) {
      EXPECT_EQ(Pixel(column, row)[0], Noised(0x50, NoiseFactor(0.5f, -3, 9, column, row)));
      EXPECT_EQ(Pixel(column, row)[3], 255);
    }
  }
  UnpinRandomSeed();
}

TEST(CompositeRenderFailure, EveryAllocationFailureLeavesTheCallerOwningWhatItHolds) {
  // Fails each allocation made inside the call in turn. The caller then holds
  // either its input bitmap with its rectangle unchanged (the call ended
  // early), a new composite, or no pixels; whatever it holds is all that is
  // left once it releases it and its group.
  for (int n = 1;; ++n) {
    long before = LiveBlockCount();
    BITMAPINFOHEADER header;
    MakeBitmapHeader(3, 3, &header);
    std::uint8_t* input = AllocateBitmap(header);
    std::uint8_t* bits = input;
    FPRect rect(-1, -1, 2, 2);
    CCurveGroup* group = CCurveGroup::FromRect(FPRect(0, 0, 3, 3));
    CEffectSettings* list = Chain({new (std::nothrow) CFlareTest, new (std::nothrow) CFillTest(kRed),
                                   new (std::nothrow) CNoiseTest(ApplyToPrevious),
                                   new (std::nothrow) COffsetTest(2),
                                   new (std::nothrow) COffsetTest(1)});
    FailNthAllocation(n);
    CompositeRender(&group, list, &header, &bits, &rect);
    bool fired = AllocationFaultFired();
    FailNthAllocation(0);
    if (bits == input) {
      EXPECT_TRUE(fired);
      ExpectRect(rect, -1, -1, 2, 2);
    }
    BlockFree(bits);
    delete group;
    EXPECT_EQ(LiveBlockCount(), before) << "allocation " << n;
    if (!fired) {
      EXPECT_NE(bits, nullptr);
      ExpectRect(rect, -2, -2, 5, 5);
      break;
    }
  }
}

}  // namespace
