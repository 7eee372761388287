// The Highlight dialog on the host application, answered by dialog scripts:
// the spot editor drawn on the item and dragged with the mouse, the
// shininess slider, the colour, and the apply type it does not show.
#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/highlight_settings.h"
#include "ui/highlight_dialog.h"

namespace {

// The settings every case starts from. A top byte of 0x80 shows whether a colour pick keeps the
// fourth byte, and applyType is checked to survive an OK untouched.
CHighlightSettings StartingHighlight() {
  CHighlightSettings s;
  s.color = 0x80FFFFFFu;
  s.size = 0.5f;
  s.lightPosition = RPoint2(0.5f, 0.5f);
  s.shininess = 2.75f;
  s.applyType = ApplyToComposite;
  return s;
}

// True when the display list frames the oval `rect`.
bool DrawsOval(const DisplayList& display, const HostRect& rect) {
  // Any frame-oval operation with exactly this rectangle counts, wherever it is in the list.
  for (const DrawOp& op : display) {
    if (op.kind == DrawOp::Kind::kFrameOval && op.rect.left == rect.left &&
        op.rect.top == rect.top && op.rect.right == rect.right && op.rect.bottom == rect.bottom) {
      return true;
    }
  }
  return false;
}

class HighlightDialogTest : public DialogScriptTest {
 protected:
  HostRect Spot() const { return ItemPixels(kHighlightDialogId, kHighlightSpotItem); }
};

// The spot's diameter is size times the item's height: 0.5 * 120 = 60. At position (0.5, 0.5) the
// oval is therefore the item's centre plus or minus 30. The dialog is answered under the name
// "Outline Fill", and the snapshot taken at opening holds the first drawing.
TEST_F(HighlightDialogTest, TheSpotIsDrawnAroundItsPositionWithItsSize) {
  // The item is 160 x 120 pixels: size 0.5 of 120 is a diameter of 60.
  const HostRect item = Spot();
  ASSERT_EQ(item.right - item.left, 160);
  ASSERT_EQ(item.bottom - item.top, 120);
  Answer(R"([{"dialog": "Outline Fill", "end": "Cancel"}])");
  CHighlightSettings s = StartingHighlight();
  EXPECT_FALSE(RunHighlightDialog(plugin, &s));
  ExpectScriptMet();
  const HostPointI c = CentreOf(item);
  EXPECT_TRUE(DrawsOval(front->LastOpened("Outline Fill").display,
                        HostRect{c.x - 30, c.y - 30, c.x + 30, c.y + 30}));
}

// Expected values follow from the 160 x 120 item. A 40 right, 30 up drag moves the centre by
// 40/160 and -30/120, to (0.75, 0.25). The handle at radius 30 dragged to 42 gives diameter 84, or
// 84/120 = 0.7. The slider at 0 gives the low end, 0.5. The colour pick keeps 0x80.
TEST_F(HighlightDialogTest, OkStoresTheSpotShininessAndColourAndKeepsTheApplyType) {
  const HostRect item = Spot();
  const HostPointI c = CentreOf(item);
  struct Case {
    const char* what;
    std::string events;
    bool picksColour;  // the events open the colour chooser, which picks #102030
    void (*change)(CHighlightSettings*);
  } cases[] = {
      {"untouched", "", false, [](CHighlightSettings*) {}},
      // 40 right and 30 up of the centre: a quarter of the width, a quarter of the height.
      {"centre dragged", MouseAt(c, "down") + ", " + MouseAt({c.x + 40, c.y - 30}, "drag") + ", " +
                             MouseAt({c.x + 40, c.y - 30}, "up"),
       false, [](CHighlightSettings* s) { s->lightPosition = RPoint2(0.75f, 0.25f); }},
      // The size handle 30 right of the centre dragged 12 further: diameter 84 of 120.
      {"size handle dragged", MouseAt({c.x + 30, c.y}, "down") + ", " +
                                  MouseAt({c.x + 42, c.y}, "drag") + ", " + MouseAt({c.x + 42, c.y}, "up"),
       false, [](CHighlightSettings* s) { s->size = 0.7f; }},
      {"a press away from the handles", MouseAt({c.x + 15, c.y + 15}, "down") + ", " +
                                            MouseAt({c.x + 50, c.y + 50}, "drag"),
       false, [](CHighlightSettings*) {}},
      {"shininess at 0", R"({"type": "set", "item": 1007, "value": 0})", false,
       [](CHighlightSettings* s) { s->shininess = 0.5f; }},
      {"colour picked", ClickAtPoint(CentreOf(ItemPixels(kHighlightDialogId, kHighlightColourItem))),
       true, [](CHighlightSettings* s) { s->color = 0x80302010u; }},
  };
  for (const Case& c : cases) {
    std::string script = R"([{"dialog": "Outline Fill", "events": [)" + c.events + R"(]})";
    if (c.picksColour) script += ", " + ChooserAnswer("#102030");
    Answer(script + "]");
    CHighlightSettings s = StartingHighlight();
    EXPECT_TRUE(RunHighlightDialog(plugin, &s)) << c.what;
    ExpectScriptMet();
    CHighlightSettings want = StartingHighlight();
    c.change(&want);
    EXPECT_EQ(s.color, want.color) << c.what;
    EXPECT_NEAR(s.size, want.size, 1e-6f) << c.what;
    EXPECT_NEAR(s.lightPosition.x, want.lightPosition.x, 1e-6f) << c.what;
    EXPECT_NEAR(s.lightPosition.y, want.lightPosition.y, 1e-6f) << c.what;
    EXPECT_NEAR(s.shininess, want.shininess, 1e-5f) << c.what;
    EXPECT_EQ(s.applyType, ApplyToComposite) << c.what;
  }
}

// The drag moves the centre by (-20, +10) with no release, and the radius stays 30. The closing
// drawing must frame the oval at the new centre plus or minus 30, while size stays 0.5.
TEST_F(HighlightDialogTest, DraggingTheCentreKeepsTheRadius) {
  const HostPointI c = CentreOf(Spot());
  Answer(R"([{"dialog": "Outline Fill", "events": [)" + MouseAt(c, "down") + ", " +
         MouseAt({c.x - 20, c.y + 10}, "drag") + "]}]");
  CHighlightSettings s = StartingHighlight();
  EXPECT_TRUE(RunHighlightDialog(plugin, &s));
  ExpectScriptMet();
  EXPECT_NEAR(s.size, 0.5f, 1e-6f);
  EXPECT_TRUE(DrawsOval(front->LastClosed("Outline Fill").display,
                        HostRect{c.x - 50, c.y - 20, c.x + 10, c.y + 40}));
}

// The first opening drags the spot and sets the slider to 10, then cancels, so the caller's
// settings must stay as they were. The second opening must show shininess 2.75 as slider position
// 500, and the spot back at the centre.
TEST_F(HighlightDialogTest, CancelChangesNothingAndTheNextOpeningShowsTheCallersValues) {
  const HostPointI c = CentreOf(Spot());
  Answer(R"([{"dialog": "Outline Fill", "events": [)" + MouseAt(c, "down") + ", " +
         MouseAt({c.x - 20, c.y + 10}, "drag") +
         R"(, {"type": "set", "item": 1007, "value": 10}], "end": "Cancel"},
             {"dialog": "Outline Fill", "expect": [{"item": 1007, "value": 500}], "end": "Cancel"}])");
  CHighlightSettings s = StartingHighlight();
  EXPECT_FALSE(RunHighlightDialog(plugin, &s));
  EXPECT_FALSE(RunHighlightDialog(plugin, &s));
  ExpectScriptMet();
  EXPECT_EQ(s.lightPosition.x, 0.5f);
  EXPECT_EQ(s.lightPosition.y, 0.5f);
  EXPECT_EQ(s.shininess, 2.75f);
  EXPECT_TRUE(DrawsOval(front->LastOpened("Outline Fill").display,
                        HostRect{c.x - 30, c.y - 30, c.x + 30, c.y + 30}));
}

}  // namespace
