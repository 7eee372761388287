// The Stars dialog on the host application, answered by dialog scripts: the
// slider scales, sliders that apply while dragged, and the preview picture,
// rebuilt when a slider is let go and when a colour is picked.
#include <string>

#include "base/block_alloc.h"
#include "base/random.h"
#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/star_settings.h"
#include "ui/stars_dialog.h"

namespace {

// starSpare and rayLength are not shown by the dialog; the tests check that they come back as 9
// and 4.
CStarSettings StartingStars() {
  CStarSettings s;
  s.density = 0.5f;
  s.starSize = 10.0f;
  s.starSpare = 9;
  s.starWeight = 0.5f;
  s.rayLength = 4;
  s.color = 0xFFFFFFFFu;
  return s;
}

// The cases fit size = 40 * (position / 1000)^2. At 250 this is 40 * 0.0625 = 2.5, at 500 it is
// 10, and at 100 it is 0.4, which is raised to 2. The inverse gives 1000 * sqrt(10 / 40) = 500,
// and a negative size goes to 0.
TEST(StarSizeSlider, MapsTheSquareRootOfTheSizeAndRaisesSmallSizesToTwo) {
  struct Case {
    float position, size;
  } cases[] = {{0.0f, 2.0f}, {100.0f, 2.0f}, {250.0f, 2.5f}, {500.0f, 10.0f}, {1000.0f, 40.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(StarSizeOfSlider(c.position), c.size) << c.position;
  }
  EXPECT_FLOAT_EQ(StarSizeSliderPosition(10.0f), 500.0f);
  EXPECT_FLOAT_EQ(StarSizeSliderPosition(40.0f), 1000.0f);
  EXPECT_FLOAT_EQ(StarSizeSliderPosition(-3.0f), 0.0f);
}

// The last picture the display list holds; null when there is none.
const DrawOp* LastPicture(const DisplayList& display) {
  // Scans the whole list, so the last picture drawn wins.
  const DrawOp* found = nullptr;
  for (const DrawOp& op : display) {
    if (op.kind == DrawOp::Kind::kPicture) found = &op;
  }
  return found;
}

// How many pixels of the picture are not transparent, and whether any has
// green or blue.
struct PictureInk {
  int lit = 0;
  bool greenOrBlue = false;
};

// Pixels are taken four bytes at a time. A pixel counts as lit when byte 3 is nonzero, and as
// green or blue when byte 0 or byte 1 is nonzero. Byte 2 is never looked at, so pure red stars
// leave greenOrBlue false. The i + 3 bound skips a trailing partial pixel.
PictureInk InkOf(const DrawOp& picture) {
  PictureInk ink;
  for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
    ink.lit += picture.pixels[i + 3] != 0;
    ink.greenOrBlue = ink.greenOrBlue || picture.pixels[i] != 0 || picture.pixels[i + 1] != 0;
  }
  return ink;
}

class StarsDialogTest : public DialogScriptTest {
 protected:
  // Pinning seed 7 makes the scattered stars, and so the pixel comparisons, repeat from run to
  // run. The destructor unpins the seed so later tests are unaffected.
  StarsDialogTest() { PinRandomSeed(7); }
  ~StarsDialogTest() override { UnpinRandomSeed(); }
};

TEST_F(StarsDialogTest, SlidersApplyTheirValuesWhileDraggedAndKeepTheRest) {
  struct Case {
    const char* what;
    std::string events;
    // change applies the expected edits. Star size at 100 gives 0.4, raised to 2, and dragged to
    // 1000 gives 40, so a drag already writes its value. Density 250 gives 0.25, weight 750 gives
    // 0.75, and the picked #102030 keeps the starting alpha 0xFF, giving 0xFF302010.
    void (*change)(CStarSettings*);
  } cases[] = {
      {"untouched", "", [](CStarSettings*) {}},
      {"star size slider at 100", R"({"type": "set", "item": 1179, "value": 100})",
       [](CStarSettings* s) { s->starSize = 2.0f; }},
      {"star size dragged to 1000", R"({"type": "set", "item": 1179, "value": 1000, "dragging": true})",
       [](CStarSettings* s) { s->starSize = 40.0f; }},
      {"density dragged, then weight set",
       R"({"type": "set", "item": 1177, "value": 250, "dragging": true},
          {"type": "set", "item": 1180, "value": 750})",
       [](CStarSettings* s) {
         s->density = 0.25f;
         s->starWeight = 0.75f;
       }},
      {"colour picked", ClickAtPoint(CentreOf(ItemPixels(kStarsDialogId, kStarsColourItem))),
       [](CStarSettings* s) { s->color = 0xFF302010u; }},
  };
  for (const Case& c : cases) {
    // Only the colour case's events hold a mouse event. For it alone, the chooser's answer is
    // appended as a second dialog of the script.
    const bool picks = c.events.find("mouse") != std::string::npos;
    Answer(R"([{"dialog": "Outline Fill", "events": [)" + c.events + "]}" +
           (picks ? ", " + ChooserAnswer("#102030") : std::string()) + "]");
    CStarSettings s = StartingStars();
    EXPECT_TRUE(RunStarsDialog(plugin, &s)) << c.what;
    ExpectScriptMet();
    CStarSettings want = StartingStars();
    c.change(&want);
    EXPECT_FLOAT_EQ(s.density, want.density) << c.what;
    EXPECT_FLOAT_EQ(s.starSize, want.starSize) << c.what;
    EXPECT_FLOAT_EQ(s.starWeight, want.starWeight) << c.what;
    EXPECT_EQ(s.color, want.color) << c.what;
    // The fields the dialog does not show must survive every case.
    EXPECT_EQ(s.starSpare, 9) << c.what;
    EXPECT_EQ(s.rayLength, 4) << c.what;
  }
}

TEST_F(StarsDialogTest, CancelKeepsTheSettingsEvenAfterADrag) {
  // The drag moves density to 900 before Cancel. The second opening must then show density 500 and
  // star size 500, which is 10 on the square-root scale, so the drag wrote nothing back into s.
  Answer(R"([{"dialog": "Outline Fill",
              "events": [{"type": "set", "item": 1177, "value": 900, "dragging": true}],
              "end": "Cancel"},
             {"dialog": "Outline Fill", "expect": [{"item": 1177, "value": 500}, {"item": 1179, "value": 500}],
              "end": "Cancel"}])");
  CStarSettings s = StartingStars();
  EXPECT_FALSE(RunStarsDialog(plugin, &s));
  EXPECT_FALSE(RunStarsDialog(plugin, &s));
  ExpectScriptMet();
  EXPECT_EQ(s.density, 0.5f);
}

TEST_F(StarsDialogTest, ThePreviewFillsTheItemAndIsRebuiltWhenTheButtonComesUp) {
  const HostRect item = ItemPixels(kStarsDialogId, kStarsPreviewItem);
  struct Case {
    const char* what;
    std::string events;
    bool rebuilt;  // the preview that closes holds more stars than the one that opened
  } cases[] = {
      {"untouched", "", false},
      {"still dragging: the old preview",
       R"({"type": "set", "item": 1177, "value": 1000, "dragging": true})", false},
      {"let go: rebuilt",
       R"({"type": "set", "item": 1177, "value": 1000, "dragging": true},
          {"type": "set", "item": 1177, "value": 1000})",
       true},
  };
  for (const Case& c : cases) {
    Answer(R"([{"dialog": "Outline Fill", "events": [)" + c.events + R"(], "end": "Cancel"}])");
    CStarSettings s = StartingStars();
    // Density 0 at the start lets a rebuild at density 1 (slider 1000) light visibly more pixels
    // than the opening preview.
    s.density = 0.0f;
    EXPECT_FALSE(RunStarsDialog(plugin, &s)) << c.what;
    ExpectScriptMet();
    // opened is the preview drawn when the dialog opened; picture is the last one drawn before it
    // closed.
    const DrawOp* opened = LastPicture(front->LastOpened("Outline Fill").display);
    const DrawOp* picture = LastPicture(front->LastClosed("Outline Fill").display);
    ASSERT_NE(opened, nullptr) << c.what;
    ASSERT_NE(picture, nullptr) << c.what;
    // The preview is drawn at the item's top-left corner, with the item's width and height in
    // pixels.
    EXPECT_EQ(picture->rect.left, item.left) << c.what;
    EXPECT_EQ(picture->rect.top, item.top) << c.what;
    EXPECT_EQ(picture->width, item.right - item.left) << c.what;
    EXPECT_EQ(picture->height, item.bottom - item.top) << c.what;
    // Density 0 still scatters a few stars; density 1 many more.
    EXPECT_GT(InkOf(*opened).lit, 0) << c.what;
    EXPECT_EQ(InkOf(*picture).lit > InkOf(*opened).lit, c.rebuilt) << c.what;
    // Without a rebuild the closing preview is the opening one, byte for byte; a rebuild changes
    // the bytes.
    EXPECT_EQ(picture->pixels == opened->pixels, !c.rebuilt) << c.what;
  }
}

TEST_F(StarsDialogTest, PickingAColourRebuildsThePreview) {
  // Clicking the colour swatch opens the chooser after the dialog's events, and the chooser picks
  // pure red. Cancel then ends the dialog, so the rebuild is seen in the closing display only.
  Answer(R"([{"dialog": "Outline Fill", "events": [)" +
         ClickAtPoint(CentreOf(ItemPixels(kStarsDialogId, kStarsColourItem))) +
         R"(], "end": "Cancel"}, )" + ChooserAnswer("#ff0000") + "]");
  CStarSettings s = StartingStars();
  // Density 1 gives many stars, so both ink checks have pixels to look at.
  s.density = 1.0f;
  EXPECT_FALSE(RunStarsDialog(plugin, &s));
  ExpectScriptMet();
  const DrawOp* opened = LastPicture(front->LastOpened("Outline Fill").display);
  const DrawOp* closed = LastPicture(front->LastClosed("Outline Fill").display);
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(closed, nullptr);
  // The starting white stars carry green and blue bytes; after the red pick no lit pixel may have
  // either.
  EXPECT_TRUE(InkOf(*opened).greenOrBlue) << "white stars at first";
  EXPECT_GT(InkOf(*closed).lit, 0);
  EXPECT_FALSE(InkOf(*closed).greenOrBlue) << "red stars after the pick";
}

TEST_F(StarsDialogTest, APreviewWithoutMemoryIsLeftOutUntilTheNextRebuild) {
  Answer(R"([{"dialog": "Outline Fill", "events": [{"type": "set", "item": 1180, "value": 300}],
              "end": "Cancel"}])");
  CStarSettings s = StartingStars();
  const long before = LiveBlockCount();
  // Per the note, the first preview's pixel block is made to fail; FailNthAllocation(0) right
  // after the run keeps the test's later allocations from failing.
  FailNthAllocation(1);  // the first preview's pixels
  EXPECT_FALSE(RunStarsDialog(plugin, &s));
  EXPECT_TRUE(AllocationFaultFired());
  FailNthAllocation(0);
  ExpectScriptMet();
  // The block count must return to its earlier value once the dialog is gone, so the rebuilt
  // preview's pixels are not kept.
  EXPECT_EQ(LiveBlockCount(), before) << "the preview's pixels are freed with the dialog";
  // The failed preview is left out of the opening display. Setting the weight slider to 300
  // without dragging rebuilds it before the dialog closes.
  EXPECT_EQ(LastPicture(front->LastOpened("Outline Fill").display), nullptr);
  const DrawOp* rebuilt = LastPicture(front->LastClosed("Outline Fill").display);
  ASSERT_NE(rebuilt, nullptr) << "letting the slider go renders it again";
  EXPECT_GT(InkOf(*rebuilt).lit, 0);
}

}  // namespace
