// Settings far outside their dialog ranges, handed to the renderers directly:
// every render ends, converts no out-of-range number to an integer (the
// sanitizer build checks that), and still gives a composite that covers the
// shape.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/composite_render.h"
#include "effects/contour_gradient_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/outline_settings.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"

namespace {

// Finite, yet far beyond the range of a 32-bit integer, so any float-to-int conversion of it is
// out of range; kInf and kNaN supply the non-finite cases.
constexpr float kHuge = 1e30f;
constexpr float kInf = std::numeric_limits<float>::infinity();
// Every comparison with NaN is false, so a value like this fails both a "below the low bound" test
// and an "above the high bound" test.
const float kNaN = std::nanf("");

// An outline layer for the procedural effects to work on (and beneath
// effects that may draw nothing), then `next`.
CEffectSettings* ExtremeAfterOutline(CEffectSettings* next) {
  auto* outline = new (std::nothrow) COutlineSettings;
  // The outline heads the returned list and `next` follows it, so the renderer meets the outline
  // before the effect under test.
  outline->next = next;
  return outline;
}

// Each builder sets only the fields under test and leaves the rest at the settings' constructed
// defaults, so a failing case points at the values it names.
CEffectSettings* ExtremeStars(float size, std::int32_t rayLength, float weight, float density) {
  auto* s = new (std::nothrow) CStarSettings;
  s->starSize = size;
  // rayLength is a whole number, so its extremes are very large and negative integers rather than
  // infinities or NaN.
  s->rayLength = rayLength;
  s->starWeight = weight;
  s->density = density;
  return s;
}

CEffectSettings* ExtremeBevel(int applyType, float size, RPoint3 light, float shininess) {
  auto* s = new (std::nothrow) CBevelSettings;
  // The bevel cases use applyType 0, 1 and 2, so the extreme sizes, lights and shininess meet more
  // than one setting of this field.
  s->applyType = applyType;
  s->size = size;
  s->lightVector = light;
  s->shininess = shininess;
  return s;
}

CEffectSettings* ExtremeHighlight(float size, RPoint2 position, float shininess) {
  auto* s = new (std::nothrow) CHighlightSettings;
  s->size = size;
  s->lightPosition = position;
  s->shininess = shininess;
  return s;
}

CEffectSettings* ExtremeNoise(int applyType, float amount) {
  auto* s = new (std::nothrow) CNoiseSettings;
  s->applyType = applyType;
  s->amount = amount;
  return s;
}

CEffectSettings* ExtremeShadow(float softness, float falloff) {
  auto* s = new (std::nothrow) CShadowSettings;
  s->softness = softness;
  s->falloff = falloff;
  return s;
}

CEffectSettings* ExtremeFlare(float angle, float position, float scale, std::int32_t referenceSize) {
  auto* s = new (std::nothrow) CLensFlareSettings;
  s->angle = angle;
  // Only the first element's position and scale are replaced; every other flare element keeps its
  // default.
  s->positions[0] = position;
  s->scales[0] = scale;
  // referenceSize is an integer, pushed to -5 and 1 by the cases.
  s->referenceSize = referenceSize;
  return s;
}

// A ramp of three stops at the positions.
template <class Settings>
CEffectSettings* ExtremeRamp(Settings* s, float a, float b, float c) {
  // Count is three, so the three positions written below are all used; the colours stay fixed, so
  // cases differ only in where the stops lie.
  s->count = 3;
  const float positions[3] = {a, b, c};
  const std::uint32_t colours[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
  for (int i = 0; i < 3; ++i) {
    s->positions[i] = positions[i];
    s->colors[i] = colours[i];
  }
  return s;
}

CEffectSettings* ExtremeGradient(float a, float b, float c) {
  return ExtremeRamp(new (std::nothrow) CContourGradientSettings, a, b, c);
}

// Marble settings hold their own ramp, so the stops go through ExtremeRamp after the turbulence,
// speed and angle are set.
CEffectSettings* ExtremeMarble(float a, float b, float c, float turbulence, float speed, float angle) {
  auto* s = new (std::nothrow) CMarbleSettings;
  s->turbulence = turbulence;
  s->speed = speed;
  s->angle = angle;
  return ExtremeRamp(s, a, b, c);
}

CEffectSettings* ExtremeBlur(std::int32_t width, std::int32_t blendAlpha) {
  auto* s = new (std::nothrow) CBlurSettings;
  // The only blur case passes the lowest int32, a value whose negation or absolute value does not
  // fit in int32.
  s->width = width;
  s->blendAlpha = blendAlpha;
  return s;
}

// One named case: `name` labels every failed expectation, and `list` builds a fresh settings list
// on each call.
struct ExtremeCase {
  const char* name;
  // Deferred through a function so each loop pass renders a newly built list rather than one
  // shared between cases.
  std::function<CEffectSettings*()> list;
};

TEST(ExtremeValues, RendersEndAndCoverTheShape) {
  // A light straight along z, used where a bevel case varies only size or shininess.
  const RPoint3 unit(0.0f, 0.0f, 1.0f);
  const ExtremeCase cases[] = {
      {"huge stars", [] { return ExtremeStars(1e12f, 3, 0.5f, 0.5f); }},
      {"infinite stars", [] { return ExtremeStars(kInf, 3, 0.5f, 0.5f); }},
      {"star size not a number", [] { return ExtremeStars(kNaN, 3, kNaN, kNaN); }},
      {"long thin rays", [] { return ExtremeStars(10.0f, 600000000, 1e-9f, 0.5f); }},
      {"negative rays", [] { return ExtremeStars(-kHuge, -600000000, -kHuge, -kHuge); }},
      {"dense stars", [] { return ExtremeStars(10.0f, 3, 0.5f, kHuge); }},
      {"bevel of huge size", [=] { return ExtremeBevel(0, kHuge, unit, 1.0f); }},
      {"bevel of no size", [=] { return ExtremeBevel(0, kNaN, unit, 1.0f); }},
      {"bevel light not a number", [] { return ExtremeBevel(0, 8.0f, RPoint3(kNaN, kNaN, kNaN), 2.0f); }},
      {"bevel light huge", [] { return ExtremeBevel(0, 8.0f, RPoint3(-kHuge, kHuge, kHuge), 3.0f); }},
      {"bevel shininess extreme",
       [=] { return ExtremeAfterOutline(ExtremeBevel(1, 8.0f, RPoint3(-1000, 1000, 1), -kHuge)); }},
      {"bevel shininess not a number", [=] { return ExtremeAfterOutline(ExtremeBevel(2, 8.0f, unit, kNaN)); }},
      {"highlight huge", [] { return ExtremeAfterOutline(ExtremeHighlight(kHuge, RPoint2(kHuge, -kHuge), 1.0f)); }},
      {"highlight not a number",
       [] { return ExtremeAfterOutline(ExtremeHighlight(kNaN, RPoint2(kNaN, kNaN), kNaN)); }},
      {"highlight shininess", [] { return ExtremeAfterOutline(ExtremeHighlight(0.5f, RPoint2(0.5f, 0.5f), -kHuge)); }},
      {"noise amount huge", [] { return ExtremeNoise(0, kHuge); }},
      {"noise amount negative", [] { return ExtremeAfterOutline(ExtremeNoise(1, -kHuge)); }},
      {"noise amount not a number", [] { return ExtremeAfterOutline(ExtremeNoise(2, kNaN)); }},
      {"shadow softness", [] { return ExtremeShadow(-kHuge, kHuge); }},
      {"shadow softness not a number", [] { return ExtremeShadow(kNaN, kNaN); }},
      {"flare far away", [] { return ExtremeAfterOutline(ExtremeFlare(kHuge, kHuge, 1.0f, 128)); }},
      {"flare huge", [] { return ExtremeAfterOutline(ExtremeFlare(1.0f, 0.0f, kHuge, 1)); }},
      {"flare not a number", [] { return ExtremeAfterOutline(ExtremeFlare(kNaN, kNaN, kNaN, 128)); }},
      {"flare negative reference", [] { return ExtremeAfterOutline(ExtremeFlare(1.0f, 0.5f, 1.0f, -5)); }},
      {"gradient stops not numbers", [] { return ExtremeGradient(kNaN, 0.5f, kNaN); }},
      {"gradient stops far apart", [] { return ExtremeGradient(-kHuge, kHuge, kInf); }},
      {"gradient stops together", [] { return ExtremeGradient(0.5f, 0.5f, 0.5f); }},
      {"marble stops not numbers", [] { return ExtremeMarble(kNaN, kNaN, 0.5f, 0.8f, 0.5f, 0.5f); }},
      {"marble huge", [] { return ExtremeMarble(-kHuge, 0, kHuge, kHuge, kHuge, kHuge); }},
      {"marble not numbers", [] { return ExtremeMarble(0, 0.5f, 1, kNaN, kNaN, kNaN); }},
      {"marble negative", [] { return ExtremeMarble(0, 0.5f, 1, -kHuge, -kHuge, -kInf); }},
      {"blur negative", [] { return ExtremeAfterOutline(ExtremeBlur(std::numeric_limits<std::int32_t>::min(), 0)); }},
  };
  for (const ExtremeCase& c : cases) {
    // A 20 x 12 rectangle, 30 - 10 wide and 32 - 20 high; the checks below expect a bitmap of at
    // least those many pixels.
    CCurveGroup* group = RectShape(10, 20, 30, 32);
    BITMAPINFOHEADER header{};
    std::uint8_t* pixels = nullptr;
    FPRect rect;
    CompositeRender(&group, c.list(), &header, &pixels, &rect);
    // ASSERT returns from the whole test, so a null bitmap stops the later cases too, and
    // BlockFree never sees it.
    ASSERT_NE(pixels, nullptr) << c.name;
    EXPECT_GE(header.biWidth, 20) << c.name;
    EXPECT_GE(header.biHeight, 12) << c.name;
    // Only the left edge and the top value are checked against the shape's 10 and 32; the other
    // two sides are not compared.
    EXPECT_LE(rect.xMin, 10.0f) << c.name;
    EXPECT_GE(rect.yMax, 32.0f) << c.name;
    // The bitmap came back through the block allocator, so BlockFree releases it; the group is
    // deleted separately afterwards.
    BlockFree(pixels);
    delete group;
  }
}

}  // namespace
