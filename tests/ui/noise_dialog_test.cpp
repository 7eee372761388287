// The Noise dialogs on the host application, answered by dialog scripts: the
// command's dialog 107 ("Noise Fill") and the composite editor's dialog 115
// ("Grain Fill"), each storing only the fields it shows.
#include "ui/noise_dialog.h"

#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/noise_settings.h"

namespace {

// Builds the baseline that every case starts from and compares against. applyType starts as
// ApplyToComposite, so a composite case left untouched shows that the dialog keeps it.
// deleteOriginal starts at 0, so a click on the check box shows up as 1.
CNoiseSettings StartingNoise() {
  CNoiseSettings s;
  s.color = 0xFF0000FFu;  // opaque red
  s.amount = 0.5f;
  s.backgroundColor = 0xFF00FF00u;  // opaque green
  s.applyType = ApplyToComposite;
  s.deleteOriginal = 0;
  return s;
}

// Compares only the five fields that StartingNoise sets, so any other field of CNoiseSettings goes
// unchecked here.
void ExpectSameNoise(const CNoiseSettings& got, const CNoiseSettings& want, const char* what) {
  EXPECT_EQ(got.color, want.color) << what;
  EXPECT_FLOAT_EQ(got.amount, want.amount) << what;
  EXPECT_EQ(got.backgroundColor, want.backgroundColor) << what;
  EXPECT_EQ(got.applyType, want.applyType) << what;
  EXPECT_EQ(got.deleteOriginal, want.deleteOriginal) << what;
}

// A script entry has to name the dialog that actually opens. If a mode mapped to the wrong name,
// the entry would go unanswered and ExpectScriptMet would fail.
const char* NameOf(DialogMode mode) {
  return mode == DialogMode::kCommand ? kNoiseCommandDialogName : kGrainDialogName;
}

class NoiseDialogTest : public DialogScriptTest {
 protected:
  // Builds a click event at the centre of the item's pixel rectangle. The dialog id is passed
  // because the command's dialog and the composite editor's dialog each lay out their own
  // swatches.
  std::string ClickSwatch(std::int32_t dialogId, std::int32_t itemId) const {
    return ClickAtPoint(CentreOf(ItemPixels(dialogId, itemId)));
  }
};

// Each case runs one dialog from StartingNoise and applies its change to a fresh copy. It then
// expects the result to match that copy field by field, so a field the dialog does not show has to
// come back exactly as it went in.
TEST_F(NoiseDialogTest, OkStoresExactlyTheFieldsItsDialogShows) {
  struct Case {
    const char* what;
    DialogMode mode;
    std::string events;
    bool picksColour;  // the events open the colour chooser, which picks #102030
    // Applies to the expected settings the one change the events should cause. For example, the
    // slider set to 250 expects an amount of 0.25, which is the slider value divided by 1000.
    void (*change)(CNoiseSettings*);
  } cases[] = {
      {"command, untouched", DialogMode::kCommand, "", false, [](CNoiseSettings*) {}},
      {"command, amount slider at 250", DialogMode::kCommand,
       R"({"type": "set", "item": 1010, "value": 250})", false,
       [](CNoiseSettings* s) { s->amount = 0.25f; }},
      {"command, delete originals", DialogMode::kCommand, R"({"type": "click", "item": 1016})",
       false, [](CNoiseSettings* s) { s->deleteOriginal = 1; }},
      {"command, colour", DialogMode::kCommand,
       ClickSwatch(kNoiseCommandDialogId, kNoiseColourItem), true,
       [](CNoiseSettings* s) { s->color = 0xFF302010u; }},
      {"command, background colour", DialogMode::kCommand,
       ClickSwatch(kNoiseCommandDialogId, kNoiseBackgroundColourItem), true,
       [](CNoiseSettings* s) { s->backgroundColor = 0xFF302010u; }},
      {"composite, untouched keeps apply type 2", DialogMode::kComposite, "", false,
       [](CNoiseSettings*) {}},
      {"composite, use local color", DialogMode::kComposite, R"({"type": "click", "item": 1046})",
       false, [](CNoiseSettings* s) { s->applyType = ApplyNone; }},
      {"composite, apply to previous effect", DialogMode::kComposite,
       R"({"type": "click", "item": 1045})", false,
       [](CNoiseSettings* s) { s->applyType = ApplyToPrevious; }},
      {"composite, amount slider at 800", DialogMode::kComposite,
       R"({"type": "set", "item": 1043, "value": 800})", false,
       [](CNoiseSettings* s) { s->amount = 0.8f; }},
      {"composite, colour", DialogMode::kComposite, ClickSwatch(kGrainDialogId, kGrainColourItem),
       true, [](CNoiseSettings* s) { s->color = 0xFF302010u; }},
  };
  for (const Case& c : cases) {
    std::string script = R"([{"dialog": ")" + std::string(NameOf(c.mode)) + R"(", "events": [)" +
                         c.events + R"(], "end": "OK"})";
    // The chooser's answer is added after the dialog's own entry, and only for the cases whose
    // events open the chooser. The chosen #102030 is expected back in the settings as 0xFF302010u.
    if (c.picksColour) script += ", " + ChooserAnswer("#102030");
    Answer(script + "]");
    CNoiseSettings s = StartingNoise();
    EXPECT_TRUE(RunNoiseDialog(plugin, &s, c.mode)) << c.what;
    // Checks that every scripted entry, including the chooser's when there is one, was used.
    ExpectScriptMet();
    CNoiseSettings want = StartingNoise();
    c.change(&want);
    ExpectSameNoise(s, want, c.what);
  }
}

// Each script ends with Cancel, so only the state the items open in is checked. RunNoiseDialog is
// therefore expected to return false.
TEST_F(NoiseDialogTest, ItemsOpenWithTheSettings) {
  struct Case {
    DialogMode mode;
    std::int32_t applyType;
    std::int32_t deleteOriginal;
    // Lists the expected opening states of items: the amount slider shows 0.5 as 500, and the
    // composite's two apply radios show ApplyNone and ApplyToPrevious as separate buttons. With
    // ApplyToComposite, both radios are off.
    const char* expect;
  } cases[] = {
      {DialogMode::kCommand, ApplyNone, 1,
       R"({"item": 1010, "value": 500}, {"item": 1016, "boolean": true})"},
      {DialogMode::kCommand, ApplyNone, 0,
       R"({"item": 1010, "value": 500}, {"item": 1016, "boolean": false})"},
      {DialogMode::kComposite, ApplyNone, 0,
       R"({"item": 1043, "value": 500}, {"item": 1046, "boolean": true},
          {"item": 1045, "boolean": false})"},
      {DialogMode::kComposite, ApplyToPrevious, 0,
       R"({"item": 1046, "boolean": false}, {"item": 1045, "boolean": true})"},
      {DialogMode::kComposite, ApplyToComposite, 0,
       R"({"item": 1046, "boolean": false}, {"item": 1045, "boolean": false})"},
  };
  for (const Case& c : cases) {
    Answer(R"([{"dialog": ")" + std::string(NameOf(c.mode)) + R"(", "expect": [)" + c.expect +
           R"(], "end": "Cancel"}])");
    CNoiseSettings s = StartingNoise();
    s.applyType = c.applyType;
    s.deleteOriginal = c.deleteOriginal;
    EXPECT_FALSE(RunNoiseDialog(plugin, &s, c.mode));
    ExpectScriptMet();
  }
}

TEST_F(NoiseDialogTest, AnAmountOutsideTheSliderIsClampedToItsEnds) {
  struct Case {
    float amount;
    float shown;
    float stored;
  } cases[] = {{1.5f, 1000.0f, 1.0f}, {-0.2f, 0.0f, 0.0f}, {0.125f, 125.0f, 0.125f}};
  for (const Case& c : cases) {
    // shown is a float, so std::to_string writes the expected value with decimals, for example
    // 1000.000000.
    Answer(R"([{"dialog": "Noise Fill", "expect": [{"item": 1010, "value": )" +
           std::to_string(c.shown) + R"(}]}])");
    CNoiseSettings s = StartingNoise();
    s.amount = c.amount;
    EXPECT_TRUE(RunNoiseDialog(plugin, &s, DialogMode::kCommand));
    ExpectScriptMet();
    EXPECT_FLOAT_EQ(s.amount, c.stored) << c.amount;
  }
}

// The first opening makes edits and then cancels. The second opening must show the starting values
// again, amount 500 and the control unchecked, and an untouched OK must store StartingNoise
// unchanged.
TEST_F(NoiseDialogTest, CancelLeavesTheCallerAndTheNextOpeningUnchanged) {
  for (DialogMode mode : {DialogMode::kCommand, DialogMode::kComposite}) {
    const bool command = mode == DialogMode::kCommand;
    const std::string name = NameOf(mode);
    const std::string edits = command ? R"({"type": "set", "item": 1010, "value": 100},
                                           {"type": "click", "item": 1016})"
                                      : R"({"type": "set", "item": 1043, "value": 100},
                                           {"type": "click", "item": 1045})";
    const std::string expect = command ? R"({"item": 1010, "value": 500},
                                            {"item": 1016, "boolean": false})"
                                       : R"({"item": 1043, "value": 500},
                                            {"item": 1045, "boolean": false})";
    // Both entries for the same dialog go into one script: the cancelled one first, then the one
    // that checks and confirms.
    Answer(R"([{"dialog": ")" + name + R"(", "events": [)" + edits + R"(], "end": "Cancel"},
               {"dialog": ")" +
           name + R"(", "expect": [)" + expect + R"(], "end": "OK"}])");
    CNoiseSettings s = StartingNoise();
    EXPECT_FALSE(RunNoiseDialog(plugin, &s, mode)) << name;
    // Checked right after the cancelled run, before the second run can overwrite s.
    ExpectSameNoise(s, StartingNoise(), name.c_str());
    EXPECT_TRUE(RunNoiseDialog(plugin, &s, mode)) << name;
    ExpectScriptMet();
    ExpectSameNoise(s, StartingNoise(), name.c_str());
  }
}

// The command and the composite editor are each expected to open their own named dialog exactly
// once.
TEST_F(NoiseDialogTest, TheCommandAndTheCompositeEditorOpenTheirOwnDialogs) {
  Answer(R"([{"dialog": "Noise Fill"}, {"dialog": "Grain Fill"}])");
  CNoiseSettings s = StartingNoise();
  EXPECT_TRUE(RunNoiseDialog(plugin, &s, DialogMode::kCommand));
  EXPECT_TRUE(RunNoiseDialog(plugin, &s, DialogMode::kComposite));
  ExpectScriptMet();
  EXPECT_EQ(front->Opens(kNoiseCommandDialogName), 1);
  EXPECT_EQ(front->Opens(kGrainDialogName), 1);
  // Each dialog has its own items: the command's background swatch and
  // check box, the composite's apply radios.
  EXPECT_EQ(front->LastOpened(kNoiseCommandDialogName).items.count(kNoiseDeleteOriginalsItem), 1u);
  // The items of each opening are checked by count. The command's check box must appear only in
  // "Noise Fill", and the apply radio only in "Grain Fill".
  EXPECT_EQ(front->LastOpened(kNoiseCommandDialogName).items.count(kGrainPreviousItem), 0u);
  EXPECT_EQ(front->LastOpened(kGrainDialogName).items.count(kGrainPreviousItem), 1u);
  EXPECT_EQ(front->LastOpened(kGrainDialogName).items.count(kNoiseDeleteOriginalsItem), 0u);
}

}  // namespace
