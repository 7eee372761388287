// The Bevel dialog on the host application, answered by dialog scripts: the
// clamps and normalisation on opening, the slider scales, the light sphere,
// the items of each mode, and the fields the dialog does not show.
#include <cmath>
#include <string>

#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/bevel_settings.h"
#include "ui/bevel_dialog.h"
#include "ui/light_sphere.h"

namespace {

// Each field gets a distinct value; option1 to option3 are never shown by the dialog, so any
// change to them shows as a difference from 11, 12 and 13. The light (0, 0.6, 0.8) already has
// unit length, and shininess 2.75 and size 10 sit at the middle of their sliders.
CBevelSettings StartingBevel() {
  CBevelSettings s;
  s.option1 = 11;
  s.option2 = 12;
  s.option3 = 13;
  s.lightVector = RPoint3(0.0f, 0.6f, 0.8f);
  s.size = 10.0f;
  s.color = 0xFF0000FFu;
  s.shininess = 2.75f;
  s.applyType = ApplyToPrevious;
  s.backgroundColor = 0xFF00FF00u;
  s.deleteOriginal = 0;
  return s;
}

void ExpectLightNear(const RPoint3& got, const RPoint3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

class BevelDialogTest : public DialogScriptTest {
 protected:
  // The sphere's centre and a point on its rim in the real item.
  HostPointI SphereCentre() const {
    // Placing the sphere on the item's pixel rectangle in the real dialog lets clicks aim at the
    // same centre and rim the dialog's own sphere uses.
    LightSphere sphere(kBevelLightItem, nullptr);
    sphere.PlaceOn(ItemPixels(kBevelDialogId, kBevelLightItem));
    return sphere.Centre();
  }
  std::int32_t SphereRadius() const {
    LightSphere sphere(kBevelLightItem, nullptr);
    sphere.PlaceOn(ItemPixels(kBevelDialogId, kBevelLightItem));
    return sphere.Radius();
  }
};

TEST_F(BevelDialogTest, OpeningClampsAndNormalisesAndOkMapsTheSlidersBack) {
  // The shininess slider maps 0 to 1000 linearly onto 0.5 to 5, so 2.75 sits at 500 and slider 200
  // gives 0.5 + 4.5 × 0.2 = 1.4. The size slider is the size times 50, so 10 sits at 500, 250
  // gives 5, and 25 opens clamped at 1000 and returns 20.
  struct Case {
    const char* what;
    void (*start)(CBevelSettings*);
    std::string events;
    int shininessSlider, sizeSlider;     // the sliders once the events are done
    float shininess, size;               // returned
    RPoint3 light;                       // returned
  } cases[] = {
      {"shininess 7 opens at the end", [](CBevelSettings* s) { s->shininess = 7.0f; }, "", 1000, 500,
       5.0f, 10.0f, RPoint3(0.0f, 0.6f, 0.8f)},
      {"shininess 0.1 opens at the start", [](CBevelSettings* s) { s->shininess = 0.1f; }, "", 0, 500,
       0.5f, 10.0f, RPoint3(0.0f, 0.6f, 0.8f)},
      {"size 25 opens at the end", [](CBevelSettings* s) { s->size = 25.0f; }, "", 500, 1000, 2.75f,
       20.0f, RPoint3(0.0f, 0.6f, 0.8f)},
      {"a zero light", [](CBevelSettings* s) { s->lightVector = RPoint3(0.0f, 0.0f, 0.0f); }, "", 500,
       500, 2.75f, 10.0f, RPoint3(-1.0f, -1.0f, 1.0f) / std::sqrt(3.0f)},
      {"a long light", [](CBevelSettings* s) { s->lightVector = RPoint3(0.0f, 3.0f, 4.0f); }, "", 500,
       500, 2.75f, 10.0f, RPoint3(0.0f, 0.6f, 0.8f)},
      {"sliders moved", [](CBevelSettings*) {},
       R"({"type": "set", "item": 1079, "value": 200}, {"type": "set", "item": 1083, "value": 250})",
       200, 250, 1.4f, 5.0f, RPoint3(0.0f, 0.6f, 0.8f)},
  };
  // A zero light opens as the default (-1, -1, 1) divided by √3, and a long light is normalised:
  // (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8).
  for (const Case& c : cases) {
    CBevelSettings s = StartingBevel();
    c.start(&s);
    // The expectations read both sliders after the events have run, and without an "end" the
    // dialog is confirmed.
    Answer(R"([{"dialog": "3D", "events": [)" + c.events + R"(], "expect": [{"item": 1079, "value": )" +
           std::to_string(c.shininessSlider) + R"(}, {"item": 1083, "value": )" +
           std::to_string(c.sizeSlider) + "}]}]");
    EXPECT_TRUE(RunBevelDialog(plugin, &s, DialogMode::kCommand)) << c.what;
    ExpectScriptMet();
    EXPECT_NEAR(s.shininess, c.shininess, 1e-5f) << c.what;
    EXPECT_NEAR(s.size, c.size, 1e-5f) << c.what;
    ExpectLightNear(s.lightVector, c.light, c.what);
  }
}

TEST_F(BevelDialogTest, SlidersOpenAtTheMappedPositions) {
  // Two cancelled runs: the first opens above both maxima and shows both sliders at 1000, the
  // second opens at the minimum shininess 0.5 (slider 0) and at size 5 (slider 250).
  Answer(R"([{"dialog": "3D", "expect": [{"item": 1079, "value": 1000}, {"item": 1083, "value": 1000}],
              "end": "Cancel"},
             {"dialog": "3D", "expect": [{"item": 1079, "value": 0}, {"item": 1083, "value": 250}],
              "end": "Cancel"}])");
  CBevelSettings s = StartingBevel();
  s.shininess = 7.0f;
  s.size = 25.0f;
  EXPECT_FALSE(RunBevelDialog(plugin, &s, DialogMode::kCommand));
  // Clamping affects only what the dialog shows; Cancel leaves the stored values out of range.
  EXPECT_EQ(s.shininess, 7.0f) << "Cancel keeps even the clamped value";
  EXPECT_EQ(s.size, 25.0f);
  s.shininess = 0.5f;
  s.size = 5.0f;
  // The second run uses composite mode, so this checks that the slider mapping is the same in both
  // modes.
  EXPECT_FALSE(RunBevelDialog(plugin, &s, DialogMode::kComposite));
  ExpectScriptMet();
}

TEST_F(BevelDialogTest, TheSphereSetsTheLightFromAClick) {
  const HostPointI o = SphereCentre();
  const std::int32_t r = SphereRadius();
  struct Case {
    const char* what;
    HostPointI click;
    // A click gives a unit light whose x grows to the right of the centre and whose y grows
    // upward, against screen y; half a radius down gives y = -0.5 and z = √(1 - 0.25). A click
    // beyond the rim is held to the rim.
    RPoint3 light;
  } cases[] = {
      {"centre", o, RPoint3(0.0f, 0.0f, 1.0f)},
      {"rim, left", {o.x - r, o.y}, RPoint3(-1.0f, 0.0f, 0.0f)},
      {"beyond the rim, on the item's edge", {o.x - r - 2, o.y}, RPoint3(-1.0f, 0.0f, 0.0f)},
      {"half way down", {o.x, o.y + r / 2}, RPoint3(0.0f, -0.5f, std::sqrt(0.75f))},
  };
  for (const Case& c : cases) {
    CBevelSettings s = StartingBevel();
    Answer(R"([{"dialog": "3D", "events": [)" + ClickAtPoint(c.click) + R"(]}])");
    EXPECT_TRUE(RunBevelDialog(plugin, &s, DialogMode::kComposite)) << c.what;
    ExpectScriptMet();
    ExpectLightNear(s.lightVector, c.light, c.what);
  }
}

TEST_F(BevelDialogTest, EachModeShowsItsItemsAndKeepsTheOthers) {
  struct Case {
    const char* what;
    DialogMode mode;
    std::int32_t applyType;
    std::string events;
    std::int32_t wantApplyType, wantDelete;
  } cases[] = {
      {"command, untouched", DialogMode::kCommand, 2, "", 2, 0},
      {"command, delete checked", DialogMode::kCommand, 1,
       R"({"type": "click", "item": 1089})", 1, 1},
      {"composite, previous effect", DialogMode::kComposite, 1, "", 1, 0},
      {"composite, local colour", DialogMode::kComposite, 0, "", 0, 0},
      {"composite, the composite reads as local", DialogMode::kComposite, 2, "", 0, 0},
      {"composite, local picked", DialogMode::kComposite, 1, R"({"type": "click", "item": 1082})", 0,
       0},
      {"composite, previous picked", DialogMode::kComposite, 0, R"({"type": "click", "item": 1080})",
       1, 0},
  };
  // Composite mode offers only the local and previous choices, so applyType 2 comes back as 0
  // there, while command mode keeps it untouched.
  for (const Case& c : cases) {
    CBevelSettings s = StartingBevel();
    s.applyType = c.applyType;
    Answer(R"([{"dialog": "3D", "events": [)" + c.events + R"(]}])");
    EXPECT_TRUE(RunBevelDialog(plugin, &s, c.mode)) << c.what;
    ExpectScriptMet();
    EXPECT_EQ(s.applyType, c.wantApplyType) << c.what;
    EXPECT_EQ(s.deleteOriginal, c.wantDelete) << c.what;
    EXPECT_EQ(s.option1, 11) << c.what;
    EXPECT_EQ(s.option2, 12) << c.what;
    EXPECT_EQ(s.option3, 13) << c.what;
    // Command mode shows the background colour, its label and the delete-originals box; composite
    // mode shows the local-colour and apply-to-previous radios instead.
    const bool command = c.mode == DialogMode::kCommand;
    const SeenDialog& seen = front->LastOpened("3D");
    for (std::int32_t id : {kBevelBackgroundColourItem, kBevelBackgroundLabelItem,
                            kBevelDeleteOriginalsItem}) {
      EXPECT_EQ(seen.items.at(id).visible, command) << c.what << ", item " << id;
    }
    for (std::int32_t id : {kBevelLocalColourItem, kBevelApplyToPreviousItem}) {
      EXPECT_EQ(seen.items.at(id).visible, !command) << c.what << ", item " << id;
    }
    if (!command) {
      // In composite mode the apply-to-previous radio opens checked exactly when the starting
      // applyType is ApplyToPrevious.
      EXPECT_EQ(seen.items.at(kBevelApplyToPreviousItem).boolean, c.applyType == ApplyToPrevious)
          << c.what;
    }
  }
}

TEST_F(BevelDialogTest, TheBackgroundSwatchPicksInCommandModeAndCancelChangesNothing) {
  // The first run clicks the background swatch, where the chooser picks #102030, and is confirmed;
  // the second run moves the light to the sphere's centre and the size slider to 0, then cancels.
  Answer(R"([{"dialog": "3D", "events": [)" +
         ClickAtPoint(CentreOf(ItemPixels(kBevelDialogId, kBevelBackgroundColourItem))) + "]}, " +
         ChooserAnswer("#102030") + R"(, {"dialog": "3D", "events": [)" +
         ClickAtPoint(SphereCentre()) + R"(, {"type": "set", "item": 1083, "value": 0}],
          "end": "Cancel"}])");
  CBevelSettings s = StartingBevel();
  EXPECT_TRUE(RunBevelDialog(plugin, &s, DialogMode::kCommand));
  // The byte order matches the background dialog: #102030 is stored as 0xFF302010.
  EXPECT_EQ(s.backgroundColor, 0xFF302010u);
  // Copied after the first run, so the cancelled run is compared with what OK stored rather than
  // with the starting values.
  const CBevelSettings before = s;
  EXPECT_FALSE(RunBevelDialog(plugin, &s, DialogMode::kCommand));
  ExpectScriptMet();
  ExpectLightNear(s.lightVector, before.lightVector, "cancelled");
  EXPECT_EQ(s.size, before.size);
}

}  // namespace
