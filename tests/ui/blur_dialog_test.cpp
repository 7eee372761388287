// The Blur dialog on the host application, answered by dialog scripts: the
// working values, both modes, swatches, the "%d" width field.
#include <string>

#include "dialog_script_fixture.h"
#include "effects/blur_settings.h"
#include "ui/blur_dialog.h"
#include "ui/colour_swatch.h"

namespace {

// Builds one mouse event for a dialog script from host pixel coordinates; `action` goes in as
// given, and the tests pass "down" or "up".
std::string Mouse(HostPointI p, const char* action) {
  return R"({"type": "mouse", "x": )" + std::to_string(p.x) + R"(, "y": )" + std::to_string(p.y) +
         R"(, "action": ")" + action + R"("})";
}

// A click is a press and a release at the same point. The two events are joined by a bare comma,
// so the result can only be spliced into an enclosing "events" array.
std::string ClickAt(HostPointI p) { return Mouse(p, "down") + ", " + Mouse(p, "up"); }

// Integer midpoint, truncated toward zero: left 10 and right 21 give x 15.
HostPointI Centre(const HostRect& r) { return HostPointI{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// The colour chooser's answer: pick `rgb` ("#rrggbb"), or cancel it.
std::string ColourAnswer(const std::string& rgb, bool ok = true) {
  // Answers the colour chooser by typing `rgb` into its item 3 and then ending it with OK or
  // Cancel.
  return R"({"dialog": "Color", "events": [{"type": "text", "item": 3, "text": ")" + rgb +
         R"("}], "end": ")" + (ok ? "OK" : "Cancel") + R"("})";
}

// The command's settings every test starts from.
CBlurSettings CommandSettings() {
  // Colours keep red in the low byte and the fourth byte in the high one: 0xFF0000FF is red FF,
  // green 00, blue 00, fourth byte FF.
  CBlurSettings s;
  s.objectColor = 0xFF0000FFu;      // opaque red
  s.fadeColor = 0x80FFFFFFu;        // half-transparent white
  s.backgroundColor = 0xFF00FF00u;  // opaque green
  s.width = 10;
  s.blendAlpha = 1;
  s.deleteOriginal = 0;
  return s;
}

// Checks each field with a separate EXPECT_EQ, so one mismatch does not hide the others.
void ExpectSameBlur(const CBlurSettings& got, const CBlurSettings& want) {
  EXPECT_EQ(got.objectColor, want.objectColor);
  EXPECT_EQ(got.fadeColor, want.fadeColor);
  EXPECT_EQ(got.backgroundColor, want.backgroundColor);
  EXPECT_EQ(got.width, want.width);
  EXPECT_EQ(got.blendAlpha, want.blendAlpha);
  EXPECT_EQ(got.deleteOriginal, want.deleteOriginal);
}

class BlurDialogTest : public DialogScriptTest {
 protected:
  // The pixel bounds of a Blur dialog item on the host, used both to aim clicks and to find where
  // a swatch was painted.
  HostRect Swatch(std::int32_t itemId) const { return ItemPixels(kBlurDialogId, itemId); }

  // Every edit the dialog offers in command mode: width 42, "Blend Colors",
  // "Delete original paths", the fade colour picked as #102030.
  std::string EditEverything() const {
    // The click on the fade swatch opens the colour chooser, so any script using these events must
    // follow the Blur answer with a Color answer. With CommandSettings, clicking 1126 takes
    // blendAlpha from 1 to 0 and clicking 1016 takes deleteOriginal from 0 to 1.
    return R"({"type": "text", "item": 1005, "text": "42"}, {"type": "click", "item": 1126},
              {"type": "click", "item": 1016}, )" +
           ClickAt(Centre(Swatch(kBlurFadeColourItem)));
  }
};

TEST_F(BlurDialogTest, OkStoresEveryEditedValue) {
  Answer(R"([{"dialog": "Blur", "events": [)" + EditEverything() + R"(], "end": "OK"}, )" +
         ColourAnswer("#102030") + "]");
  CBlurSettings s = CommandSettings();
  EXPECT_TRUE(RunBlurDialog(plugin, &s, DialogMode::kCommand));
  ExpectScriptMet();
  EXPECT_EQ(s.width, 42);
  EXPECT_EQ(s.blendAlpha, 0);
  EXPECT_EQ(s.deleteOriginal, 1);
  // #102030 is red 0x10, green 0x20, blue 0x30, stored as 0x302010. The 0x80 comes from the fade
  // colour 0x80FFFFFF the dialog started with.
  EXPECT_EQ(s.fadeColor, 0x80302010u) << "red in the low byte, the fourth byte kept";
  EXPECT_EQ(s.objectColor, CommandSettings().objectColor);
  EXPECT_EQ(s.backgroundColor, CommandSettings().backgroundColor);
}

TEST_F(BlurDialogTest, CancelLeavesTheCallerAndTheNextOpeningUnchanged) {
  const CBlurSettings before = CommandSettings();
  // The Blur dialog is answered twice: first the edits ending in Cancel, then the chooser, then a
  // second opening. That opening only checks that width "10", 1127 on, 1126 off and 1016 off are
  // shown again.
  Answer(R"([{"dialog": "Blur", "events": [)" + EditEverything() + R"(], "end": "Cancel"}, )" +
         ColourAnswer("#102030") + R"(,
      {"dialog": "Blur",
       "expect": [{"item": 1005, "text": "10"}, {"item": 1127, "boolean": true},
                  {"item": 1126, "boolean": false}, {"item": 1016, "boolean": false}],
       "end": "OK"}])");
  CBlurSettings s = CommandSettings();
  // Cancel makes RunBlurDialog return false and leaves every field of `s` as it was.
  EXPECT_FALSE(RunBlurDialog(plugin, &s, DialogMode::kCommand));
  ExpectSameBlur(s, before);
  EXPECT_TRUE(RunBlurDialog(plugin, &s, DialogMode::kCommand));
  ExpectScriptMet();
  ExpectSameBlur(s, before);
  // The second opening painted the fade swatch in the caller's colour, not
  // in the one picked before Cancel.
  HostRGBColor fade{};
  // LastOpened("Blur") is the second opening here, so the swatch reflects what that opening
  // started from.
  ASSERT_TRUE(FillColourOf(front->LastOpened("Blur").display,
                           SwatchPaintRect(Swatch(kBlurFadeColourItem)), &fade));
  // The fade colour 0x80FFFFFF has FF in each colour byte, and FF × 257 is 65535.
  EXPECT_EQ(fade.red, 65535);
  EXPECT_EQ(fade.green, 65535);
  EXPECT_EQ(fade.blue, 65535);
}

TEST_F(BlurDialogTest, SwatchesArePaintedInTheirColoursWithinTheirItems) {
  struct Case {
    std::int32_t item;
    HostRGBColor colour;  // of CommandSettings(), each byte x 257
  } cases[] = {
      {kBlurObjectColourItem, {65535, 0, 0}},
      {kBlurFadeColourItem, {65535, 65535, 65535}},
      {kBlurBackgroundColourItem, {0, 65535, 0}},
  };
  // With no events and OK, nothing changes, so each swatch shows its CommandSettings colour.
  Answer(R"([{"dialog": "Blur", "end": "OK"}])");
  CBlurSettings s = CommandSettings();
  EXPECT_TRUE(RunBlurDialog(plugin, &s, DialogMode::kCommand));
  ExpectScriptMet();
  for (const Case& c : cases) {
    HostRGBColor painted{};
    ASSERT_TRUE(FillColourOf(front->LastOpened("Blur").display, SwatchPaintRect(Swatch(c.item)),
                             &painted))
        << "swatch " << c.item << " not filled with its bounds pulled in by 3";
    EXPECT_EQ(painted.red, c.colour.red) << c.item;
    EXPECT_EQ(painted.green, c.colour.green) << c.item;
    EXPECT_EQ(painted.blue, c.colour.blue) << c.item;
  }
}

// The swatch's own bounds count as inside at all four corners; one pixel beyond the right, bottom
// or left edge is outside. A press that is never released opens nothing.
TEST_F(BlurDialogTest, AClickOnTheSwatchEdgeOpensTheChooserAndAClickBesideDoesNot) {
  const HostRect r = Swatch(kBlurObjectColourItem);
  struct Case {
    const char* where;
    HostPointI point;
    bool released;  // false: the button only goes down
    bool opens;
  } cases[] = {
      {"top left", {r.left, r.top}, true, true},
      {"top right", {r.right, r.top}, true, true},
      {"bottom left", {r.left, r.bottom}, true, true},
      {"bottom right", {r.right, r.bottom}, true, true},
      {"right of the right edge", {r.right + 1, r.bottom}, true, false},
      {"below the bottom edge", {r.left, r.bottom + 1}, true, false},
      {"left of the left edge", {r.left - 1, r.top}, true, false},
      {"pressed, not released", {r.right, r.bottom}, false, false},
  };
  for (const Case& c : cases) {
    const std::string events = c.released ? ClickAt(c.point) : Mouse(c.point, "down");
    // This Blur answer has no "end", yet RunBlurDialog is still expected to return true.
    std::string script = R"([{"dialog": "Blur", "events": [)" + events + R"(]})";
    // The chooser is answered only in the cases where it should open.
    if (c.opens) script += ", " + ColourAnswer("#00ff00");
    Answer(script + "]");
    CBlurSettings s = CommandSettings();
    EXPECT_TRUE(RunBlurDialog(plugin, &s, DialogMode::kCommand)) << c.where;
    ExpectScriptMet();
    EXPECT_EQ(front->Opens("Color"), c.opens ? 1 : 0) << c.where;
    // #00ff00 gives green FF in the second byte, with the fourth byte FF kept from 0xFF0000FF.
    EXPECT_EQ(s.objectColor, c.opens ? 0xFF00FF00u : 0xFF0000FFu) << c.where;
  }
}

// The cases trace the packing. #abcdef on 0x00112233 gives 0x00EFCDAB: red AB goes low and the 00
// fourth byte stays. #ffffff on 0x7F000000 gives 0x7FFFFFFF. A cancelled chooser leaves
// 0xFF0000FF.
TEST_F(BlurDialogTest, APickedColourKeepsTheFourthByteAndADismissedChooserKeepsTheColour) {
  struct Case {
    std::uint32_t colour;
    const char* picked;
    bool confirmed;
    std::uint32_t expected;
  } cases[] = {
      {0xFF0000FFu, "#00ff00", true, 0xFF00FF00u},
      {0x00112233u, "#abcdef", true, 0x00EFCDABu},
      {0x7F000000u, "#ffffff", true, 0x7FFFFFFFu},
      {0xFF0000FFu, "#00ff00", false, 0xFF0000FFu},
  };
  for (const Case& c : cases) {
    Answer(R"([{"dialog": "Blur", "events": [)" + ClickAt(Centre(Swatch(kBlurObjectColourItem))) +
           R"(]}, )" + ColourAnswer(c.picked, c.confirmed) + "]");
    CBlurSettings s = CommandSettings();
    s.objectColor = c.colour;
    EXPECT_TRUE(RunBlurDialog(plugin, &s, DialogMode::kCommand));
    ExpectScriptMet();
    EXPECT_EQ(s.objectColor, c.expected) << std::hex << c.colour << " " << c.picked;
    // The dialog redrew the swatch in the new colour before it closed.
    HostRGBColor painted{};
    // LastClosed shows the display as the dialog closed, after the redraw that followed the
    // chooser.
    ASSERT_TRUE(FillColourOf(front->LastClosed("Blur").display,
                             SwatchPaintRect(Swatch(kBlurObjectColourItem)), &painted));
    EXPECT_EQ(painted.red, SwatchDrawingColour(c.expected).red) << c.picked;
    EXPECT_EQ(painted.blue, SwatchDrawingColour(c.expected).blue) << c.picked;
  }
}

// The cases expect the width to change only when the text starts with a number that fits in the
// field. "abc", empty, blanks, a lone "-" and an 11-digit value all keep 10. "12px" reads 12, a
// leading blank is skipped (" 7" gives 7), and "-3" is taken as negative.
TEST_F(BlurDialogTest, AWidthWithoutANumberLeavesTheWidth) {
  struct Case {
    const char* text;
    std::int32_t width;
  } cases[] = {
      {"abc", 10}, {"", 10}, {"  ", 10}, {"-", 10}, {"99999999999", 10},
      {"25", 25},  {"12px", 12}, {" 7", 7}, {"-3", -3},
  };
  for (const Case& c : cases) {
    Answer(R"([{"dialog": "Blur", "events": [{"type": "text", "item": 1005, "text": ")" +
           std::string(c.text) + R"("}]}])");
    CBlurSettings s = CommandSettings();
    EXPECT_TRUE(RunBlurDialog(plugin, &s, DialogMode::kCommand)) << c.text;
    ExpectScriptMet();
    EXPECT_EQ(s.width, c.width) << '"' << c.text << '"';
  }
}

TEST_F(BlurDialogTest, EditingACompositeEntryDoesNotChangeTheCommandsDialog) {
  CBlurSettings command = CommandSettings();
  CBlurSettings entry;
  entry.objectColor = 0xFF123456u;
  entry.width = 5;
  entry.blendAlpha = 0;
  entry.backgroundColor = 0xFFABCDEFu;
  entry.deleteOriginal = 1;
  // Three openings: command, composite, command. The first shows the command's width and items
  // 1025, 1076 and 1016. The composite one hides them, and its click lands on the hidden
  // background swatch. The last shows width "10" and 1127 on again, proving the composite edits
  // did not carry over.
  Answer(R"([{"dialog": "Blur",
       "expect": [{"item": 1005, "text": "10"}, {"item": 1025, "visible": true},
                  {"item": 1076, "visible": true}, {"item": 1016, "visible": true}]},
      {"dialog": "Blur", "events": [{"type": "text", "item": 1005, "text": "77"},
                                    {"type": "click", "item": 1127}, )" +
         ClickAt(Centre(Swatch(kBlurBackgroundColourItem))) + R"(],
       "expect": [{"item": 1025, "visible": false}, {"item": 1076, "visible": false},
                  {"item": 1016, "visible": false}]},
      {"dialog": "Blur", "expect": [{"item": 1005, "text": "10"}, {"item": 1127, "boolean": true},
                                    {"item": 1025, "visible": true}]}])");
  EXPECT_TRUE(RunBlurDialog(plugin, &command, DialogMode::kCommand));
  EXPECT_TRUE(RunBlurDialog(plugin, &entry, DialogMode::kComposite));
  EXPECT_TRUE(RunBlurDialog(plugin, &command, DialogMode::kCommand));
  ExpectScriptMet();
  EXPECT_EQ(front->Opens("Color"), 0) << "the hidden background swatch took a click";
  EXPECT_EQ(entry.width, 77);
  // The entry started with blendAlpha 0, and clicking 1127 set it to 1.
  EXPECT_EQ(entry.blendAlpha, 1);
  EXPECT_EQ(entry.objectColor, 0xFF123456u);
  EXPECT_EQ(entry.backgroundColor, 0xFFABCDEFu) << "composite mode has no background colour";
  EXPECT_EQ(entry.deleteOriginal, 1) << "composite mode has no \"Delete original paths\"";
  ExpectSameBlur(command, CommandSettings());
  // The composite dialog painted no background swatch; the command's did.
  HostRGBColor painted{};
  const HostRect background = SwatchPaintRect(Swatch(kBlurBackgroundColourItem));
  // opened[1] is the composite opening and opened[2] the second command opening; only the latter
  // has a fill inside the background swatch's paint rect.
  EXPECT_FALSE(FillColourOf(front->opened[1].second.display, background, &painted));
  EXPECT_TRUE(FillColourOf(front->opened[2].second.display, background, &painted));
}

}  // namespace
