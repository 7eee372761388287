/*
 * Checks the JSON form of a look: that a look written to JSON and read back is the same look, that
 * a list alone carries no background, that broken JSON is refused with a one-line error naming
 * where it failed, and that the example looks agree with their JSON files. Looks are compared
 * through their effect-list text, so any field that changes shows up as a difference in text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/look_input.h"
#include "effects/background_settings.h"
#include "effects/bevel_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_list.h"
#include "effects/tag_settings.h"
#include "io/look_json.h"

namespace {

// The effect-list text of a list, to compare looks field by field.
std::string ListText(const CEffectSettings* list) {
  // Written to a temporary file and read back, so two lists compare field by field as text.
  std::FILE* f = std::tmpfile();
  WriteEffectList(f, list);
  std::rewind(f);
  std::string text;
  for (int c = std::getc(f); c != EOF; c = std::getc(f)) text.push_back(char(c));
  std::fclose(f);
  return text;
}

// A list of every kind of effect a list can hold, with a branch holding a
// child and a tag holding an effect list.
CEffectSettings* EveryEffect() {
  CEffectSettings* head = nullptr;
  // link points at the field the next effect goes into, so effects join the list in ID order.
  CEffectSettings** link = &head;
  for (int id = 0; id < kEffectTypeCount; ++id) {
    // Skipped because a list may not hold a background; the JSON reader refuses one as an effect
    // below.
    if (id == kBackgroundEffect) continue;
    *link = NewEffectSettings(id);
    link = &(*link)->next;
  }
  // The branch and the tag get nested lists so the round trip covers nesting.
  for (CEffectSettings* s = head; s; s = s->next) {
    if (s->GetTypeID() == kBranchEffect)
      static_cast<CBranchSettings*>(s)->children = NewEffectSettings(kStarEffect);
    if (s->GetTypeID() == kTagEffect)
      static_cast<CTagSettings*>(s)->effects = NewEffectSettings(kOutlineEffect);
    if (s->GetTypeID() == kBevelEffect) static_cast<CBevelSettings*>(s)->size = 0.1f;  // not exact in %f
  }
  return head;
}

TEST(LookJson, EveryEffectRoundTripsWithoutLoss) {
  CEffectSettings* list = EveryEffect();
  CBackgroundSettings background;
  background.kind = 2;
  background.color = 0x80402010u;
  background.boundaryWidth = 3;
  background.boundaryHeight = 4;
  background.effects = NewEffectSettings(kBlurEffect);
  // deleteOriginal 1 checks that the flag travels too.
  const std::string json = LookToJson(list, &background, 1);

  LoadedLook look;
  std::string error;
  ASSERT_TRUE(LookFromJson(json, &look, &error)) << error;
  // JSON -> look -> JSON is the same text, and the look is the same look.
  EXPECT_EQ(LookToJson(look.list, look.background, look.deleteOriginal), json);
  EXPECT_EQ(ListText(look.list), ListText(list));
  ASSERT_NE(look.background, nullptr);
  EXPECT_EQ(look.background->kind, 2);
  EXPECT_EQ(look.background->color, 0x80402010u);
  EXPECT_EQ(look.background->boundaryHeight, 4);
  EXPECT_EQ(ListText(look.background->effects), ListText(background.effects));
  EXPECT_EQ(look.deleteOriginal, 1);
  // Floats keep every bit, beyond the six decimals of the text format.
  for (CEffectSettings* s = look.list; s; s = s->next) {
    if (s->GetTypeID() == kBevelEffect) {
      EXPECT_EQ(static_cast<CBevelSettings*>(s)->size, 0.1f);
    }
  }
  DeleteEffectList(&list);
}

TEST(LookJson, AListAloneHasNoBackground) {
  CEffectSettings* list = NewEffectSettings(kBlurEffect);
  const std::string json = LookToJson(list, nullptr, 0);
  // With no background given the key is left out entirely, and reading yields a null background.
  EXPECT_EQ(json.find("background"), std::string::npos);
  LoadedLook look;
  std::string error;
  ASSERT_TRUE(LookFromJson(json, &look, &error)) << error;
  EXPECT_EQ(look.background, nullptr);
  DeleteEffectList(&list);
  // Blanks before the brace are skipped; effect-list text starting with digits is not taken as
  // JSON.
  EXPECT_TRUE(LooksLikeJson(" \n{"));
  EXPECT_FALSE(LooksLikeJson("4\n3\n"));
}

struct BadJson {
  std::string text;
  const char* mentions;
};

std::string Deep(int levels) {
  // Each level adds a branch object and its children array, so Deep(40) nests 2 + 80 = 82 levels
  // against the limit of 64.
  std::string s = "{\"effects\": [";
  for (int i = 0; i < levels; ++i) s += "{\"effect\": \"branch\", \"children\": [";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

TEST(LookJson, RefusesBrokenLooksNamingThePlace) {
  // {"effects": [ is 13 characters, so column 14 is just past its end. Other errors give the path
  // through the look, such as effects[0].children[0] or background.effects[0].effect, then the
  // reason, and ranges come with their bounds, as in 0..1000.
  const BadJson cases[] = {
      {"{\"effects\": [", "at line 1, column 14"},
      {"{\"effects\": [{\"effect\": \"blur\", \"width\": 1e400}]}", "a number too large"},
      {"{\"effects\": [{\"effect\": \"blur\",\n \"width\": }]}", "line 2"},
      {"[]", "expected an object"},
      {"{}", "missing \"effects\""},
      {"{\"effects\": [], \"colour\": 1}", "unknown field 'colour'"},
      {"{\"effects\": [{\"effect\": \"sparkle\"}]}", "effects[0].effect: unknown effect 'sparkle'"},
      {"{\"effects\": [{\"width\": 3}]}", "effects[0]: missing \"effect\""},
      {"{\"effects\": [{\"effect\": \"blur\", \"widht\": 3}]}", "unknown field 'widht' of blur"},
      {"{\"effects\": [{\"effect\": \"blur\", \"width\": \"3\"}]}", "effects[0].width: expected a whole number"},
      {"{\"effects\": [{\"effect\": \"blur\", \"width\": 3.5}]}", "effects[0].width: expected a whole number"},
      {"{\"effects\": [{\"effect\": \"blur\", \"width\": 5000}]}", "width 5000 is out of range"},
      {"{\"effects\": [{\"effect\": \"star\", \"starSize\": 1e12}]}", "star starSize 1e+12 is out of range 0..1000"},
      {"{\"effects\": [{\"effect\": \"extrude\", \"shininess\": 3}]}", "unknown field 'shininess' of extrude"},
      {"{\"effects\": [{\"effect\": \"background\"}]}", "unknown effect 'background'"},
      {"{\"effects\": [], \"background\": {\"boundaryHeight\": 20000}}", "boundaryHeight 20000 is out of range 0..10000"},
      {"{\"effects\": [{\"effect\": \"blur\", \"objectColor\": \"red\"}]}", "effects[0].objectColor: expected a colour"},
      {"{\"effects\": [{\"effect\": \"highlight\", \"lightPosition\": [1]}]}", "effects[0].lightPosition: expected an array of 2"},
      {"{\"effects\": [{\"effect\": \"marble\", \"ramp\": [{\"position\": 0}]}]}", "effects[0].ramp[0]"},
      {"{\"effects\": [{\"effect\": \"branch\", \"children\": [{\"effect\": \"blur\", \"width\": -1}]}]}",
       "effects[0].children[0]"},
      {"{\"effects\": [{\"effect\": \"branch\", \"name\": \"two words\"}]}", "one word"},
      {"{\"effects\": [{\"effect\": \"offset\", \"distance\": 1e300}]}", "float range"},
      {"{\"effects\": [], \"background\": {\"kind\": 7}}", "background: background kind 7"},
      {"{\"effects\": [], \"background\": {\"effects\": [{\"effect\": \"nope\"}]}}", "background.effects[0].effect"},
      {"{\"effects\": [], \"deleteOriginal\": 2}", "deleteOriginal: expected 0 or 1"},
      {Deep(40), "nested more than 64"},
      {std::string(100, '[') + std::string(100, ']'), "nested more than 64"},
  };
  for (const BadJson& c : cases) {
    LoadedLook look;
    std::string error;
    EXPECT_FALSE(LookFromJson(c.text, &look, &error)) << c.text;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << " -> " << error;
    // The error must fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

std::string Slurp(const std::string& path) {
  // Reads a whole file into a string.
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every example look ships with its JSON beside it, and the two agree.
TEST(LookJson, ExampleLooksMatchTheirJson) {
  const char* looks[] = {"chrome", "highlight_over_fill", "bevel_over_blur", "sky",
                         "ink_ring", "neon", "soft_shadow", "sticker", "lens_flare",
                         "flare_sky"};
  for (const char* name : looks) {
    const std::string base = std::string(QF_SOURCE_DIR) + "/examples/looks/" + name;
    LoadedLook look;
    std::string error;
    // Each .look file, read as a list and written with no background and deleteOriginal 0, must
    // match its .json file exactly.
    ASSERT_TRUE(ReadLookFile(base + ".look", &look, &error)) << error;
    EXPECT_EQ(LookToJson(look.list, nullptr, 0), Slurp(base + ".json")) << name;
  }
  const std::string preset = std::string(QF_SOURCE_DIR) + "/examples/looks/night_sky";
  LoadedLook look;
  std::string error;
  // The preset also carries its background and delete flag into the JSON.
  ASSERT_TRUE(ReadCompositeFile(preset + ".preset", &look, &error)) << error;
  EXPECT_EQ(LookToJson(look.list, look.background, look.deleteOriginal), Slurp(preset + ".json"));
}

}  // namespace
