// The Offset dialog on the host application, answered by dialog scripts:
// the distance shown truncated toward zero and stored as the whole number
// read back.
#include "ui/offset_dialog.h"

#include <cmath>
#include <limits>
#include <string>

#include "dialog_script_fixture.h"
#include "effects/offset_settings.h"

namespace {

using OffsetDialogTest = DialogScriptTest;

// Values are truncated toward zero, so -10.75 gives -10 and both 0.5 and -0.5 give 0. Values
// beyond the 32-bit int range are clamped: 1e20 and infinity give 2147483647, and -1e20 gives
// -2147483648. NaN gives 0.
TEST(ShownOffsetDistance, TruncatesTowardZeroWithinTheRangeOfAnInt) {
  struct Case {
    float distance;
    long shown;
  } cases[] = {
      {10.75f, 10},
      {-10.75f, -10},
      {0.5f, 0},
      {-0.5f, 0},
      {3.0f, 3},
      {1e20f, 2147483647L},
      {-1e20f, -2147483648L},
      {std::numeric_limits<float>::infinity(), 2147483647L},
      {std::nanf(""), 0},
  };
  // A long result is compared, so the clamped ends are checked exactly.
  for (const Case& c : cases) EXPECT_EQ(ShownOffsetDistance(c.distance), c.shown) << c.distance;
}

TEST_F(OffsetDialogTest, TheDistanceIsShownAndStoredAsAWholeNumber) {
  struct Case {
    float distance;
    const char* shown;
    const char* typed;  // null: confirmed untouched
    float stored;
  } cases[] =
      {
          {10.75f, "10", nullptr, 10.0f}, {-3.9f, "-3", nullptr, -3.0f},
          {10.75f, "10", "25", 25.0f},    {10.75f, "10", "-4.6", -4.0f},
          {10.75f, "10", "far", 10.75f},  // no number: the distance stays as it was
          {10.75f, "10", "", 10.75f},
      };
  for (const Case& c : cases) {
    std::string events;
    if (c.typed)
      events = R"({"type": "text", "item": 1205, "text": ")" + std::string(c.typed) + R"("})";
    // The command's dialog, then the composite editor's on a settings object.
    const std::string answer = R"({"dialog": "About", "events": [)" + events + "]}";
    // The same answer is used twice, once for each overload's opening.
    Answer("[" + answer + ", " + answer + "]");
    float distance = c.distance;
    COffsetSettings settings;
    settings.distance = c.distance;
    EXPECT_TRUE(RunOffsetDialog(plugin, &distance));
    EXPECT_TRUE(RunOffsetDialog(plugin, &settings));
    ExpectScriptMet();
    EXPECT_EQ(distance, c.stored) << c.distance << " typed " << (c.typed ? c.typed : "nothing");
    EXPECT_EQ(settings.distance, c.stored)
        << c.distance << " typed " << (c.typed ? c.typed : "nothing");
    // Exactly two openings are expected for each case, and both must show the truncated text.
    ASSERT_EQ(front->opened.size(), 2u);
    for (const auto& [name, seen] : front->opened) {
      EXPECT_EQ(seen.items.at(kOffsetDistanceItem).text, c.shown) << c.distance;
    }
  }
}

// After Cancel, both values must keep their fractions, 10.75 and -2.5, because nothing is read
// back from the field.
TEST_F(OffsetDialogTest, CancelLeavesTheDistance) {
  Answer(
      R"([{"dialog": "About", "events": [{"type": "text", "item": 1205, "text": "99"}], "end": "Cancel"},
             {"dialog": "About", "events": [{"type": "text", "item": 1205, "text": "99"}], "end": "Cancel"}])");
  float distance = 10.75f;
  COffsetSettings settings;
  settings.distance = -2.5f;
  EXPECT_FALSE(RunOffsetDialog(plugin, &distance));
  EXPECT_FALSE(RunOffsetDialog(plugin, &settings));
  ExpectScriptMet();
  EXPECT_EQ(distance, 10.75f);
  EXPECT_EQ(settings.distance, -2.5f);
}

}  // namespace
