// The Drop Shadow dialog on the host application, answered by dialog
// scripts: colour, "%d" width and softness slider; OK sets blendAlpha to 1
// and keeps the fields the dialog does not show.
#include "ui/shadow_dialog.h"

#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/shadow_settings.h"

namespace {

// Every field gets a distinct non-default value, so any field the dialog drops, zeroes or mixes up
// shows in ExpectSameShadow. blendAlpha starts at 0 so that OK's setting it to 1 is visible.
CShadowSettings StartingShadow() {
  CShadowSettings s;
  s.objectColor = 0x80000000u;  // half-transparent black
  s.fadeColor = 0xFF00FF00u;
  s.blendAlpha = 0;
  s.width = 5;
  s.softness = 0.5f;
  s.falloff = 0.25f;
  s.extra = 7;
  return s;
}

// Compares field by field, floats with EXPECT_FLOAT_EQ, and tags each failure with the case name.
void ExpectSameShadow(const CShadowSettings& got, const CShadowSettings& want, const char* what) {
  EXPECT_EQ(got.objectColor, want.objectColor) << what;
  EXPECT_EQ(got.fadeColor, want.fadeColor) << what;
  EXPECT_EQ(got.blendAlpha, want.blendAlpha) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_FLOAT_EQ(got.softness, want.softness) << what;
  EXPECT_FLOAT_EQ(got.falloff, want.falloff) << what;
  EXPECT_EQ(got.extra, want.extra) << what;
}

using ShadowDialogTest = DialogScriptTest;

TEST_F(ShadowDialogTest, OkStoresTheMappedFieldsAndBlendsAlpha) {
  struct Case {
    const char* what;
    std::string events;
    bool picksColour;  // the events open the colour chooser, which picks #102030
    // change applies to a fresh StartingShadow the edits the events should cause. Text "x" leaves
    // width at 5, and slider 750 gives softness 0.75 on the thousand scale. The chooser's #102030
    // lands as 0x80302010: the top byte 0x80 of the starting objectColor is kept, and the three
    // colour bytes are stored lowest first.
    void (*change)(CShadowSettings*);
  } cases[] = {
      {"untouched", "", false, [](CShadowSettings*) {}},
      {"width 12", R"({"type": "text", "item": 1103, "text": "12"})", false,
       [](CShadowSettings* s) { s->width = 12; }},
      {"width without a number", R"({"type": "text", "item": 1103, "text": "x"})", false,
       [](CShadowSettings*) {}},
      {"softness slider at 750", R"({"type": "set", "item": 1007, "value": 750})", false,
       [](CShadowSettings* s) { s->softness = 0.75f; }},
      {"shadow colour", ClickAtPoint(CentreOf(ItemPixels(kShadowDialogId, kShadowColourItem))),
       true, [](CShadowSettings* s) { s->objectColor = 0x80302010u; }},
  };
  for (const Case& c : cases) {
    std::string script = R"([{"dialog": "Shadow", "events": [)" + c.events + R"(]})";
    // The colour chooser opens after the Shadow dialog's events, so its answer is a second entry
    // of the script array, after the Shadow entry.
    if (c.picksColour) script += ", " + ChooserAnswer("#102030");
    Answer(script + "]");
    CShadowSettings s = StartingShadow();
    EXPECT_TRUE(RunShadowDialog(plugin, &s)) << c.what;
    ExpectScriptMet();
    CShadowSettings want = StartingShadow();
    c.change(&want);
    // OK sets blendAlpha to 1 in every case, including the untouched one.
    want.blendAlpha = 1;
    ExpectSameShadow(s, want, c.what);
  }
}

TEST_F(ShadowDialogTest, ItOpensWithTheSettingsAndCancelChangesNothing) {
  // The first run types width 40 and moves the slider to 10 before cancelling. The second run only
  // checks the opening values: width "5" and slider 500, which is softness 0.5 times 1000. Those
  // values show the cancelled edits reached neither the settings nor the next opening.
  Answer(R"([{"dialog": "Shadow",
              "events": [{"type": "text", "item": 1103, "text": "40"},
                         {"type": "set", "item": 1007, "value": 10}],
              "end": "Cancel"},
             {"dialog": "Shadow", "expect": [{"item": 1103, "text": "5"}, {"item": 1007, "value": 500}],
              "end": "Cancel"}])");
  CShadowSettings s = StartingShadow();
  EXPECT_FALSE(RunShadowDialog(plugin, &s));
  ExpectSameShadow(s, StartingShadow(), "cancelled");
  EXPECT_FALSE(RunShadowDialog(plugin, &s));
  ExpectScriptMet();
  ExpectSameShadow(s, StartingShadow(), "cancelled again");
  EXPECT_EQ(front->LastOpened("Shadow").items.at(kShadowWidthItem).text, "5");
}

}  // namespace
