// The Outline dialog on the host application, answered by dialog scripts:
// the placement radios, "Delete original paths" unchecked at every opening,
// and the command-only items hidden in composite mode.
#include "ui/outline_dialog.h"

#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/outline_settings.h"
#include "ui/colour_swatch.h"

namespace {

// Placement 0 is the Inside radio, item 1029, and width 3 opens as the text "3". Red and green are
// used so that a colour picked as #102030 is told apart from either.
COutlineSettings StartingOutline() {
  COutlineSettings s;
  s.color = 0xFF0000FFu;            // opaque red
  s.backgroundColor = 0xFF00FF00u;  // opaque green
  s.width = 3;
  s.placement = 0;
  s.deleteOriginal = 0;
  return s;
}

// Compares only the five fields that StartingOutline sets.
void ExpectSameOutline(const COutlineSettings& got, const COutlineSettings& want,
                       const char* what) {
  EXPECT_EQ(got.color, want.color) << what;
  EXPECT_EQ(got.backgroundColor, want.backgroundColor) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.placement, want.placement) << what;
  EXPECT_EQ(got.deleteOriginal, want.deleteOriginal) << what;
}

class OutlineDialogTest : public DialogScriptTest {
 protected:
  // Only kOutlineDialogId is used, because both modes open the same "Outline Fill" dialog.
  std::string ClickSwatch(std::int32_t itemId) const {
    return ClickAtPoint(CentreOf(ItemPixels(kOutlineDialogId, itemId)));
  }
};

// Radio items 1029, 1030 and 1031 map to placements 0, 2 and 1 in that order. "Centered, then
// Inside" ends back at 0, the start. A width without a number keeps 3. The composite cases show
// that the fields the dialog shows in that mode are still stored.
TEST_F(OutlineDialogTest, OkStoresTheMappedFields) {
  struct Case {
    const char* what;
    DialogMode mode;
    std::string events;
    bool picksColour;  // the events open the colour chooser, which picks #102030
    void (*change)(COutlineSettings*);
  } cases[] = {
      {"untouched", DialogMode::kCommand, "", false, [](COutlineSettings*) {}},
      {"Centered stores 2", DialogMode::kCommand, R"({"type": "click", "item": 1030})", false,
       [](COutlineSettings* s) { s->placement = 2; }},
      {"Outside stores 1", DialogMode::kCommand, R"({"type": "click", "item": 1031})", false,
       [](COutlineSettings* s) { s->placement = 1; }},
      {"Centered, then Inside stores 0", DialogMode::kCommand,
       R"({"type": "click", "item": 1030}, {"type": "click", "item": 1029})", false,
       [](COutlineSettings*) {}},
      {"width 12", DialogMode::kCommand, R"({"type": "text", "item": 1005, "text": "12"})", false,
       [](COutlineSettings* s) { s->width = 12; }},
      {"width without a number", DialogMode::kCommand,
       R"({"type": "text", "item": 1005, "text": "wide"})", false, [](COutlineSettings*) {}},
      {"delete originals", DialogMode::kCommand, R"({"type": "click", "item": 1018})", false,
       [](COutlineSettings* s) { s->deleteOriginal = 1; }},
      {"colour", DialogMode::kCommand, ClickSwatch(kOutlineColourItem), true,
       [](COutlineSettings* s) { s->color = 0xFF302010u; }},
      {"background colour", DialogMode::kCommand, ClickSwatch(kOutlineBackgroundColourItem), true,
       [](COutlineSettings* s) { s->backgroundColor = 0xFF302010u; }},
      {"composite, Centered and width 7", DialogMode::kComposite,
       R"({"type": "click", "item": 1030}, {"type": "text", "item": 1005, "text": "7"})", false,
       [](COutlineSettings* s) {
         // A composite run stores both edits made in one opening.
         s->placement = 2;
         s->width = 7;
       }},
      {"composite, colour", DialogMode::kComposite, ClickSwatch(kOutlineColourItem), true,
       [](COutlineSettings* s) { s->color = 0xFF302010u; }},
  };
  for (const Case& c : cases) {
    // No end is given. Each case expects RunOutlineDialog to return true.
    std::string script = R"([{"dialog": "Outline Fill", "events": [)" + c.events + R"(]})";
    if (c.picksColour) script += ", " + ChooserAnswer("#102030");
    Answer(script + "]");
    COutlineSettings s = StartingOutline();
    EXPECT_TRUE(RunOutlineDialog(plugin, &s, c.mode)) << c.what;
    ExpectScriptMet();
    COutlineSettings want = StartingOutline();
    c.change(&want);
    ExpectSameOutline(s, want, c.what);
  }
}

// Placements 0, 1 and 2 open on their own radio. Any other value, such as 7 or -1, opens with
// Outside checked, and confirming untouched stores 1.
TEST_F(OutlineDialogTest, ThePlacementOpensOnItsRadioAndAnUnknownOneAsOutside) {
  struct Case {
    std::int32_t placement;
    bool inside, centered, outside;
    std::int32_t stored;  // confirmed untouched
  } cases[] = {
      {0, true, false, false, 0}, {1, false, false, true, 1},  {2, false, true, false, 2},
      {7, false, false, true, 1}, {-1, false, false, true, 1},
  };
  for (const Case& c : cases) {
    // Turns a bool into a JSON literal for the expected "boolean" fields.
    auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    Answer(R"([{"dialog": "Outline Fill", "expect": [{"item": 1029, "boolean": )" + b(c.inside) +
           R"(}, {"item": 1030, "boolean": )" + b(c.centered) + R"(}, {"item": 1031, "boolean": )" +
           b(c.outside) + R"(}]}])");
    COutlineSettings s = StartingOutline();
    s.placement = c.placement;
    EXPECT_TRUE(RunOutlineDialog(plugin, &s, DialogMode::kCommand)) << c.placement;
    ExpectScriptMet();
    EXPECT_EQ(s.placement, c.stored) << c.placement;
  }
}

// The caller's 1 is not shown when the dialog opens. In the first run the box is clicked, so 1 is
// stored. The second run opens unchecked, and an untouched OK stores 0.
TEST_F(OutlineDialogTest, DeleteOriginalPathsStartsUncheckedAtEveryOpening) {
  // Checked and confirmed, the next opening still starts unchecked, even
  // though the caller now holds 1; confirming it so stores 0.
  Answer(R"([{"dialog": "Outline Fill", "events": [{"type": "click", "item": 1018}]},
             {"dialog": "Outline Fill", "expect": [{"item": 1018, "boolean": false}]}])");
  COutlineSettings s = StartingOutline();
  s.deleteOriginal = 1;
  EXPECT_TRUE(RunOutlineDialog(plugin, &s, DialogMode::kCommand));
  // This 1 comes from the click in the first opening, not from the 1 set before it.
  EXPECT_EQ(s.deleteOriginal, 1);
  EXPECT_TRUE(RunOutlineDialog(plugin, &s, DialogMode::kCommand));
  ExpectScriptMet();
  EXPECT_EQ(s.deleteOriginal, 0);
  ASSERT_EQ(front->opened.size(), 2u);
  // Both openings recorded the box unchecked.
  for (const auto& [name, seen] : front->opened) {
    EXPECT_FALSE(seen.items.at(kOutlineDeleteOriginalsItem).boolean) << "checked as it opened";
  }
}

// The first opening changes placement, width and the check box, picks a colour, and then cancels.
// The chooser's entry follows the cancelled dialog's entry. The second opening must show width "3"
// and Inside checked, and OK must store StartingOutline unchanged.
TEST_F(OutlineDialogTest, CancelLeavesTheCallerAndTheNextOpeningUnchanged) {
  Answer(R"([{"dialog": "Outline Fill",
              "events": [{"type": "click", "item": 1030}, {"type": "text", "item": 1005, "text": "40"},
                         {"type": "click", "item": 1018}, )" +
         ClickSwatch(kOutlineColourItem) + R"(], "end": "Cancel"}, )" + ChooserAnswer("#102030") +
         R"(, {"dialog": "Outline Fill",
               "expect": [{"item": 1005, "text": "3"}, {"item": 1029, "boolean": true},
                          {"item": 1030, "boolean": false}]}])");
  COutlineSettings s = StartingOutline();
  EXPECT_FALSE(RunOutlineDialog(plugin, &s, DialogMode::kCommand));
  ExpectSameOutline(s, StartingOutline(), "cancelled");
  EXPECT_TRUE(RunOutlineDialog(plugin, &s, DialogMode::kCommand));
  ExpectScriptMet();
  ExpectSameOutline(s, StartingOutline(), "reopened");
  // FillColourOf reads the fill painted in the swatch's paint rectangle of the last opening. Full
  // red with no blue matches the starting red, not the picked #102030.
  HostRGBColor painted{};
  ASSERT_TRUE(FillColourOf(front->LastOpened("Outline Fill").display,
                           SwatchPaintRect(ItemPixels(kOutlineDialogId, kOutlineColourItem)),
                           &painted));
  EXPECT_EQ(painted.red, 65535);
  EXPECT_EQ(painted.blue, 0) << "the colour picked before Cancel was kept";
}

// There are three openings. The command's run sets width 5. The composite run on entry shows 9,
// hides items 1028, 1099 and 1018, and takes a click where the background swatch lies. The final
// command opening shows 5, so the two settings objects stay apart.
TEST_F(OutlineDialogTest, CompositeModeHidesTheCommandOnlyItemsAndKeepsTheirFields) {
  COutlineSettings command = StartingOutline();
  COutlineSettings entry = StartingOutline();
  entry.deleteOriginal = 1;
  entry.backgroundColor = 0xFFABCDEFu;
  entry.width = 9;
  Answer(R"([{"dialog": "Outline Fill",
              "expect": [{"item": 1028, "visible": true}, {"item": 1099, "visible": true},
                         {"item": 1018, "visible": true}], "events": [{"type": "text", "item": 1005, "text": "5"}]},
             {"dialog": "Outline Fill",
              "expect": [{"item": 1005, "text": "9"}, {"item": 1028, "visible": false},
                         {"item": 1099, "visible": false}, {"item": 1018, "visible": false}],
              "events": [)" +
         ClickSwatch(kOutlineBackgroundColourItem) + R"(]},
             {"dialog": "Outline Fill", "expect": [{"item": 1005, "text": "5"}]}])");
  EXPECT_TRUE(RunOutlineDialog(plugin, &command, DialogMode::kCommand));
  EXPECT_TRUE(RunOutlineDialog(plugin, &entry, DialogMode::kComposite));
  EXPECT_TRUE(RunOutlineDialog(plugin, &command, DialogMode::kCommand));
  ExpectScriptMet();
  // No "Color" chooser opened, so the click on the hidden swatch picked nothing.
  EXPECT_EQ(front->Opens("Color"), 0) << "the hidden background swatch took a click";
  // The hidden fields keep the entry's own values: deleteOriginal 1 and its background colour.
  EXPECT_EQ(entry.deleteOriginal, 1);
  EXPECT_EQ(entry.backgroundColor, 0xFFABCDEFu);
  EXPECT_EQ(entry.width, 9);
  EXPECT_EQ(command.width, 5);
  // The composite dialog painted no background swatch.
  HostRGBColor painted{};
  // opened[1] is the composite opening, in which FillColourOf finds no fill in the background
  // swatch's rectangle.
  EXPECT_FALSE(FillColourOf(
      front->opened[1].second.display,
      SwatchPaintRect(ItemPixels(kOutlineDialogId, kOutlineBackgroundColourItem)), &painted));
}

}  // namespace
