// The drawings of the two light controls compared with expected display
// lists in tests/ui/golden/*.json, so that a drawing fault shows as a diff.
// Each file holds what the dialog's draw procedure painted for the control
// (from its white ground on), in the "display" format of the dialog state,
// one operation a line.
//
// To regenerate the files after an intended change of the drawing, run
//   QF_UPDATE_GOLDEN=1 build/<dir>/tests/test_ui --gtest_filter='LightControlDrawing*'
// and review the diff of tests/ui/golden before committing it.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/bevel_settings.h"
#include "effects/highlight_settings.h"
#include "ui/bevel_dialog.h"
#include "ui/colour_swatch.h"
#include "ui/highlight_dialog.h"
#include "ui/light_sphere.h"

namespace {

std::string GoldenPath(const std::string& name) {
  return std::string(QF_SOURCE_DIR) + "/tests/ui/golden/" + name + ".json";
}

// The control's part of the display list: from the colour set for its ground
// (the fill of the item pulled in as a swatch's is) to the end, the control
// being painted last.
DisplayList ControlDrawing(const DisplayList& display, const HostRect& item) {
  const HostRect ground = SwatchPaintRect(item);
  for (std::size_t i = display.size(); i-- > 1;) {
    const DrawOp& op = display[i];
    if (op.kind == DrawOp::Kind::kFillRect && op.rect.left == ground.left &&
        op.rect.top == ground.top && op.rect.right == ground.right &&
        op.rect.bottom == ground.bottom && display[i - 1].kind == DrawOp::Kind::kColor) {
      return DisplayList(display.begin() + static_cast<std::ptrdiff_t>(i - 1), display.end());
    }
  }
  ADD_FAILURE() << "the control's ground is not drawn";
  return {};
}

// The display list as the dialog state writes it, one operation a line.
std::string DisplayLines(const DisplayList& display) {
  HostDialogObject holder;
  holder.display = display;
  const std::string state = DialogStateJson(holder);
  const std::string key = "\"display\":";
  const std::size_t at = state.rfind(key);
  if (at == std::string::npos || state.back() != '}') return state;
  std::string list = state.substr(at + key.size(), state.size() - at - key.size() - 1);
  std::string lines;
  for (std::size_t i = 0; i < list.size(); ++i) {
    lines += list[i];
    const bool opens = list[i] == '[' && i == 0;
    const bool separates = list[i] == ',' && i > 0 && list[i - 1] == '}';
    if (opens || separates) lines += '\n';
    if (i + 2 == list.size() && list[i] == '}') lines += '\n';
  }
  return lines + "\n";
}

std::string ReadGolden(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void CompareWithGolden(const std::string& name, const DisplayList& drawing) {
  const std::string got = DisplayLines(drawing);
  const std::string path = GoldenPath(name);
  if (std::getenv("QF_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << got;
    return;
  }
  EXPECT_EQ(got, ReadGolden(path)) << "the drawing differs from " << path;
}

class LightControlDrawing : public DialogScriptTest {};

TEST_F(LightControlDrawing, HighlightSpot) {
  const HostRect item = ItemPixels(kHighlightDialogId, kHighlightSpotItem);
  const HostPointI c{item.left + 40, item.top + 60};  // the spot's centre as it opens
  struct Case {
    const char* golden;
    std::string events;
  } cases[] = {
      {"highlight_opened", ""},
      // The centre dragged 30 right and 20 up, then the size handle 10 out.
      {"highlight_dragged", MouseAt(c, "down") + ", " + MouseAt({c.x + 30, c.y - 20}, "drag") + ", " +
                                MouseAt({c.x + 30, c.y - 20}, "up") + ", " +
                                MouseAt({c.x + 54, c.y - 20}, "down") + ", " +
                                MouseAt({c.x + 64, c.y - 20}, "drag")},
  };
  for (const Case& k : cases) {
    Answer(R"([{"dialog": "Outline Fill", "events": [)" + k.events + R"(], "end": "Cancel"}])");
    CHighlightSettings s;
    s.lightPosition = RPoint2(0.25f, 0.5f);
    s.size = 0.4f;  // a diameter of 48: the size handle 24 right of the centre
    EXPECT_FALSE(RunHighlightDialog(plugin, &s));
    ExpectScriptMet();
    CompareWithGolden(k.golden, ControlDrawing(front->LastClosed("Outline Fill").display, item));
  }
}

TEST_F(LightControlDrawing, BevelLightSphere) {
  const HostRect item = ItemPixels(kBevelDialogId, kBevelLightItem);
  LightSphere sphere(kBevelLightItem, nullptr);
  sphere.PlaceOn(item);
  const HostPointI o = sphere.Centre();
  const std::int32_t r = sphere.Radius();
  struct Case {
    const char* golden;
    std::string events;
  } cases[] = {
      {"bevel_opened", ""},                                           // (-1, -1, 1) normalised
      {"bevel_centre", ClickAtPoint(o)},                              // towards the viewer
      {"bevel_top", ClickAtPoint({o.x, o.y - r})},                    // straight up, in the plane
      {"bevel_right_low", ClickAtPoint({o.x + r / 2, o.y + r / 3})},  // right and down, lit
  };
  for (const Case& k : cases) {
    Answer(R"([{"dialog": "3D", "events": [)" + k.events + R"(], "end": "Cancel"}])");
    CBevelSettings s;
    s.lightVector = RPoint3(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(RunBevelDialog(plugin, &s, DialogMode::kComposite));
    ExpectScriptMet();
    CompareWithGolden(k.golden, ControlDrawing(front->LastClosed("3D").display, item));
  }
}

}  // namespace
