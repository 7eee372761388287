/*
 * Edits a CBlurSettings through the process-wide working values gBlurWorking. RunBlurDialog copies
 * the fields into a BlurValues and runs a CommonDialog on it through RunOnValuesInMode, writing
 * back only when the run is confirmed. WriteBlurItems fills the width field and buttons at
 * initialisation, and ReadBlurItems reads them back on OK. Three swatches edit the colours
 * directly in the working values.
 */
#include "ui/blur_dialog.h"

#include "effects/blur_settings.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/numeric_field.h"
#include "ui/working_values.h"

namespace {

// What the dialog edits of a CBlurSettings.
struct BlurValues {
  std::uint32_t objectColor = 0;
  std::uint32_t fadeColor = 0;
  std::uint32_t backgroundColor = 0;
  std::int32_t width = 0;
  std::int32_t blendAlpha = 0;
  std::int32_t deleteOriginal = 0;
};

// The Blur dialog's process-wide working values.
WorkingValues<BlurValues> gBlurWorking;

// Blur has no composite-only items, so these are the only items hidden, and only in composite
// mode.
constexpr std::int32_t kBlurCommandOnlyItems[] = {
    kBlurBackgroundColourItem, kBlurBackgroundLabelItem, kBlurDeleteOriginalsItem};

// The aggregate is initialised by position, so the argument order must match BlurValues' field
// order.
BlurValues BlurValuesOf(const CBlurSettings& s) {
  return BlurValues{s.objectColor, s.fadeColor,  s.backgroundColor,
                    s.width,       s.blendAlpha, s.deleteOriginal};
}

void StoreBlurValues(const BlurValues& v, CBlurSettings* s) {
  s->objectColor = v.objectColor;
  s->fadeColor = v.fadeColor;
  s->backgroundColor = v.backgroundColor;
  s->width = v.width;
  s->blendAlpha = v.blendAlpha;
  s->deleteOriginal = v.deleteOriginal;
}

// The swatches paint and edit the colours of the working values.
void WriteBlurItems(HostDialog dialog, DialogMode mode) {
  const BlurValues& v = gBlurWorking.values;
  WriteIntField(dialog, kBlurWidthItem, v.width);
  // The two radio buttons mirror one value: 0 checks the colours button, and any other value
  // checks the alpha one.
  SetItemChecked(dialog, kBlurBlendColoursItem, v.blendAlpha == 0);
  SetItemChecked(dialog, kBlurBlendAlphaItem, v.blendAlpha != 0);
  if (mode == DialogMode::kCommand) {
    SetItemChecked(dialog, kBlurDeleteOriginalsItem, v.deleteOriginal != 0);
  }
}

void ReadBlurItems(HostDialog dialog, DialogMode mode) {
  BlurValues& v = gBlurWorking.values;
  ReadIntField(dialog, kBlurWidthItem, &v.width);
  // Only the alpha radio is read, and with it unchecked blendAlpha becomes 0.
  v.blendAlpha = IsItemChecked(dialog, kBlurBlendAlphaItem) ? 1 : 0;
  // Outside command mode, deleteOriginal keeps the value it was copied with.
  if (mode == DialogMode::kCommand) {
    v.deleteOriginal = IsItemChecked(dialog, kBlurDeleteOriginalsItem) ? 1 : 0;
  }
}

bool RunBlurOnWorkingValues(HostPluginRef plugin, DialogMode mode) {
  ColourSwatch swatches[] = {
      {kBlurObjectColourItem, &gBlurWorking.values.objectColor, {}},
      {kBlurFadeColourItem, &gBlurWorking.values.fadeColor, {}},
      {kBlurBackgroundColourItem, &gBlurWorking.values.backgroundColor, {}},
  };
  CommonDialog dialog;
  dialog.name = kBlurDialogName;
  dialog.resourceId = kBlurDialogId;
  dialog.mode = mode;
  dialog.commandOnlyItems = kBlurCommandOnlyItems;
  dialog.swatches = swatches;
  dialog.flags = &gBlurWorking.flags;
  dialog.writeItems = WriteBlurItems;
  dialog.readItems = ReadBlurItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunBlurDialog(HostPluginRef plugin, CBlurSettings* settings, DialogMode mode) {
  BlurValues values = BlurValuesOf(*settings);
  auto run = [&] { return RunBlurOnWorkingValues(plugin, mode); };
  const bool confirmed = RunOnValuesInMode(mode, &gBlurWorking, &values, run);
  if (confirmed) StoreBlurValues(values, settings);
  return confirmed;
}
