// Lens flare settings and elements: defaults, random rays, records, copies.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/block_alloc.h"
#include "base/random.h"
#include "effects/effect_list.h"
#include "effects/lens_flare_settings.h"
#include "support/alloc_fault.h"
#include "text_file.h"

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Writes the settings through their own Write into text, so copies and round trips can be compared
// by their records.
std::string RecordOf(const CEffectSettings& s) {
  return WrittenText([&](std::FILE* f) { return s.Write(f); });
}

TEST(PrimaryFlare, EachRayLiesInASlotOfItsOwn) {
  PinRandomSeed(7);
  CPrimaryFlare flare;
  flare.rayCount = 4;
  // With four rays each angle must fall in its own quarter turn: ray 2, for example, lies between
  // pi and 3 pi / 2.
  flare.Recalculate(kRecalculateAll);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(flare.rayAngles[i], i * kTwoPi / 4) << i;
    EXPECT_LE(flare.rayAngles[i], (i + 1) * kTwoPi / 4) << i;
  }
  // Beyond 36 rays the slots are 0.17 radians wide and are reused.
  flare.rayCount = 40;
  // Only the angles are recalculated here, and slots repeat modulo 36: ray 37 shares slot 1 with
  // ray 1, so both lie between 0.17 and 0.34, with 1e-5 of slack for rounding.
  flare.Recalculate(kRecalculateAngles);
  for (int i = 0; i < 40; ++i) {
    int slot = i % 36;
    EXPECT_GE(flare.rayAngles[i], slot * 0.17f - 1e-5f) << i;
    EXPECT_LE(flare.rayAngles[i], (slot + 1) * 0.17f + 1e-5f) << i;
  }
  UnpinRandomSeed();
}

TEST(PrimaryFlare, WithoutVariabilityRaysHaveTheFlareWidthAndFullLength) {
  PinRandomSeed(11);
  CPrimaryFlare flare;
  flare.variability = 0;
  flare.brightness = 0.8f;
  flare.Recalculate(kRecalculateAll);
  bool clamped = false;
  for (int i = 0; i < flare.rayCount; ++i) {
    EXPECT_EQ(flare.rayWidths[i], flare.rayWidth);
    EXPECT_EQ(flare.rayWidthDeviations[i], 0.0f);
    EXPECT_EQ(flare.rayLengthDeviations[i], 0.0f);
    // With no variability each ray's brightness stays between 0.7 and 1.0, and the second
    // brightness equals the first.
    EXPECT_GE(flare.rayBrightness[i], 0.7f - 1e-6f);
    EXPECT_LE(flare.rayBrightness[i], 1.0f);
    EXPECT_EQ(flare.raySecondBrightness[i], flare.rayBrightness[i]);
    clamped = clamped || flare.rayBrightness[i] == 1.0f;
  }
  EXPECT_TRUE(clamped);  // 0.8 + up to 0.4 reaches the clamp for some ray
  UnpinRandomSeed();
}

TEST(LensFlareSettings, DefaultHoldsOnePrimaryFlareWithRayWidth2) {
  CLensFlareSettings s;
  ASSERT_EQ(s.count, 1);
  EXPECT_EQ(s.kinds[0], 0);
  EXPECT_EQ(s.positions[0], 0.4f);
  EXPECT_EQ(s.scales[0], 1.63f);
  EXPECT_EQ(s.applyType, ApplyToComposite);
  auto* primary = static_cast<CPrimaryFlare*>(s.elements[0]);
  EXPECT_EQ(primary->kind, 0);
  EXPECT_EQ(primary->rayWidth, 2.0f);
  // The allowed spread grows with the default variability; the small extra term absorbs float
  // rounding.
  EXPECT_NEAR(primary->rayWidths[0], 2.0f, 2.0f * primary->variability + 1e-6f);
}

// A flare with one element of every kind, cached bitmaps included.
void AddEveryKind(CLensFlareSettings* s) {
  // These five are appended after the default primary flare at index 0, so the count ends at 6.
  // Kind 9 lands at index 5, and index 3 holds kind 3; positions run from -0.25 at index 1 to 0.75
  // at index 5.
  const int kinds[] = {1, 2, 3, 4, 9};
  for (int k : kinds) {
    int i = s->count;
    s->elements[i] = NewFlareElement(k);
    s->kinds[i] = k;
    s->positions[i] = -0.5f + 0.25f * i;
    s->scales[i] = 0.5f + i;
    s->count = i + 1;
  }
  auto* ring = static_cast<CFlareHalo*>(s->elements[3]);
  ring->ringWidth = 0.6f;
  ring->dropoff = 0.3f;
  ring->tint = 0x80402010;
  // A cached bitmap on element 1, so the copy tests can check that copies leave it behind.
  s->elements[1]->bits = static_cast<std::uint8_t*>(BlockAlloc(64));
}

TEST(LensFlareSettings, ElementsOfEveryKindRoundTrip) {
  CLensFlareSettings s;
  AddEveryKind(&s);
  std::string text = RecordOf(s);
  CLensFlareSettings back;
  ASSERT_TRUE(ReadText(text, [&](std::FILE* f) { return back.Read(f); }));
  ASSERT_EQ(back.count, 6);
  EXPECT_EQ(back.kinds[5], 9);
  EXPECT_EQ(back.elements[5]->kind, 9);
  auto* ring = static_cast<CFlareHalo*>(back.elements[3]);
  EXPECT_EQ(ring->kind, 3);
  EXPECT_EQ(ring->ringWidth, 0.2f);  // not in the record
  EXPECT_EQ(ring->dropoff, 0.3f);
  EXPECT_EQ(ring->tint, 0x80402010u);
  EXPECT_EQ(static_cast<CFlareHalo*>(back.elements[2])->dropoff, 1.0f);  // rim
  // Writing the read-back settings gives the same text as the first write.
  EXPECT_EQ(RecordOf(back), text);
}

TEST(LensFlareSettings, CopyAndCopyToCloneElementsWithoutBitmaps) {
  CLensFlareSettings s;
  AddEveryKind(&s);
  s.next = &s;  // any successor; copies must not take it over
  CEffectSettings* copy = s.Copy();
  s.next = nullptr;
  ASSERT_TRUE(copy);
  auto* flare = static_cast<CLensFlareSettings*>(copy);
  EXPECT_EQ(flare->next, nullptr);
  EXPECT_EQ(flare->count, s.count);
  // Every element is a new object, not a pointer shared with the source.
  for (int i = 0; i < s.count; ++i) EXPECT_NE(flare->elements[i], s.elements[i]);
  EXPECT_EQ(flare->elements[1]->bits, nullptr);
  EXPECT_EQ(RecordOf(*flare), RecordOf(s));

  CLensFlareSettings target;
  // CopyTo must clear the target's successor. The copy is still owned here and deleted below.
  target.next = copy;
  ASSERT_TRUE(s.CopyTo(&target));
  EXPECT_EQ(target.next, nullptr);
  EXPECT_EQ(RecordOf(target), RecordOf(s));
  delete copy;

  s.DeleteAllBitmaps();
  EXPECT_EQ(s.elements[1]->bits, nullptr);

  // The reference record is taken after the bitmaps are gone.
  const std::string text = RecordOf(s);
  WalkAllocationFailures([&] {
    // Each pass deletes whatever copy it got. It reports success only for a copy that exists and
    // writes the same record.
    CEffectSettings* c = s.Copy();
    bool ok = c && RecordOf(*c) == text;
    delete c;
    return ok;
  });
  WalkAllocationFailures([&] {
    CLensFlareSettings* fresh = NewLensFlareSettings();
    // The fresh settings must exist, accept the copy and then write the same record.
    bool ok = fresh && s.CopyTo(fresh) && RecordOf(*fresh) == text;
    delete fresh;
    return ok;
  });
}

}  // namespace
