/*
 * Runs the Highlight dialog on a copy of a CHighlightSettings. RunHighlightDialog copies the four
 * edited fields out, RunOnObjectValues lets that copy stand as the global working values while the
 * common dialog runs, and the fields are stored back only on OK. The slider is written and read
 * through the shininess range, while the swatch and the spot editor write colour, position and
 * size through pointers into the working values.
 */
#include "ui/highlight_dialog.h"

#include "effects/highlight_settings.h"
#include "ui/common_dialog.h"
#include "ui/highlight_spot.h"
#include "ui/slider.h"
#include "ui/working_values.h"

namespace {

// Shininess runs from 0.5 to 5 over the slider.
constexpr float kHighlightShininessLow = 0.5f;
constexpr float kHighlightShininessHigh = 5.0f;

// What the dialog edits of a CHighlightSettings.
struct HighlightValues {
  std::uint32_t color = 0;
  float size = 0.0f;
  RPoint2 lightPosition{0.0f, 0.0f};
  float shininess = 0.0f;
};

// The Highlight dialog's process-wide working values.
WorkingValues<HighlightValues> gHighlightWorking;

HighlightValues HighlightValuesOf(const CHighlightSettings& s) {
  return HighlightValues{s.color, s.size, s.lightPosition, s.shininess};
}

void StoreHighlightValues(const HighlightValues& v, CHighlightSettings* s) {
  s->color = v.color;
  s->size = v.size;
  s->lightPosition = v.lightPosition;
  s->shininess = v.shininess;
}

void WriteHighlightItems(HostDialog dialog, DialogMode) {
  WriteSlider(dialog, kHighlightShininessItem,
              SliderPosition(gHighlightWorking.values.shininess, kHighlightShininessLow,
                             kHighlightShininessHigh));
}

// The spot editor converts its own values on OK.
void ReadHighlightItems(HostDialog dialog, DialogMode) {
  float& shininess = gHighlightWorking.values.shininess;
  // The slider position of the current shininess is handed to ReadSlider as its fallback.
  const float fallback = SliderPosition(shininess, kHighlightShininessLow, kHighlightShininessHigh);
  // The position is mapped back over the same 0.5..5 range it was written with.
  shininess = SliderValue(ReadSlider(dialog, kHighlightShininessItem, fallback),
                          kHighlightShininessLow, kHighlightShininessHigh);
}

bool RunHighlightOnWorkingValues(HostPluginRef plugin) {
  HighlightValues& v = gHighlightWorking.values;
  // The swatch and the spot point into gHighlightWorking.values, so they edit whatever values are
  // current while the dialog runs.
  ColourSwatch swatches[] = {{kHighlightColourItem, &v.color, {}}};
  HighlightSpot spot(kHighlightSpotItem, &v.lightPosition, &v.size);
  DialogControl* const controls[] = {&spot};
  CommonDialog dialog;
  dialog.name = kHighlightDialogName;
  dialog.resourceId = kHighlightDialogId;
  // Always composite mode: the highlight is only edited from a look.
  dialog.mode = DialogMode::kComposite;
  dialog.swatches = swatches;
  dialog.controls = controls;
  dialog.flags = &gHighlightWorking.flags;
  dialog.writeItems = WriteHighlightItems;
  dialog.readItems = ReadHighlightItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunHighlightDialog(HostPluginRef plugin, CHighlightSettings* settings) {
  HighlightValues values = HighlightValuesOf(*settings);
  const bool confirmed = RunOnObjectValues(&gHighlightWorking, &values,
                                           [&] { return RunHighlightOnWorkingValues(plugin); });
  if (confirmed) StoreHighlightValues(values, settings);
  return confirmed;
}
