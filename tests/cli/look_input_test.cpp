/*
 * Checks reading looks from files and building a one-effect look from named fields. Effect-list
 * files hold records followed by -1; a broken file is refused with a one-line error, while a
 * stored value out of range is brought to the nearest end of its range. Field values given by name
 * are instead refused when out of range, with the error naming the range or quoting the rejected
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "cli/look_input.h"
#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/effect_list.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_settings.h"
#include "temp_file.h"

namespace {

// A blur record (version 3): object colour red, fade white, then width,
// blendAlpha, returnShape.
std::string BlurRecord(const std::string& width) {
  return "4\n3\n4278190335\n4294967295\n" + width + "\n1\n0\n";
}

TEST(LookFile, ReadsAListEndingWithItsTerminator) {
  std::string error;
  // The list ends with -1 after one record, so that record has no next.
  CEffectSettings* look = ReadLookFile(WriteTempFile("ok.look", BlurRecord("7") + "-1\n"), &error);
  ASSERT_NE(look, nullptr) << error;
  ASSERT_EQ(look->GetTypeID(), kBlurEffect);
  EXPECT_EQ(static_cast<CBlurSettings*>(look)->width, 7);
  EXPECT_EQ(look->next, nullptr);
  DeleteEffectList(&look);
}

struct BadLook {
  const char* name;
  std::string text;
  const char* mentions;
};

TEST(LookFile, RefusesBrokenLooksWithOneLine) {
  // A background record is refused inside a list, and anything after the closing -1 breaks the
  // whole file.
  const BadLook cases[] = {
      {"empty", "", "not a valid look"},
      {"no_effect", "-1\n", "no effect"},
      {"cut_record", "4\n3\n4278190335\n", "not a valid look"},
      {"no_terminator", BlurRecord("7"), "not a valid look"},
      {"unknown_id_last", BlurRecord("7") + "99\n", "not a valid look"},
      {"unknown_id_inside", BlurRecord("7") + "99\n-1\n", "not a valid look"},
      {"background_id", "14\n-1\n", "not a valid look"},
      {"junk_after", BlurRecord("7") + "-1\nhello\n", "not a valid look"},
      {"text", "a blur please\n", "not a valid look"},
  };
  for (const BadLook& c : cases) {
    std::string error;
    CEffectSettings* look = ReadLookFile(WriteTempFile(std::string(c.name) + ".look", c.text), &error);
    EXPECT_EQ(look, nullptr) << c.name;
    DeleteEffectList(&look);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.name << ": " << error;
    // The error must fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
  }
}

// Stored looks keep loading whatever values they hold: each value out of
// its range comes back as the nearest end of the range, in effect-list files
// and composite presets alike (their backgrounds and nested lists included).
TEST(LookFile, ValuesOutOfRangeInStoredLooksAreBroughtIntoRange) {
  const std::string star = "13\n1\n7\n1e12\n6\n-40\n0.5\n4294967295\n";
  const std::string tagOfStar = "10\n2\n0\nsky\n1\n" + star + "-1\n";
  {
    std::string error;
    CEffectSettings* look = ReadLookFile(
        WriteTempFile("ranges.look", BlurRecord("5000") + BlurRecord("-3") + tagOfStar + "-1\n"),
        &error);
    ASSERT_NE(look, nullptr) << error;
    // 5000 comes back as 500 and -3 as 0, the two ends of the blur width's range.
    EXPECT_EQ(static_cast<CBlurSettings*>(look)->width, 500);
    ASSERT_NE(look->next, nullptr);
    EXPECT_EQ(static_cast<CBlurSettings*>(look->next)->width, 0);
    ASSERT_NE(look->next->next, nullptr);
    // The third record is a tag whose own list holds the star, so clamping reaches nested lists.
    auto* stars = static_cast<CStarSettings*>(static_cast<CTagSettings*>(look->next->next)->effects);
    ASSERT_NE(stars, nullptr);
    EXPECT_FLOAT_EQ(stars->density, 1);
    EXPECT_FLOAT_EQ(stars->starSize, 1000);
    EXPECT_EQ(stars->rayLength, 0);
    EXPECT_FLOAT_EQ(stars->starWeight, 0.5f) << "a value in range is kept";
    DeleteEffectList(&look);
  }
  // A composite preset: background kind 9, margins -7 and 2e9, its own look
  // a star, then the preset's look a star.
  const std::string preset = "2\n0\n1\n9\n4294967295\n-7\n2000000000\n" + star + "-1\n" + star + "-1\n";
  LoadedLook look;
  std::string error;
  ASSERT_TRUE(ReadCompositeFile(WriteTempFile("ranges.preset", preset), &look, &error)) << error;
  ASSERT_NE(look.background, nullptr);
  // Kind 9 comes back as 2, margin -7 as 0 and 2e9 as 10000.
  EXPECT_EQ(look.background->kind, 2);
  EXPECT_EQ(look.background->boundaryWidth, 0);
  EXPECT_EQ(look.background->boundaryHeight, 10000);
  // The background's own list and the preset's list each hold a star clamped the same way.
  for (CEffectSettings* s : {look.background->effects, look.list}) {
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(static_cast<CStarSettings*>(s)->starSize, 1000);
  }
}

TEST(LookFile, MissingFileNamesThePath) {
  std::string error;
  std::string path = testing::TempDir() + "quillfire_cli_no_such.look";
  EXPECT_EQ(ReadLookFile(path, &error), nullptr);
  // The error names the path that could not be read.
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(OneEffectLook, SetsFieldsOfEveryKind) {
  std::string error;
  CEffectSettings* look = BuildOneEffectLook(
      "shadow", {{"width", "9"}, {"softness", "0.25"}, {"objectColor", "#10203040"}}, &error);
  ASSERT_NE(look, nullptr) << error;
  ASSERT_EQ(look->GetTypeID(), kShadowEffect);
  auto* shadow = static_cast<CShadowSettings*>(look);
  EXPECT_EQ(shadow->width, 9);
  EXPECT_FLOAT_EQ(shadow->softness, 0.25f);
  // #10203040 is stored with its four byte pairs reversed: 0x40302010.
  EXPECT_EQ(shadow->objectColor, 0x40302010u);
  EXPECT_FLOAT_EQ(shadow->falloff, 0.5f);  // untouched fields keep their defaults
  DeleteEffectList(&look);
}

struct BadField {
  const char* effect;
  const char* field;
  const char* value;
  const char* mentions;
};

TEST(OneEffectLook, RefusesUnknownNamesAndBadValues) {
  // Errors quote an unparsable value, such as wide or the fraction 2.5 for a whole-number field,
  // and give the range for a value outside it, such as 0..500.
  const BadField cases[] = {
      {"glow", "width", "3", "unknown effect 'glow'"},
      {"blur", "radius", "3", "unknown field 'radius'"},
      {"blur", "width", "wide", "'wide'"},
      {"blur", "width", "2.5", "'2.5'"},
      {"blur", "width", "501", "0..500"},
      {"outline", "width", "501", "0..500"},
      {"offset", "distance", "-501", "-500..500"},
      {"blur", "blendAlpha", "2", "0..1"},
      {"outline", "placement", "3", "0..2"},
      {"shadow", "softness", "1.5", "0..1"},
      {"offset", "distance", "nan", "'nan'"},
      {"blur", "objectColor", "blue", "colour"},
  };
  for (const BadField& c : cases) {
    std::string error;
    CEffectSettings* look = BuildOneEffectLook(c.effect, {{c.field, c.value}}, &error);
    EXPECT_EQ(look, nullptr) << c.effect << " " << c.field;
    // The list is freed even when a case wrongly succeeds.
    DeleteEffectList(&look);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

// An effect whose rendering does not exist.
class CUnfinishedEffect : public CEffectSettings {
 public:
  // An ID whose effect cannot render, so CheckLookRenders has one to name.
  int GetTypeID() const override { return kMarbleEffect; }
  CEffectSettings* Copy() const override { return nullptr; }
};

TEST(LookRenders, NamesTheFirstEffectThatCannotRender) {
  CUnfinishedEffect unfinished;
  std::string error;
  // The error names the effect, here as Marble.
  EXPECT_FALSE(CheckLookRenders(&unfinished, &error));
  EXPECT_NE(error.find("Marble"), std::string::npos) << error;
}

}  // namespace
