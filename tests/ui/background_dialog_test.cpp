// The Background dialog on the host application, answered by dialog
// scripts: it edits a copy whose values and effect list replace the given
// settings on OK and which is destroyed on Cancel, leaking nothing.
#include "ui/background_dialog.h"

#include <string>

#include "base/block_alloc.h"
#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/outline_settings.h"
#include "support/alloc_fault.h"

namespace {

// Settings of kind `kind` over an effect list of an outline and a blur.
// Null when they cannot be made.
CBackgroundSettings* NewBackground(std::int32_t kind) {
  // All three are allocated before any is linked, so a failure can release the others and return
  // null without leaving a half-built list.
  auto* s = new (std::nothrow) CBackgroundSettings;
  auto* outline = new (std::nothrow) COutlineSettings;
  auto* blur = new (std::nothrow) CBlurSettings;
  if (!s || !outline || !blur) {
    delete s;
    delete outline;
    delete blur;
    return nullptr;
  }
  s->kind = kind;
  s->color = 0xFF0000FFu;
  s->boundaryWidth = 200;
  s->boundaryHeight = 100;
  outline->width = 17;
  blur->width = 23;
  // The outline heads the list with the blur after it; only s is deleted later, so the list is
  // reached through s alone.
  outline->next = blur;
  s->effects = outline;
  return s;
}

// The effect list is still an outline of width 17 and a blur of width 23.
void ExpectTheEffects(const CBackgroundSettings& s, const char* what) {
  // dynamic_cast checks that both types still hold in this order, not merely that two nodes
  // remain.
  const auto* outline = dynamic_cast<const COutlineSettings*>(s.effects);
  ASSERT_NE(outline, nullptr) << what;
  const auto* blur = dynamic_cast<const CBlurSettings*>(outline->next);
  ASSERT_NE(blur, nullptr) << what;
  EXPECT_EQ(outline->width, 17) << what;
  EXPECT_EQ(blur->width, 23) << what;
  EXPECT_EQ(blur->next, nullptr) << what;
}

class BackgroundDialogTest : public DialogScriptTest {
 protected:
  // Every test of this fixture must end with as many live blocks as it began with, so settings,
  // copies and dialogs must all be released by then.
  void TearDown() override { EXPECT_EQ(LiveBlockCount(), blocksAtStart_) << "blocks leaked"; }

 private:
  // Taken when the fixture is constructed, after its base part and before the test body runs.
  long blocksAtStart_ = LiveBlockCount();
};

TEST_F(BackgroundDialogTest, OkStoresTheMappedFieldsAndMovesTheEffectsOver) {
  // Items 1199, 1200 and 1204 are the solid, rendered and transparent radios, and 1202 and 1203
  // are the boundary width and height, which accept either a set value or typed text. Text that is
  // not a number leaves the width at 200, and an unknown kind such as 9 is stored as transparent.
  struct Case {
    const char* what;
    std::int32_t kind;  // as it opens
    std::string events;
    bool picksColour;  // the events open the colour chooser, which picks #102030
    std::int32_t storedKind;
    std::uint32_t colour;
    std::int32_t width, height;
  } cases[] = {
      {"untouched solid", 0, "", false, 0, 0xFF0000FFu, 200, 100},
      {"untouched transparent", 1, "", false, 1, 0xFF0000FFu, 200, 100},
      {"untouched rendered", 2, "", false, 2, 0xFF0000FFu, 200, 100},
      {"an unknown kind confirmed as transparent", 9, "", false, 1, 0xFF0000FFu, 200, 100},
      {"Rendered", 0, R"({"type": "click", "item": 1200})", false, 2, 0xFF0000FFu, 200, 100},
      {"Transparent", 2, R"({"type": "click", "item": 1204})", false, 1, 0xFF0000FFu, 200, 100},
      {"Solid Color", 1, R"({"type": "click", "item": 1199})", false, 0, 0xFF0000FFu, 200, 100},
      {"boundary 640 x 480", 0,
       R"({"type": "set", "item": 1202, "value": 640}, {"type": "text", "item": 1203, "text": "480"})",
       false, 0, 0xFF0000FFu, 640, 480},
      {"boundary width without a number", 0, R"({"type": "text", "item": 1202, "text": "wide"})",
       false, 0, 0xFF0000FFu, 200, 100},
      {"colour", 0, ClickAtPoint(CentreOf(ItemPixels(kBackgroundDialogId, kBackgroundColourItem))),
       true, 0, 0xFF302010u, 200, 100},
  };
  for (const Case& c : cases) {
    // One dialog entry without an "end", which confirms it, as the expected true return shows; a
    // chooser answer follows only when the events open the colour chooser.
    std::string script = R"([{"dialog": "Background Settings", "events": [)" + c.events + "]}";
    if (c.picksColour) script += ", " + ChooserAnswer("#102030");
    Answer(script + "]");
    CBackgroundSettings* s = NewBackground(c.kind);
    ASSERT_NE(s, nullptr);
    // Counted after the settings exist, so the check below covers only the run itself: the
    // dialog's copy and the effect list it replaces must both be gone.
    const long blocks = LiveBlockCount();
    EXPECT_TRUE(RunBackgroundDialog(plugin, s)) << c.what;
    ExpectScriptMet();
    EXPECT_EQ(LiveBlockCount(), blocks) << c.what << ": the replaced effects or the copy leaked";
    EXPECT_EQ(s->kind, c.storedKind) << c.what;
    // The chooser's #102030 comes back as 0xFF302010, with 0x10 in the low byte, 0x30 above the
    // 0x20 and full alpha on top.
    EXPECT_EQ(s->color, c.colour) << c.what;
    EXPECT_EQ(s->boundaryWidth, c.width) << c.what;
    EXPECT_EQ(s->boundaryHeight, c.height) << c.what;
    // After OK the copy's effects take the place of the originals, so the same outline and blur
    // values must still be there.
    ExpectTheEffects(*s, c.what);
    delete s;
  }
}

TEST_F(BackgroundDialogTest, TheKindOpensOnItsRadio) {
  struct Case {
    std::int32_t kind;
    const char* transparent;
    const char* solid;
    const char* rendered;
  } cases[] = {
      {0, "false", "true", "false"},
      {1, "true", "false", "false"},
      {2, "false", "false", "true"},
      {-4, "true", "false", "false"},
  };
  // Kind -4 opens on the transparent radio, just as the unknown kind 9 is stored as transparent
  // after OK.
  for (const Case& c : cases) {
    // The expectations check all three radios and both boundary fields as the dialog opens; Cancel
    // then makes RunBackgroundDialog return false.
    Answer(R"([{"dialog": "Background Settings", "expect": [
                 {"item": 1204, "boolean": )" +
           std::string(c.transparent) + R"(},
                 {"item": 1199, "boolean": )" +
           c.solid + R"(},
                 {"item": 1200, "boolean": )" +
           c.rendered + R"(},
                 {"item": 1202, "value": 200}, {"item": 1203, "value": 100}],
               "end": "Cancel"}])");
    CBackgroundSettings* s = NewBackground(c.kind);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(RunBackgroundDialog(plugin, s)) << c.kind;
    ExpectScriptMet();
    delete s;
  }
}

TEST_F(BackgroundDialogTest, CancelDestroysTheCopyAndLeavesTheSettings) {
  // The events change the kind, the width and, through the chooser picking #102030, the colour
  // before Cancel, so each of these must be undone.
  Answer(R"([{"dialog": "Background Settings",
              "events": [{"type": "click", "item": 1200}, {"type": "set", "item": 1202, "value": 5},
                         )" +
         ClickAtPoint(CentreOf(ItemPixels(kBackgroundDialogId, kBackgroundColourItem))) +
         R"(], "end": "Cancel"}, )" + ChooserAnswer("#102030") + "]");
  CBackgroundSettings* s = NewBackground(0);
  ASSERT_NE(s, nullptr);
  // Kept to check that Cancel leaves this very list in place rather than a copy of it.
  const CEffectSettings* effects = s->effects;
  const long blocks = LiveBlockCount();
  EXPECT_FALSE(RunBackgroundDialog(plugin, s));
  ExpectScriptMet();
  EXPECT_EQ(LiveBlockCount(), blocks) << "the copy leaked";
  EXPECT_EQ(s->effects, effects) << "the settings keep their own effect list";
  EXPECT_EQ(s->kind, 0);
  EXPECT_EQ(s->color, 0xFF0000FFu);
  EXPECT_EQ(s->boundaryWidth, 200);
  ExpectTheEffects(*s, "cancelled");
  delete s;
}

TEST_F(BackgroundDialogTest, AFailedCopyShowsNoDialogAndLeaksNothing) {
  CBackgroundSettings* s = NewBackground(0);
  ASSERT_NE(s, nullptr);
  int runs = 0;
  // Each run answers its own script, and the walk checks after every run that no block outlives
  // it.
  const int points = WalkAllocationFailures([&] {
    ++runs;
    Answer(R"([{"dialog": "Background Settings", "events": [{"type": "click", "item": 1200}]}])");
    const bool confirmed = RunBackgroundDialog(plugin, s);
    // A run whose copy failed must not open the dialog, and only an opened dialog can be
    // confirmed.
    const bool opened = front->Opens(kBackgroundDialogName) == 1;
    EXPECT_EQ(opened, confirmed) << "run " << runs;
    return confirmed;
  });
  // The copy of the settings and of each of the two effects.
  EXPECT_EQ(points, 3);
  // The final run completes and clicks Rendered, so the kind becomes 2, while the effect values
  // survive all the failed runs.
  EXPECT_EQ(s->kind, 2);
  ExpectTheEffects(*s, "after the walk");
  delete s;
}

}  // namespace
