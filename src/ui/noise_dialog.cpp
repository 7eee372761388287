/*
 * Runs one of two dialogs on a shared set of noise values, gNoiseWorking: the command's dialog
 * edits colour, amount, background and the delete flag, the composite one colour, amount and apply
 * type. RunNoiseDialog copies the settings into NoiseValues, lets RunOnWorkingValues or
 * RunOnObjectValues wrap the dialog run, and on OK stores back only the fields that mode shows.
 * The write and read callbacks move values between gNoiseWorking.values and the items, and the
 * swatches point into the same values.
 */
#include "ui/noise_dialog.h"

#include "effects/noise_settings.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/slider.h"
#include "ui/working_values.h"

namespace {

// What the two dialogs edit of a CNoiseSettings; each shows its own part.
struct NoiseValues {
  std::uint32_t color = 0;
  float amount = 0;
  std::uint32_t backgroundColor = 0;
  // 0 local, 1 previous, 2 the composite so far, matching the radios and the apply constants.
  std::int32_t applyType = 0;
  std::int32_t deleteOriginal = 0;
};

// The Noise dialogs' process-wide working values.
WorkingValues<NoiseValues> gNoiseWorking;

NoiseValues NoiseValuesOf(const CNoiseSettings& s) {
  return NoiseValues{s.color, s.amount, s.backgroundColor, s.applyType, s.deleteOriginal};
}

// Only the fields the mode's dialog shows go back, so the others keep theirs.
void StoreNoiseValues(const NoiseValues& v, DialogMode mode, CNoiseSettings* s) {
  // Colour and amount appear in both dialogs, so they always go back.
  s->color = v.color;
  s->amount = v.amount;
  if (mode == DialogMode::kCommand) {
    s->backgroundColor = v.backgroundColor;
    s->deleteOriginal = v.deleteOriginal;
  } else {
    s->applyType = v.applyType;
  }
}

void WriteNoiseCommandItems(HostDialog dialog, DialogMode /*mode*/) {
  const NoiseValues& v = gNoiseWorking.values;
  // The slider shows the amount mapped over 0..1.
  WriteSlider(dialog, kNoiseAmountItem, SliderPosition(v.amount, 0.0f, 1.0f));
  SetItemChecked(dialog, kNoiseDeleteOriginalsItem, v.deleteOriginal != 0);
}

void ReadNoiseCommandItems(HostDialog dialog, DialogMode /*mode*/) {
  NoiseValues& v = gNoiseWorking.values;
  // The slider's position maps back to an amount in 0..1.
  const float position = ReadSlider(dialog, kNoiseAmountItem, SliderPosition(v.amount, 0.0f, 1.0f));
  v.amount = SliderValue(position, 0.0f, 1.0f);
  v.deleteOriginal = IsItemChecked(dialog, kNoiseDeleteOriginalsItem) ? 1 : 0;
}

// An apply type of 2 (the composite so far) has no radio: neither is on, and
// confirming keeps it.
void WriteGrainItems(HostDialog dialog, DialogMode /*mode*/) {
  const NoiseValues& v = gNoiseWorking.values;
  WriteSlider(dialog, kGrainAmountItem, SliderPosition(v.amount, 0.0f, 1.0f));
  SetItemChecked(dialog, kGrainLocalItem, v.applyType == ApplyNone);
  SetItemChecked(dialog, kGrainPreviousItem, v.applyType == ApplyToPrevious);
}

void ReadGrainItems(HostDialog dialog, DialogMode /*mode*/) {
  NoiseValues& v = gNoiseWorking.values;
  const float position = ReadSlider(dialog, kGrainAmountItem, SliderPosition(v.amount, 0.0f, 1.0f));
  v.amount = SliderValue(position, 0.0f, 1.0f);
  // If both radios read as checked, local wins; with neither checked the type becomes
  // ApplyToComposite, which keeps a 2 the dialog cannot show.
  if (IsItemChecked(dialog, kGrainLocalItem)) {
    v.applyType = ApplyNone;
  } else if (IsItemChecked(dialog, kGrainPreviousItem)) {
    v.applyType = ApplyToPrevious;
  } else {
    v.applyType = ApplyToComposite;
  }
}

bool RunNoiseCommandOnWorkingValues(HostPluginRef plugin) {
  // Both swatches edit the working values in place, so a picked colour is already there when the
  // read callback takes the rest.
  ColourSwatch swatches[] = {
      {kNoiseColourItem, &gNoiseWorking.values.color, {}},
      {kNoiseBackgroundColourItem, &gNoiseWorking.values.backgroundColor, {}},
  };
  CommonDialog dialog;
  dialog.name = kNoiseCommandDialogName;
  dialog.resourceId = kNoiseCommandDialogId;
  dialog.mode = DialogMode::kCommand;
  dialog.swatches = swatches;
  // Both dialogs share this one set of flags.
  dialog.flags = &gNoiseWorking.flags;
  dialog.writeItems = WriteNoiseCommandItems;
  dialog.readItems = ReadNoiseCommandItems;
  return RunCommonDialog(plugin, &dialog);
}

bool RunGrainOnWorkingValues(HostPluginRef plugin) {
  ColourSwatch swatches[] = {{kGrainColourItem, &gNoiseWorking.values.color, {}}};
  CommonDialog dialog;
  dialog.name = kGrainDialogName;
  dialog.resourceId = kGrainDialogId;
  dialog.mode = DialogMode::kComposite;
  dialog.swatches = swatches;
  dialog.flags = &gNoiseWorking.flags;
  dialog.writeItems = WriteGrainItems;
  dialog.readItems = ReadGrainItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunNoiseDialog(HostPluginRef plugin, CNoiseSettings* settings, DialogMode mode) {
  NoiseValues values = NoiseValuesOf(*settings);
  // Command mode edits the command's working values; composite mode goes through RunOnObjectValues
  // instead.
  const bool confirmed =
      mode == DialogMode::kCommand
          ? RunOnWorkingValues(&gNoiseWorking, &values,
                               [&] { return RunNoiseCommandOnWorkingValues(plugin); })
          : RunOnObjectValues(&gNoiseWorking, &values,
                              [&] { return RunGrainOnWorkingValues(plugin); });
  // On Cancel *settings keeps every field.
  if (confirmed) StoreNoiseValues(values, mode, settings);
  return confirmed;
}
