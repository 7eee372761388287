/*
 * Maps a CBevelSettings to and from the dialog's items through the process-wide working values
 * gBevelWorking. RunBevelDialog copies the settings into a BevelValues, hands it with a run
 * callback to RunOnValuesInMode, and stores it back only when the run is confirmed.
 * RunBevelOnWorkingValues builds a CommonDialog whose swatches and light sphere point straight
 * into gBevelWorking.values, so they edit it in place. WriteBevelItems fills the sliders and
 * buttons at initialisation, and ReadBevelItems reads them back on OK. Command and composite mode
 * each write and read only their own items.
 */
#include "ui/bevel_dialog.h"

#include <algorithm>

#include "effects/bevel_settings.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/light_sphere.h"
#include "ui/slider.h"
#include "ui/working_values.h"

namespace {

// Shininess runs from 0.5 to 5 over its slider, the size from 0 to 20.
constexpr float kBevelShininessLow = 0.5f;
constexpr float kBevelShininessHigh = 5.0f;
constexpr float kBevelSizeHigh = 20.0f;

// What the dialog edits of a CBevelSettings.
struct BevelValues {
  std::uint32_t color = 0;
  RPoint3 lightVector{0.0f, 0.0f, 1.0f};
  float size = 0.0f;
  float shininess = 0.0f;
  std::int32_t applyType = 0;
  std::uint32_t backgroundColor = 0;
  std::int32_t deleteOriginal = 0;
};

// The Bevel dialog's process-wide working values.
WorkingValues<BevelValues> gBevelWorking;

// RunCommonDialog hides these items outside command mode, and the next list outside composite
// mode.
constexpr std::int32_t kBevelCommandOnlyItems[] = {
    kBevelBackgroundColourItem, kBevelBackgroundLabelItem, kBevelDeleteOriginalsItem};
constexpr std::int32_t kBevelCompositeOnlyItems[] = {kBevelLocalColourItem,
                                                     kBevelApplyToPreviousItem};

// The aggregate is initialised by position, so the argument order must follow BevelValues' field
// order.
BevelValues BevelValuesOf(const CBevelSettings& s) {
  return BevelValues{s.color,     s.lightVector, s.size,          s.shininess,
                     s.applyType, s.backgroundColor, s.deleteOriginal};
}

void StoreBevelValues(const BevelValues& v, CBevelSettings* s) {
  s->color = v.color;
  s->lightVector = v.lightVector;
  s->size = v.size;
  s->shininess = v.shininess;
  s->applyType = v.applyType;
  s->backgroundColor = v.backgroundColor;
  s->deleteOriginal = v.deleteOriginal;
}

// What the dialog opens with: the shininess within its range and the light
// a unit vector, a zero one pointing from the top left towards the viewer.
void PrepareBevelValues(BevelValues* v) {
  // Example: a stored shininess of 7 opens as 5, and one of 0.2 opens as 0.5.
  v->shininess = std::clamp(v->shininess, kBevelShininessLow, kBevelShininessHigh);
  // Example: (0, 0, 0) becomes (-1, -1, 1), which Normalize then turns into about (-0.577, -0.577,
  // 0.577).
  if (FloatSign(v->lightVector.Mag()) == 0) v->lightVector = RPoint3(-1.0f, -1.0f, 1.0f);
  v->lightVector.Normalize();
}

float BevelShininessPosition(float shininess) {
  return SliderPosition(shininess, kBevelShininessLow, kBevelShininessHigh);
}

float BevelSizePosition(float size) { return SliderPosition(size, 0.0f, kBevelSizeHigh); }

// The light sphere edits the light vector in place.
void WriteBevelItems(HostDialog dialog, DialogMode mode) {
  BevelValues& v = gBevelWorking.values;
  // This changes the working values themselves, not a copy, before any item shows them.
  PrepareBevelValues(&v);
  WriteSlider(dialog, kBevelShininessItem, BevelShininessPosition(v.shininess));
  WriteSlider(dialog, kBevelSizeItem, BevelSizePosition(v.size));
  // Command mode has only the check box, and composite mode only the two radio buttons, exactly
  // one of which is checked.
  if (mode == DialogMode::kCommand) {
    SetItemChecked(dialog, kBevelDeleteOriginalsItem, v.deleteOriginal != 0);
  } else {
    SetItemChecked(dialog, kBevelApplyToPreviousItem, v.applyType == ApplyToPrevious);
    SetItemChecked(dialog, kBevelLocalColourItem, v.applyType != ApplyToPrevious);
  }
}

void ReadBevelItems(HostDialog dialog, DialogMode mode) {
  BevelValues& v = gBevelWorking.values;
  // The current value's position goes along with the item, and the result is mapped back over the
  // same range used when writing.
  v.shininess = SliderValue(ReadSlider(dialog, kBevelShininessItem, BevelShininessPosition(v.shininess)),
                            kBevelShininessLow, kBevelShininessHigh);
  v.size = SliderValue(ReadSlider(dialog, kBevelSizeItem, BevelSizePosition(v.size)), 0.0f,
                       kBevelSizeHigh);
  if (mode == DialogMode::kCommand) {
    v.deleteOriginal = IsItemChecked(dialog, kBevelDeleteOriginalsItem) ? 1 : 0;
  } else {
    // Only the apply-to-previous radio is read, and any other state gives ApplyNone.
    v.applyType = IsItemChecked(dialog, kBevelApplyToPreviousItem) ? ApplyToPrevious : ApplyNone;
  }
}

bool RunBevelOnWorkingValues(HostPluginRef plugin, DialogMode mode) {
  BevelValues& v = gBevelWorking.values;
  // These locals point into gBevelWorking.values and live until RunCommonDialog returns, which
  // covers the whole modal run.
  ColourSwatch swatches[] = {
      {kBevelColourItem, &v.color, {}},
      {kBevelBackgroundColourItem, &v.backgroundColor, {}},
  };
  LightSphere sphere(kBevelLightItem, &v.lightVector);
  DialogControl* const controls[] = {&sphere};
  CommonDialog dialog;
  dialog.name = kBevelDialogName;
  dialog.resourceId = kBevelDialogId;
  dialog.mode = mode;
  dialog.commandOnlyItems = kBevelCommandOnlyItems;
  dialog.compositeOnlyItems = kBevelCompositeOnlyItems;
  dialog.swatches = swatches;
  dialog.controls = controls;
  dialog.flags = &gBevelWorking.flags;
  dialog.writeItems = WriteBevelItems;
  dialog.readItems = ReadBevelItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunBevelDialog(HostPluginRef plugin, CBevelSettings* settings, DialogMode mode) {
  BevelValues values = BevelValuesOf(*settings);
  auto run = [&] { return RunBevelOnWorkingValues(plugin, mode); };
  // Only a confirmed run copies the values back, so on Cancel every field of *settings keeps its
  // value.
  const bool confirmed = RunOnValuesInMode(mode, &gBevelWorking, &values, run);
  if (confirmed) StoreBevelValues(values, settings);
  return confirmed;
}
