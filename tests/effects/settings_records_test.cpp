// Records of the settings classes: defaults as written, version upgrades of
// older records, and write/read round trips.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "effects/background_settings.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/contour_gradient_settings.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/raster_settings.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_settings.h"
#include "text_file.h"

namespace {

// Deletes through the base pointer, so one smart pointer type can hold any object
// NewEffectSettings returns.
struct SettingsDeleter {
  void operator()(CEffectSettings* s) const { delete s; }
};
using SettingsPtr = std::unique_ptr<CEffectSettings, SettingsDeleter>;

std::string RecordOf(const CEffectSettings& s) {
  // The record is the text Write puts on a stream, collected by WrittenText.
  return WrittenText([&](std::FILE* f) { return s.Write(f); });
}

template <class T>
std::unique_ptr<T, SettingsDeleter> ReadRecord(const std::string& text, bool* ok = nullptr) {
  // The object is returned even when Read fails, so fields the text never reached keep their
  // constructor defaults; ok, when given, carries Read's result.
  std::unique_ptr<T, SettingsDeleter> s(new (std::nothrow) T);
  bool result = ReadText(text, [&](std::FILE* f) { return s->Read(f); });
  if (ok) *ok = result;
  return s;
}

// Three rows of the identity followed by a zero row, in the %f format records use; extrude records
// carry this text twice, once for each camera matrix.
const std::string kIdentityMatrix =
    "1.000000 0.000000 0.000000\n0.000000 1.000000 0.000000\n"
    "0.000000 0.000000 1.000000\n0.000000 0.000000 0.000000\n";

struct DefaultRecord {
  int typeId;
  std::string text;
};

// Field order and formats of every record as a default object writes it.
const DefaultRecord kDefaultRecords[] = {
    {kContourGradientEffect, "1\n0\n"},
    {kMarbleEffect,
     "1\n0.800000\n0.500000\n0.500000\n3\n0.000000, 4278190080\n1.000000, 4278190080\n"
     "0.500000, 4278190335\n"},
    {kNoiseEffect, "1\n4278255615\n0.500000\n0\n"},
    {kOutlineEffect, "1\n4278190335\n3\n1\n"},
    {kBlurEffect, "3\n4294901760\n4294967295\n10\n1\n0\n"},
    {kHighlightEffect, "1\n4294967295\n0.500000\n0.500000 0.500000\n1.000000\n1\n"},
    {kBranchEffect, "1\nbranch\n"},
    {kBevelEffect,
     "2\n0\n-0.577350 0.577350 0.577350\n0.000000\n0.000000\n8.000000\n4278190335\n1.000000\n0\n3\n"},
    {kShadowEffect, "4\n4278190080\n4294967295\n5\n1\n3\n0.500000\n0.500000\n"},
    {kTagEffect, "2\n0\ndefault\n1\n-1\n"},
    {kExtrudeEffect, "2\n0.707107 0.707107\n50.000000\n4278190208\n4294967295\n4290822336\n0\n" +
                         kIdentityMatrix + kIdentityMatrix},
    {kRasterEffect, "1\n"},
    {kStarEffect, "1\n0.500000\n10.000000\n6\n3\n0.500000\n4294967295\n"},
    {kBackgroundEffect, "1\n0\n4294967295\n0\n0\n-1\n"},
    {kOffsetEffect, "10.000000\n"},
};

// Each default record is also a fixed point: read into a fresh object and written again, it gives
// identical text.
TEST(SettingsRecords, DefaultObjectsWriteTheirDefaultRecords) {
  for (const DefaultRecord& r : kDefaultRecords) {
    SettingsPtr s(NewEffectSettings(r.typeId));
    ASSERT_TRUE(s) << r.typeId;
    EXPECT_EQ(s->GetTypeID(), r.typeId);
    EXPECT_EQ(RecordOf(*s), r.text) << EffectName(r.typeId);
    // Reading the record into a fresh object writes the same record again.
    SettingsPtr back(NewEffectSettings(r.typeId));
    bool ok = ReadText(r.text, [&](std::FILE* f) { return back->Read(f); });
    EXPECT_TRUE(ok) << EffectName(r.typeId);
    EXPECT_EQ(RecordOf(*back), r.text) << EffectName(r.typeId);
  }
}

TEST(SettingsRecords, LensFlareDefaultRecordStartsWithOnePrimaryFlare) {
  SettingsPtr s(NewEffectSettings(kLensFlareEffect));
  ASSERT_TRUE(s);
  const std::string expected =
      "2\n2.356194\n1\n2\n128\n"  // base, angle, count, applyType, referenceSize
      "0 0.400000 1.630000\n"     // kind, position, scale
      "0\n0 0\n4294967295\n"      // element: kind, width height, tint
      "0.02\n32\n2\n0.4\n";       // variability, rays, ray width, brightness
  // Only this prefix is compared; the rest of the record is not pinned down here.
  EXPECT_EQ(RecordOf(*s).substr(0, expected.size()), expected);
}

// Version 1 holds only the two colours and the width, so blendAlpha keeps its default 1 and
// returnShape its default 0; writing always gives version 3 with all five fields.
TEST(SettingsRecords, BlurVersion1ReadsWithDefaultsAndWritesVersion3) {
  bool ok = false;
  auto blur = ReadRecord<CBlurSettings>("1\n1\n2\n7\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(blur->objectColor, 1u);
  EXPECT_EQ(blur->fadeColor, 2u);
  EXPECT_EQ(blur->width, 7);
  EXPECT_EQ(blur->blendAlpha, 1);
  EXPECT_EQ(blur->returnShape, 0);
  EXPECT_EQ(RecordOf(*blur), "3\n1\n2\n7\n1\n0\n");
  // Version 2 carries blendAlpha but not returnShape.
  auto blur2 = ReadRecord<CBlurSettings>("2\n1\n2\n7\n0\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(blur2->blendAlpha, 0);
  EXPECT_EQ(blur2->returnShape, 0);
}

TEST(SettingsRecords, ShadowOlderVersionsKeepDefaultsOfMissingFields) {
  bool ok = false;
  // Version 1 stops after the width, so blendAlpha 1, extra 3 and both 0.5 floats keep their
  // defaults, while version is raised to the current 4.
  auto v1 = ReadRecord<CShadowSettings>("1\n9\n8\n12\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(v1->width, 12);
  EXPECT_EQ(v1->blendAlpha, 1);
  EXPECT_EQ(v1->extra, 3);
  EXPECT_EQ(v1->softness, 0.5f);
  EXPECT_EQ(v1->falloff, 0.5f);
  EXPECT_EQ(v1->version, 4);
  // Version 3 adds blendAlpha and extra but still lacks softness and falloff.
  auto v3 = ReadRecord<CShadowSettings>("3\n9\n8\n12\n0\n7\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(v3->blendAlpha, 0);
  EXPECT_EQ(v3->extra, 7);
  EXPECT_EQ(v3->softness, 0.5f);
}

TEST(SettingsRecords, BevelVersion1ReadsOption3As3) {
  bool ok = false;
  // A version 1 record ends at applyType, so option3 keeps its default 3; the object is written
  // back as version 2.
  auto bevel = ReadRecord<CBevelSettings>(
      "1\n1\n0 0 1\n2.5\n3.5\n6\n255\n2\n1\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(bevel->option1, 1);
  EXPECT_EQ(bevel->lightVector.z, 1.0f);
  EXPECT_EQ(bevel->size, 6.0f);
  EXPECT_EQ(bevel->applyType, 1);
  EXPECT_EQ(bevel->option3, 3);
  EXPECT_EQ(RecordOf(*bevel).substr(0, 2), "2\n");
}

TEST(SettingsRecords, NewerVersionsAreReadAsFarAsKnownAndWrittenAsCurrent) {
  bool ok = false;
  // Version 5 is newer than any this class writes: the fields it knows are read, and the record is
  // written back as version 1 with floats in %f form.
  auto noise = ReadRecord<CNoiseSettings>("5\n7\n0.25\n2\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(noise->color, 7u);
  EXPECT_EQ(noise->applyType, 2);
  EXPECT_EQ(RecordOf(*noise), "1\n7\n0.250000\n2\n");
}

TEST(SettingsRecords, OlderTagLensFlareAndExtrudeRecordsKeepDefaults) {
  bool ok = false;
  // Version 1 has no merge field, so merge keeps 1 and version is raised to 2.
  auto tag = ReadRecord<CTagSettings>("1\n4\nshapes\n-1\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(tag->layer, 4);
  EXPECT_STREQ(tag->name, "shapes");
  EXPECT_EQ(tag->merge, 1);
  EXPECT_EQ(tag->version, 2);

  auto flare = ReadRecord<CLensFlareSettings>("1\n1.5\n0\n1\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(flare->count, 0);
  EXPECT_EQ(flare->referenceSize, 128);
  EXPECT_EQ(flare->applyType, 1);

  // Version 1 lacks the extrude background colour, which stays opaque white while the fields after
  // it shift into place.
  auto extrude = ReadRecord<CExtrudeSettings>(
      "1\n1 0\n20\n5\n6\n3\n" + kIdentityMatrix + kIdentityMatrix, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(extrude->frontColor, 5u);
  EXPECT_EQ(extrude->extrudeBackground, 0xFFFFFFFFu);
  EXPECT_EQ(extrude->sideColor, 6u);
  EXPECT_EQ(extrude->extrudeFlag, 3);
}

// The matrices must survive the text round trip exactly enough for IsEqual, including translation
// and rotation.
TEST(SettingsRecords, ExtrudeRecordCarriesTheCameraMatrices) {
  CExtrudeSettings s;
  CMatrix3D obj = CMatrix3D::MakeIdentity();
  obj.RotateX(0.5f);
  obj.Translate(RPoint3(1, 2, 3));
  CMatrix3D view = CMatrix3D::MakeIdentity();
  view.RotateY(-0.25f);
  s.GetView3D()->SetObjMatrix(obj);
  s.GetView3D()->SetViewMatrix(view);
  std::string text = RecordOf(s);
  auto back = ReadRecord<CExtrudeSettings>(text);
  EXPECT_TRUE(back->GetView3D()->GetObjMatrix().IsEqual(obj));
  EXPECT_TRUE(back->GetView3D()->GetViewMatrix().IsEqual(view));
  // The derived object-to-view matrix follows the matrices read.
  EXPECT_TRUE(back->GetView3D()->GetObjToViewMatrix().IsEqual(obj * view));
}

TEST(SettingsRecords, NamesAreWrittenAsOneTokenAndReadBack) {
  CTagSettings tag;
  tag.name[0] = '\0';
  // An empty name is written as the class's default name, tag "default" and branch "branch", so
  // the token is never empty.
  EXPECT_EQ(RecordOf(tag), "2\n0\ndefault\n1\n-1\n");
  CBranchSettings branch;
  branch.name[0] = '\0';
  EXPECT_EQ(RecordOf(branch), "1\nbranch\n");
  std::strcpy(branch.name, "two words");
  // Spaces become underscores so the name stays one token for the reader.
  EXPECT_EQ(RecordOf(branch), "1\ntwo_words\n");

  // A name longer than the field is cut to 255 bytes; the record still reads.
  std::string longName(300, 'n');
  bool ok = false;
  // The 300-byte name is cut to 255 bytes, and the fields after it (merge 0, then -1) still read
  // in order.
  auto read = ReadRecord<CTagSettings>("2\n1\n" + longName + "\n0\n-1\n", &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::string(read->name), longName.substr(0, 255));
  EXPECT_EQ(read->merge, 0);
}

TEST(SettingsRecords, NonDefaultValuesSurviveARoundTrip) {
  CContourGradientSettings gradient;
  // 64 stops is the most a ramp accepts; 65 is rejected in the damaged-record test.
  gradient.count = 64;
  for (int i = 0; i < 64; ++i) {
    gradient.colors[i] = 0xFF000000u + static_cast<std::uint32_t>(i);
    gradient.positions[i] = static_cast<float>(i) / 63.0f;
  }
  auto g = ReadRecord<CContourGradientSettings>(RecordOf(gradient));
  ASSERT_EQ(g->count, 64);
  EXPECT_EQ(g->colors[63], 0xFF00003Fu);
  EXPECT_NEAR(g->positions[10], 10.0f / 63.0f, 1e-6f);

  CStarSettings star;
  star.density = 0.25f;
  star.starSpare = -4;
  star.starWeight = 0.75f;
  star.rayLength = 9;
  auto st = ReadRecord<CStarSettings>(RecordOf(star));
  EXPECT_EQ(st->rayLength, 9);
  EXPECT_EQ(st->starWeight, 0.75f);
  EXPECT_EQ(st->starSpare, -4);

  COffsetSettings offset;
  offset.distance = -2.5f;
  EXPECT_EQ(ReadRecord<COffsetSettings>(RecordOf(offset))->distance, -2.5f);
}

TEST(SettingsRecords, DamagedRecordsAreRejected) {
  struct Case {
    int typeId;
    std::string text;
  };
  // Each of these must make Read return false, whether from a count beyond its limit, a stop or
  // field missing, a token that is not a number, or a record that ends early.
  const Case cases[] = {
      {kContourGradientEffect, "1\n65\n"},           // ramp beyond 64 stops
      {kContourGradientEffect, "1\n-1\n"},           // negative stop count
      {kMarbleEffect, "1\n0.8\n0.5\n0.5\n2\n0.0, 1\n"},  // stop missing
      {kContourGradientEffect, "1\n1\n0.5 7\n"},     // stop without its comma
      {kLensFlareEffect, "2\n1\n33\n2\n128\n"},      // more than 32 elements
      {kLensFlareEffect, "2\n1\n1\n2\n128\n0 0.4 1\n0\n0 0\n1\n0.02\n65\n2\n0.4\n"},  // 65 rays
      {kLensFlareEffect, "2\n1\n1\n2\n128\n1 0.4 1\n2\n0 0\n1\n0\n1\n"},  // kind differs
      {kNoiseEffect, "1\nyellow\n0.5\n0\n"},         // not a number
      {kNoiseEffect, "1\n4278255615\n"},             // cut short
      {kOffsetEffect, ""},
      {kTagEffect, "2\n0\n"},                        // no name
      {kTagEffect, "2\n0\nname\n1\n2\n1\n"},         // effect list without terminator
  };
  for (const Case& c : cases) {
    SettingsPtr s(NewEffectSettings(c.typeId));
    bool ok = ReadText(c.text, [&](std::FILE* f) { return s->Read(f); });
    EXPECT_FALSE(ok) << EffectName(c.typeId) << ": " << c.text;
  }
}

}  // namespace
