// The Marble dialog on the host application, answered by dialog scripts:
// sliders and "%5.2f" fields, Reset, sliders following the mouse, the ramp
// strip in the group box, "Latest", presets and the settings of a look.
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/marble_settings.h"
#include "host/preset_folder.h"
#include "ui/marble_dialog.h"

namespace {

constexpr float kQuarterPi = static_cast<float>(std::numbers::pi / 4.0);

std::string MarbleAnswer(const std::string& events, const std::string& expect = "",
                         const char* end = "OK") {
  return R"({"dialog": "Contour Gradient", "events": [)" + events + R"(], "expect": [)" + expect +
         R"(], "end": ")" + end + R"("})";
}

std::string Expect(std::int32_t item, const std::string& key, const std::string& value) {
  return R"({"item": )" + std::to_string(item) + R"(, ")" + key + R"(": )" + value + "}";
}

struct MarbleOut {
  std::uint32_t colours[kMaxRampStops] = {};
  float positions[kMaxRampStops] = {};
  std::int32_t count = -1;
  float turbulence = -1, speed = -1, angle = -1;
  std::int32_t deleteOriginal = -1;
  std::uint32_t background = 0;
};

class MarbleDialogTest : public DialogScriptTest {
 protected:
  void SetUp() override {
    DialogScriptTest::SetUp();
    char folder[] = "/tmp/qf_marble_presets_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root = folder;
    setenv("QUILLFIRE_PRESETS", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUILLFIRE_PRESETS");
    std::filesystem::remove_all(root);
  }
  bool RunCommand(MarbleOut* o) {
    return RunMarbleDialog(plugin, o->colours, o->positions, &o->count, &o->turbulence, &o->speed,
                           &o->angle, &o->deleteOriginal, &o->background);
  }
  std::filesystem::path root;
};

TEST_F(MarbleDialogTest, SettingsAngleOpensOnItsSliderAndComesBack) {
  CMarbleSettings s;
  s.angle = kQuarterPi;
  s.turbulence = 0.8f;
  Answer("[" +
         MarbleAnswer("", Expect(kMarbleAngleItem, "value", "500") + ", " +
                              Expect(kMarbleAngleField, "text", "\" 0.50\"") + ", " +
                              Expect(kMarbleTurbulenceItem, "value", "800") + ", " +
                              Expect(kMarbleDeleteOriginalsItem, "visible", "false") + ", " +
                              Expect(kMarbleBackgroundColourItem, "visible", "false") + ", " +
                              Expect(kMarbleBackgroundLabelItem, "visible", "false")) +
         "]");
  ASSERT_TRUE(EditMarbleSettings(plugin, &s));
  ExpectScriptMet();
  EXPECT_NEAR(s.angle, kQuarterPi, 1e-6f);
  EXPECT_NEAR(s.turbulence, 0.8f, 1e-6f);
  // The default ramp (black at 0 and 1, red at 0.5) comes back sorted.
  ASSERT_EQ(s.count, 3);
  EXPECT_EQ(s.positions[0], 0.0f);
  EXPECT_EQ(s.positions[1], 0.5f);
  EXPECT_EQ(s.positions[2], 1.0f);
  EXPECT_EQ(s.colors[1], 0xFF0000FFu);
}

TEST_F(MarbleDialogTest, TypedValuesAreReadAsFloatsAndClamped) {
  struct Case {
    const char* typed;
    const char* shown;
    int slider;
  } cases[] = {
      {"1.7", " 1.00", 1000}, {"-3", " 0.00", 0}, {"0.25xyz", " 0.25", 250},
      // Each OK writes "Latest": a text without a number keeps the 0.125 before it.
      {"  .125", " 0.12", 125}, {"abc", " 0.12", 125},
  };
  for (const Case& c : cases) {
    std::string typed = R"({"type": "text", "item": 1005, "text": ")";
    typed += c.typed;
    typed += "\"}";
    std::string shown = "\"";
    shown += c.shown;
    shown += "\"";
    std::string script = "[";
    script += MarbleAnswer(typed, Expect(kMarbleTurbulenceField, "text", shown) + ", " +
                                      Expect(kMarbleTurbulenceItem, "value", std::to_string(c.slider)));
    script += "]";
    Answer(script);
    MarbleOut out;
    ASSERT_TRUE(RunCommand(&out)) << c.typed;
    ExpectScriptMet();
    EXPECT_NEAR(out.turbulence, c.slider / 1000.0f, 1e-6f) << c.typed;
  }
}

TEST_F(MarbleDialogTest, SlidersFollowTheMouseAndResetBringsBackOneHalf) {
  const HostRect speed = ItemPixels(kMarbleDialogId, kMarbleSpeedItem);
  const std::int32_t y = (speed.top + speed.bottom) / 2;
  // A quarter of the way along the track, which runs 4 pixels inside the item.
  const std::int32_t x = speed.left + 4 + (speed.right - speed.left - 8) / 4;
  const float want = static_cast<float>(x - (speed.left + 4)) /
                     static_cast<float>((speed.right - 4) - (speed.left + 4));
  Answer("[" + MarbleAnswer(MouseAt({x, y}, "down") + ", " + MouseAt({x, y}, "up")) + "]");
  MarbleOut out;
  ASSERT_TRUE(RunCommand(&out));
  ExpectScriptMet();
  EXPECT_NEAR(out.speed, want, 1e-3f);
  // "Latest" brought the speed back; Reset sets all three to 0.5 again.
  Answer("[" +
         MarbleAnswer(R"({"type": "set", "item": 1010, "value": 900}, {"type": "click", "item": 1011})",
                      Expect(kMarbleSpeedField, "text", "\" 0.50\"") + ", " +
                          Expect(kMarbleAngleItem, "value", "500")) +
         "]");
  ASSERT_TRUE(RunCommand(&out));
  ExpectScriptMet();
  EXPECT_NEAR(out.speed, 0.5f, 1e-6f);
  EXPECT_NEAR(out.angle, kQuarterPi, 1e-6f);
}

TEST_F(MarbleDialogTest, OkWritesLatestAndPresetsAreSavedAndRecalled) {
  const HostRect strip = ItemPixels(kMarbleDialogId, kMarbleStripItem);
  const std::int32_t y = (strip.top + strip.bottom) / 2;
  const std::int32_t x = strip.left + 1 + (strip.right - strip.left - 2) / 4;
  // A stop added at a quarter, the angle at 0.2, saved as "Veins".
  Answer("[" +
         MarbleAnswer(ClickAtPoint({x, y}) +
                      R"(, {"type": "set", "item": 1010, "value": 200}, {"type": "click", "item": 1003})") +
         ", " + ChooserAnswer("#00ff00") +
         R"(, {"dialog": "Preset Name", "events": [{"type": "text", "item": 1005, "text": "Veins"}]}])");
  MarbleOut out;
  ASSERT_TRUE(RunCommand(&out));
  ExpectScriptMet();
  ASSERT_EQ(out.count, 4);
  for (int i = 1; i < out.count; ++i) EXPECT_LT(out.positions[i - 1], out.positions[i]) << i;
  EXPECT_EQ(out.positions[0], 0.0f);
  EXPECT_EQ(out.positions[3], 1.0f);
  EXPECT_NEAR(out.angle, 0.2f * static_cast<float>(std::numbers::pi / 2.0), 1e-6f);
  EXPECT_TRUE(std::filesystem::exists(root / kMarbleKind / "Veins"));
  EXPECT_TRUE(std::filesystem::exists(root / kMarbleKind / kLatestMarble));

  // "Latest" reopens the angle; Reset and Cancel leave "Latest" as it was.
  Answer("[" + MarbleAnswer(R"({"type": "click", "item": 1011})",
                            Expect(kMarbleAngleItem, "value", "500"), "Cancel") + "]");
  EXPECT_FALSE(RunCommand(&out));
  ExpectScriptMet();
  EXPECT_EQ(front->LastOpened("Contour Gradient").items.at(kMarbleAngleField).text, " 0.20");

  // Reset and OK write "Latest" with 0.5; choosing "Veins" brings 0.2 back.
  Answer("[" + MarbleAnswer(R"({"type": "click", "item": 1011})") + ", " +
         MarbleAnswer(R"({"type": "select", "item": 1004, "entries": [[1]]})",
                      Expect(kMarbleAngleItem, "value", "200")) + "]");
  ASSERT_TRUE(RunCommand(&out));
  ASSERT_TRUE(RunCommand(&out));
  ExpectScriptMet();
  EXPECT_EQ(out.count, 4);

  // "Latest" cannot be removed; "Veins" can, and the dialog falls back to
  // "Latest", which the last OK wrote with the angle "Veins" brought.
  Answer("[" + MarbleAnswer(R"({"type": "click", "item": 1011}, {"type": "click", "item": 1006}, )"
                            R"({"type": "select", "item": 1004, "entries": [[1]]}, )"
                            R"({"type": "click", "item": 1006})",
                            Expect(kMarbleAngleItem, "value", "200") + ", " +
                                Expect(kMarblePresetsItem, "selected", "[[0]]")) +
         R"(, {"dialog": "Message", "expect": [{"item": 3, "text": "Cannot delete default colors"}]}])");
  EXPECT_TRUE(RunCommand(&out));
  ExpectScriptMet();
  EXPECT_FALSE(std::filesystem::exists(root / kMarbleKind / "Veins"));
}

}  // namespace
