// The Contour Gradient dialog on the host application, answered by dialog
// scripts: the ramp editor's clicks, drags and removals, the order of the
// ramp handed out, the settings of a look, and the ramp presets.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/contour_gradient_settings.h"
#include "host/preset_folder.h"
#include "host/ramp_preset.h"
#include "ui/contour_gradient_dialog.h"

namespace {

using Ramp = std::vector<std::pair<float, std::uint32_t>>;  // position, colour

// The strip's width in pixels. MarkerX and PositionAt both scale by it, so PositionAt(MarkerX(p))
// gives back p only up to the truncation in MarkerX's cast; that is why tests expect PositionAt(x)
// and not the float they started from.
constexpr std::int32_t kStripWidth = kContourRampStrip.right - kContourRampStrip.left;
// The strip's middle row, which rounds down through integer division. Every StripAt point lies on
// it, so a y offset in a drag is measured from the strip's own row.
constexpr std::int32_t kStripMiddleY = (kContourRampStrip.top + kContourRampStrip.bottom) / 2;

// The point on the strip's middle row at x.
HostPointI StripAt(std::int32_t x) { return HostPointI{x, kStripMiddleY}; }
// The x of a marker at position p (unclamped).
std::int32_t MarkerX(float p) { return kContourRampStrip.left + static_cast<std::int32_t>(p * kStripWidth); }
// The inverse of MarkerX: the fraction of the strip at pixel x, unclamped, so an x left of the
// strip gives a negative value. The cases use it to predict where a stop lands. For example,
// PositionAt(right - 5) is the position expected when a stop is dragged past the right end.
float PositionAt(std::int32_t x) {
  return static_cast<float>(x - kContourRampStrip.left) / static_cast<float>(kStripWidth);
}

// A press and release at one point, both with the alt modifier. In these tests it removes the stop
// under the point, or only beeps when that stop is an end.
std::string AltClick(HostPointI p) {
  const std::string at = R"("x": )" + std::to_string(p.x) + R"(, "y": )" + std::to_string(p.y);
  return R"({"type": "mouse", )" + at + R"(, "action": "down", "modifiers": ["alt"]}, )" +
         R"({"type": "mouse", )" + at + R"(, "action": "up", "modifiers": ["alt"]})";
}

// A press at `from`, two drag events (to `over` and then to `to`), and a release at `to`. The
// middle point lets a case go far off the strip and come back, so the expected ramp depends only
// on where the drag ends.
std::string Drag(HostPointI from, HostPointI over, HostPointI to) {
  return MouseAt(from, "down") + ", " + MouseAt(over, "drag") + ", " + MouseAt(to, "drag") + ", " +
         MouseAt(to, "up");
}

// Wraps an event list as the script entry for the "Contour Gradient" dialog. It ends with OK
// unless `end` says otherwise. An empty `events` gives an empty array, which opens the dialog and
// ends it untouched.
std::string ContourAnswer(const std::string& events, const char* end = "OK") {
  return R"({"dialog": "Contour Gradient", "events": [)" + events + R"(], "end": ")" + end + R"("})";
}

// Copies the first r.count stops of a preset into a Ramp; a count of zero or less gives an empty
// ramp.
Ramp RampOf(const RampPreset& r) {
  Ramp ramp;
  for (int i = 0; i < r.count; ++i) ramp.emplace_back(r.positions[i], r.colours[i]);
  return ramp;
}

// The built-in ramp in ascending order: orange, yellow, white.
Ramp AscendingBuiltIn() {
  // Swapping the second and third stops is what puts the built-in preset in ascending order. This
  // needs the preset to hold at least three stops.
  Ramp r = RampOf(BuiltInRamp());
  std::swap(r[1], r[2]);
  return r;
}

// The sizes are asserted first, which ends this helper (not the test) on a mismatch before
// indexing. Positions match within 1e-6 and colours exactly, and `what` plus the stop index labels
// each failure.
void ExpectRamp(const Ramp& got, const Ramp& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, 1e-6f) << what << " stop " << i;
    EXPECT_EQ(got[i].second, want[i].second) << what << " stop " << i;
  }
}

// Each test gets its own empty preset folder. SetUp points QUILLFIRE_PRESETS at it, overwriting
// any earlier value, and TearDown unsets the variable and deletes the folder, so presets saved by
// one test never reach another.
class ContourGradientDialogTest : public DialogScriptTest {
 protected:
  void SetUp() override {
    DialogScriptTest::SetUp();
    // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array and not a
    // string literal.
    char folder[] = "/tmp/qf_contour_presets_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root = folder;
    setenv("QUILLFIRE_PRESETS", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUILLFIRE_PRESETS");
    std::filesystem::remove_all(root);
  }

  // Runs the command's dialog; the ramp handed out on OK.
  bool RunCommand(Ramp* ramp, std::int32_t* deleteOriginal = nullptr,
                  std::uint32_t* background = nullptr) {
    // Sentinel inputs: count and flag start at -1 and the colour at 0x12345678. If the dialog
    // never writes count, the loop below runs zero times and the ramp comes back empty.
    std::uint32_t colours[kMaxRampStops] = {};
    float positions[kMaxRampStops] = {};
    std::int32_t count = -1, flag = -1;
    std::uint32_t colour = 0x12345678u;
    const bool ok = RunContourGradientDialog(plugin, colours, positions, &count, &flag, &colour);
    // The ramp is cleared even when the dialog is cancelled, so a stale ramp from an earlier case
    // can never pass for a result.
    ramp->clear();
    for (std::int32_t i = 0; i < count; ++i) ramp->emplace_back(positions[i], colours[i]);
    // The optional outputs are written only when the caller asks for them, with whatever the
    // dialog left, sentinels included.
    if (deleteOriginal) *deleteOriginal = flag;
    if (background) *background = colour;
    return ok;
  }

  std::filesystem::path root;
};

TEST_F(ContourGradientDialogTest, TheStripsMouseEditsTheRamp) {
  const std::int32_t empty = 87;  // no marker covers it
  const std::int32_t yellow = MarkerX(0.5f);
  // The edges the drag cases measure from. A stop pulled past either end is expected to stop 5
  // pixels inside it. A stop pulled 20 pixels below or 20 right of the strip is removed, but at 19
  // right it is only clamped.
  const std::int32_t right = kContourRampStrip.right, left = kContourRampStrip.left;
  const std::int32_t below = kContourRampStrip.bottom;
  const Ramp base = AscendingBuiltIn();
  // One mouse edit of the ascending built-in ramp. An empty `chooser` means the colour chooser
  // must not open, and `beeps` counts the host's beeps for this case alone.
  struct Case {
    const char* what;
    std::string events;
    std::string chooser;  // the colour chooser's answer, when it opens
    // Only the two end cases expect a beep: an end can neither be alt-clicked away nor dragged
    // off, and the ramp stays as it was.
    int beeps;
    // "#102030" comes back as 0x00302010, with red in the lowest byte. A new stop gets a top byte
    // of 0, while a recoloured stop keeps its own top byte through the 0xFF000000 mask.
    Ramp want;
  } cases[] = {
      {"empty strip clicked, chooser cancelled", ClickAtPoint(StripAt(empty)),
       ChooserAnswer("#102030", false), 0, base},
      {"empty strip clicked, colour picked", ClickAtPoint(StripAt(empty)), ChooserAnswer("#102030"),
       0, {base[0], {PositionAt(empty), 0x00302010u}, base[1], base[2]}},
      {"dragged past the right end", Drag(StripAt(yellow), StripAt(right + 150), StripAt(right + 12)),
       "", 0, {base[0], {PositionAt(right - 5), base[1].second}, base[2]}},
      {"dragged past the left end", Drag(StripAt(yellow), StripAt(0), StripAt(left - 12)),
       "", 0, {base[0], {PositionAt(left + 5), base[1].second}, base[2]}},
      {"dragged 20 below the strip", Drag(StripAt(yellow), {yellow, below + 5}, {yellow, below + 20}),
       "", 0, {base[0], base[2]}},
      {"dragged 19 right of the strip",
       Drag(StripAt(yellow), StripAt(right + 19), StripAt(right + 19)), "", 0,
       {base[0], {PositionAt(right - 5), base[1].second}, base[2]}},
      {"dragged 20 right of the strip",
       Drag(StripAt(yellow), StripAt(right + 20), StripAt(right + 20)), "", 0, {base[0], base[2]}},
      {"alt-click on a stop", AltClick(StripAt(yellow)), "", 0, {base[0], base[2]}},
      {"alt-click on an end", AltClick(StripAt(left + 2)), "", 1, base},
      {"end dragged off the strip", Drag(StripAt(right - 2), StripAt(right + 40), StripAt(right + 40)),
       "", 1, base},
      {"left end dragged", Drag(StripAt(left + 2), StripAt(200), StripAt(200)),
       ChooserAnswer("#102030"), 0, {{0.0f, (base[0].second & 0xFF000000u) | 0x302010u}, base[1], base[2]}},
      {"right end clicked, chooser cancelled", ClickAtPoint(StripAt(right - 2)),
       ChooserAnswer("#102030", false), 0, base},
      {"stop clicked", ClickAtPoint(StripAt(yellow + 3)), ChooserAnswer("#405060"), 0,
       {base[0], {0.5f, (base[1].second & 0xFF000000u) | 0x605040u}, base[2]}},
  };
  // Answer replaces the front end for each case, so the opens and beeps checked below count this
  // case only.
  for (const Case& c : cases) {
    std::string script = ContourAnswer(c.events);
    // The chooser's answer follows the Contour Gradient entry, because the chooser opens from
    // inside that dialog.
    if (!c.chooser.empty()) script += ", " + c.chooser;
    Answer("[" + script + "]");
    Ramp ramp;
    EXPECT_TRUE(RunCommand(&ramp)) << c.what;
    ExpectScriptMet();
    // Exactly one chooser opening is expected when an answer was given, and none otherwise.
    EXPECT_EQ(front->Opens("Color"), c.chooser.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(front->beeps, c.beeps) << c.what;
    ExpectRamp(ramp, c.want, c.what);
  }
}

// Three stops are added at 0.7, 0.2 and 0.4, each coloured through its own chooser. The handed-out
// ramp must be sorted by position, with the new stops interleaved between the built-in stops at 0,
// 0.5 and 1.
TEST_F(ContourGradientDialogTest, TheRampHandedOutAscendsFromZeroToOne) {
  // Stops added right to left and back: 0.7, 0.2, 0.4.
  const std::int32_t xs[] = {MarkerX(0.7f), MarkerX(0.2f), MarkerX(0.4f)};
  const char* picks[] = {"#010101", "#020202", "#030303"};
  std::string events, choosers;
  // The events are joined by ", " only between entries. Each chooser answer carries its own
  // leading ", " because it follows the Contour Gradient entry in the array.
  for (int i = 0; i < 3; ++i) {
    if (i > 0) events += ", ";
    events += ClickAtPoint(StripAt(xs[i]));
    // The chooser answers are used in click order, so picks[i] colours the stop at xs[i].
    choosers += ", " + ChooserAnswer(picks[i]);
  }
  Answer("[" + ContourAnswer(events) + choosers + "]");
  Ramp ramp;
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  const Ramp base = AscendingBuiltIn();
  ExpectRamp(ramp,
             {base[0], {PositionAt(xs[1]), 0x020202u}, {PositionAt(xs[2]), 0x030303u}, base[1],
              {PositionAt(xs[0]), 0x010101u}, base[2]},
             "added out of order");
}

TEST_F(ContourGradientDialogTest, CommandModeShowsTheBackgroundAndTheFlagAndCancelHandsOutNothing) {
  // ItemPixels scales the item's resource rectangle by kPixelsPerDialogUnit; a click at its centre
  // opens the colour chooser.
  const HostPointI swatch = CentreOf(ItemPixels(kContourGradientDialogId, kContourBackgroundColourItem));
  Answer("[" + ContourAnswer(ClickAtPoint(swatch) + R"(, {"type": "click", "item": 1015})") + ", " +
         ChooserAnswer("#0a0b0c") + "]");
  Ramp ramp;
  std::int32_t flag = -1;
  std::uint32_t background = 0;
  ASSERT_TRUE(RunCommand(&ramp, &flag, &background));
  ExpectScriptMet();
  EXPECT_EQ(flag, 1);
  // A picked background comes back with a top byte of 0xFF and red lowest: "#0a0b0c" becomes
  // 0xFF0C0B0A. A new ramp stop, by contrast, gets 0x00.
  EXPECT_EQ(background, 0xFF0C0B0Au);
  // The next opening starts unchecked with no background, and Cancel hands out nothing.
  Answer("[" + ContourAnswer(R"({"type": "click", "item": 1015})", "Cancel") + "]");
  std::uint32_t colours[kMaxRampStops] = {};
  float positions[kMaxRampStops] = {};
  // These sentinels differ from RunCommand's, so any write by the cancelled dialog shows.
  std::int32_t count = -7, deleteOriginal = -7;
  std::uint32_t colour = 7;
  EXPECT_FALSE(RunContourGradientDialog(plugin, colours, positions, &count, &deleteOriginal, &colour));
  ExpectScriptMet();
  // LastOpened is a snapshot taken as the dialog opened, before the click on 1015. It therefore
  // checks the box's starting state, not what the click did.
  EXPECT_FALSE(front->LastOpened("Contour Gradient").items.at(kContourDeleteOriginalsItem).boolean);
  EXPECT_EQ(count, -7);
  EXPECT_EQ(deleteOriginal, -7);
  EXPECT_EQ(colour, 7u);
}

// EditContourGradientSettings loads the settings' own ramp, hides the command's items, and writes
// the ramp back unchanged when no edit applies.
TEST_F(ContourGradientDialogTest, SettingsOpenWithTheirEndsAtTheEnds) {
  CContourGradientSettings s;
  const Ramp ascending = {{0.0f, 0xFF0000FFu}, {0.3f, 0xFF00FF00u}, {0.6f, 0xFFFF0000u},
                          {1.0f, 0xFFFFFFFFu}};
  s.count = 4;
  for (int i = 0; i < 4; ++i) {
    s.positions[i] = ascending[i].first;
    s.colors[i] = ascending[i].second;
  }
  // An Alt-click on the right end only beeps: the stop at 1 is an end.
  Answer("[" + ContourAnswer(AltClick(StripAt(kContourRampStrip.right - 2))) + "]");
  ASSERT_TRUE(EditContourGradientSettings(plugin, &s));
  ExpectScriptMet();
  EXPECT_EQ(front->beeps, 1);
  const SeenDialog& seen = front->LastOpened("Contour Gradient");
  // The delete-originals box and the background swatch with its label belong only to the command;
  // the failure message names the item id.
  for (std::int32_t hidden :
       {kContourDeleteOriginalsItem, kContourBackgroundColourItem, kContourBackgroundLabelItem}) {
    EXPECT_FALSE(seen.items.at(hidden).visible) << hidden;
  }
  Ramp got;
  for (int i = 0; i < s.count; ++i) got.emplace_back(s.positions[i], s.colors[i]);
  ExpectRamp(got, ascending, "settings");

  // Settings without stops open on "Default" (here the built-in ramp).
  CContourGradientSettings none;
  // This runs in the fresh, empty preset folder with no saved "Default", so "Default" here is the
  // built-in ramp.
  Answer("[" + ContourAnswer("") + "]");
  ASSERT_TRUE(EditContourGradientSettings(plugin, &none));
  got.clear();
  for (int i = 0; i < none.count; ++i) got.emplace_back(none.positions[i], none.colors[i]);
  ExpectRamp(got, AscendingBuiltIn(), "no stops");
}

TEST_F(ContourGradientDialogTest, PresetsAreSavedRecalledAndRemovedWithTheirFallbacks) {
  const Ramp base = AscendingBuiltIn();
  const std::int32_t empty = 87;
  const Ramp warm = {base[0], {PositionAt(empty), 0x00302010u}, base[1], base[2]};
  // The selection row 1 is the row after "Default", where the saved "Warm" is listed.
  const std::string selectWarm = R"({"type": "select", "item": 1004, "entries": [[1]]})";
  const std::string clickRemove = R"({"type": "click", "item": 1006})";
  // Save "Warm" after adding a stop: listed after "Default" and selected.
  Answer("[" +
         ContourAnswer(ClickAtPoint(StripAt(empty)) + R"(, {"type": "click", "item": 1003})") +
         ", " + ChooserAnswer("#102030") +
         R"(, {"dialog": "Preset Name", "events": [{"type": "text", "item": 1005, "text": "Warm"}]}])");
  Ramp ramp;
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  ExpectRamp(ramp, warm, "saved");
  // Saving writes a file named after the preset under the folder for kContourGradientKind.
  EXPECT_TRUE(std::filesystem::exists(root / kContourGradientKind / "Warm"));

  // The next opening shows "Default" again; choosing "Warm" recalls it.
  Answer("[" + ContourAnswer(selectWarm) + "]");
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  // Preset files keep red, green and blue; read stops are opaque.
  Ramp recalled = warm;
  // Only the added stop had a top byte of 0, so only it changes. The other stops are expected to
  // read back as they were.
  recalled[1].second |= 0xFF000000u;
  ExpectRamp(ramp, recalled, "recalled");

  // "Default" cannot be removed; "Warm" can, and the ramp falls back to "Default".
  Answer("[" + ContourAnswer(clickRemove + ", " + selectWarm + ", " + clickRemove) +
         R"(, {"dialog": "Message", "expect": [{"item": 3, "text": "Cannot delete default colors"}]}])");
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  ExpectRamp(ramp, base, "removed");
  EXPECT_FALSE(std::filesystem::exists(root / kContourGradientKind / "Warm"));

  // "Set as Default" with the yellow stop removed: the next opening starts on it.
  const Ramp twoStops = {base[0], base[2]};
  // The yellow stop is removed and "Set as Default" is clicked before the dialog is cancelled. The
  // second entry answers the next run, which must open on the two-stop ramp, so setting a default
  // outlasts the Cancel.
  Answer("[" + ContourAnswer(AltClick(StripAt(MarkerX(0.5f))) + R"(, {"type": "click", "item": 1002})",
                             "Cancel") + ", " + ContourAnswer("") + "]");
  EXPECT_FALSE(RunCommand(&ramp));
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  ExpectRamp(ramp, twoStops, "default set");

  // A preset of one stop is unreadable: choosing it loads "Default", or the
  // built-in ramp when "Default" cannot be read either.
  std::ofstream(root / kContourGradientKind / "One") << "1\n0.5\n1 2 3\n";
  // Row 1 again: with "Warm" removed, "One" is expected to be the row after "Default".
  const std::string selectOne = R"({"type": "select", "item": 1004, "entries": [[1]]})";
  Answer("[" + ContourAnswer(selectOne) + "]");
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  ExpectRamp(ramp, twoStops, "fallback to Default");
  // With the "Default" file removed, "Default" cannot be read either, so the same pick falls
  // through to the built-in ramp.
  std::filesystem::remove(root / kContourGradientKind / kDefaultRamp);
  Answer("[" + ContourAnswer(selectOne) + "]");
  ASSERT_TRUE(RunCommand(&ramp));
  ExpectScriptMet();
  ExpectRamp(ramp, base, "fallback to the built-in ramp");
}

}  // namespace
