/*
 * Edits a drop shadow's colour, width and softness through the common dialog in composite mode.
 * RunShadowDialog copies those fields, plus blendAlpha, into a ShadowValues. RunOnObjectValues
 * then runs the dialog on the shared gShadowWorking with them. Only a confirmed result is written
 * back into the CShadowSettings. The write and read callbacks move width and softness between
 * gShadowWorking and the dialog items, while the colour swatch edits the working colour directly.
 */
#include "ui/shadow_dialog.h"

#include "effects/shadow_settings.h"
#include "ui/common_dialog.h"
#include "ui/numeric_field.h"
#include "ui/slider.h"
#include "ui/working_values.h"

namespace {

// What the dialog edits of a CShadowSettings.
struct ShadowValues {
  std::uint32_t objectColor = 0;
  std::int32_t width = 0;
  float softness = 0;
  std::int32_t blendAlpha = 0;
};

// The Drop Shadow dialog's process-wide working values.
WorkingValues<ShadowValues> gShadowWorking;

ShadowValues ShadowValuesOf(const CShadowSettings& s) {
  return ShadowValues{s.objectColor, s.width, s.softness, s.blendAlpha};
}

void StoreShadowValues(const ShadowValues& v, CShadowSettings* s) {
  s->objectColor = v.objectColor;
  s->width = v.width;
  s->softness = v.softness;
  s->blendAlpha = v.blendAlpha;
}

void WriteShadowItems(HostDialog dialog, DialogMode /*mode*/) {
  const ShadowValues& v = gShadowWorking.values;
  WriteIntField(dialog, kShadowWidthItem, v.width);
  // Softness from 0 to 1 maps linearly onto 0 to 1000, so a softness of 0.25 shows at position
  // 250.
  WriteSlider(dialog, kShadowSoftnessItem, SliderPosition(v.softness, 0.0f, 1.0f));
}

// The dialog offers no blending choice: a confirmed shadow blends its alpha.
void ReadShadowItems(HostDialog dialog, DialogMode /*mode*/) {
  ShadowValues& v = gShadowWorking.values;
  ReadIntField(dialog, kShadowWidthItem, &v.width);
  const float position =
      ReadSlider(dialog, kShadowSoftnessItem, SliderPosition(v.softness, 0.0f, 1.0f));
  v.softness = SliderValue(position, 0.0f, 1.0f);
  v.blendAlpha = 1;
}

bool RunShadowOnWorkingValues(HostPluginRef plugin) {
  ColourSwatch swatches[] = {{kShadowColourItem, &gShadowWorking.values.objectColor, {}}};
  CommonDialog dialog;
  dialog.name = kShadowDialogName;
  dialog.resourceId = kShadowDialogId;
  dialog.mode = DialogMode::kComposite;
  dialog.swatches = swatches;
  dialog.flags = &gShadowWorking.flags;
  dialog.writeItems = WriteShadowItems;
  dialog.readItems = ReadShadowItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunShadowDialog(HostPluginRef plugin, CShadowSettings* settings) {
  ShadowValues values = ShadowValuesOf(*settings);
  const bool confirmed =
      RunOnObjectValues(&gShadowWorking, &values, [&] { return RunShadowOnWorkingValues(plugin); });
  // Values go back into *settings only on OK, so Cancel leaves the settings exactly as they were.
  if (confirmed) StoreShadowValues(values, settings);
  return confirmed;
}
