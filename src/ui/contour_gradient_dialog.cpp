/*
 * Runs the contour gradient dialog in two ways. For the command, it hands back a ramp, the
 * delete-original flag and a background colour; for one composite effect, it edits that effect's
 * ramp in place. Both paths seed the process-wide gContour and go through RunContourOnState, which
 * builds a CommonDialog around a RampEditor bound to gContour.ramp and a swatch bound to
 * gContour.background. The preset buttons' notify procedures also work on gContour and reach the
 * plugin through it, since they receive only the item. On OK the ramp is put in ascending order
 * and copied out.
 */
#include "ui/contour_gradient_dialog.h"

#include <algorithm>
#include <string>

#include "effects/contour_gradient_settings.h"
#include "host/messages.h"
#include "host/plugin_suites.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/preset_name_dialog.h"
#include "ui/ramp_editor.h"
#include "ui/ramp_preset_list.h"

namespace {

// No background colour chosen.
constexpr std::uint32_t kNoBackgroundColour = 0xFFFFFFFFu;

// What the dialog edits; the ramp lives for the whole process.
struct ContourGradientState {
  RampStops ramp;
  std::uint32_t background = kNoBackgroundColour;
  std::int32_t deleteOriginal = 0;
  DialogFlags flags;
  HostPluginRef plugin = nullptr;  // of the run in progress, for the nested dialogs
};

ContourGradientState gContour;

// Handed to CommonDialog as the items that belong to command mode only.
constexpr std::int32_t kContourCommandOnlyItems[] = {
    kContourDeleteOriginalsItem, kContourBackgroundColourItem, kContourBackgroundLabelItem};

// Loads a ramp preset (stored in editor order) with its fallbacks.
void LoadContourPreset(const std::string& name) {
  RampPreset ramp;
  LoadRampPreset(name, &ramp);
  LoadEditorRamp(ramp, &gContour.ramp);
}

HostDialog DialogOfItem(HostItem item) {
  HostDialog dialog = nullptr;
  if (Suites().item->GetDialog(item, &dialog) != kHostNoErr) return nullptr;
  return dialog;
}

void NotifyContourPresetChosen(HostItem item, HostNotifier notifier) {
  // Each notify procedure lets the host's default handling run before doing its own work.
  Suites().item->DefaultNotify(item, notifier);
  HostDialog dialog = DialogOfItem(item);
  const std::string name = SelectedRampPresetName(dialog, kContourPresetsItem);
  // With no name selected, the ramp is left as it is.
  if (name.empty()) return;
  LoadContourPreset(name);
  RedrawDialog(dialog);
}

void NotifyContourSetDefault(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  // Converts the current ramp out of editor form and writes it as the special ramp. A failure only
  // shows a message.
  if (!WriteSpecialRamp(RampOfEditor(gContour.ramp))) {
    ShowMessage(kPlainMessage, kCannotWriteCaption, kCannotWriteMessage);
  }
}

void NotifyContourSave(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  std::string name;
  if (!AskPresetName(gContour.plugin, &name, nullptr) || name.empty()) return;
  const PresetSave saved = SaveRampPreset(name, RampOfEditor(gContour.ramp));
  // A new name is listed even when its file could not be written.
  if (saved == PresetSave::kSaved || saved == PresetSave::kWriteFailed) {
    SelectRampPresetName(DialogOfItem(item), kContourPresetsItem, name);
  }
}

void NotifyContourRemove(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  HostDialog dialog = DialogOfItem(item);
  const std::string name = SelectedRampPresetName(dialog, kContourPresetsItem);
  // The name leaves the list only after its preset is deleted; the ramp then falls back to the
  // default.
  if (name.empty() || !DeletePreset(kContourGradientKind, name)) return;
  RemoveSelectedRampPreset(dialog, kContourPresetsItem);
  LoadContourPreset(kDefaultRamp);
  RedrawDialog(dialog);
}

void SetContourNotify(HostDialog dialog, std::int32_t itemId, ItemNotifyProc notify) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->SetNotifyProc(item, notify);
}

// The mode is not used: the check box is set in both modes, and only ReadContourItems depends on
// the mode.
void WriteContourItems(HostDialog dialog, DialogMode) {
  SetItemChecked(dialog, kContourDeleteOriginalsItem, gContour.deleteOriginal != 0);
  FillRampPresetList(dialog, kContourPresetsItem, kContourGradientKind, kDefaultRamp);
  SetContourNotify(dialog, kContourPresetsItem, NotifyContourPresetChosen);
  SetContourNotify(dialog, kContourSetDefaultItem, NotifyContourSetDefault);
  SetContourNotify(dialog, kContourSaveItem, NotifyContourSave);
  SetContourNotify(dialog, kContourRemoveItem, NotifyContourRemove);
}

void ReadContourItems(HostDialog dialog, DialogMode mode) {
  if (mode == DialogMode::kCommand) {
    // Only command mode reads the check box, so a composite edit leaves deleteOriginal as it was.
    gContour.deleteOriginal = IsItemChecked(dialog, kContourDeleteOriginalsItem) ? 1 : 0;
  }
}

// Runs the dialog on gContour; on OK the ramp is put in ascending order and
// handed out.
bool RunContourOnState(HostPluginRef plugin, DialogMode mode, std::uint32_t* colours,
                       float* positions, std::int32_t* count) {
  // The flags are reset for each run, and the plugin is stored for the notify procedures.
  gContour.flags = DialogFlags{};
  gContour.plugin = plugin;
  ColourSwatch swatches[] = {{kContourBackgroundColourItem, &gContour.background, {}}};
  RampEditor editor(RampStripPlace{0, kContourRampStrip}, &gContour.ramp);
  DialogControl* const controls[] = {&editor};
  CommonDialog dialog;
  dialog.name = kContourGradientDialogName;
  dialog.resourceId = kContourGradientDialogId;
  dialog.mode = mode;
  dialog.commandOnlyItems = kContourCommandOnlyItems;
  dialog.swatches = swatches;
  dialog.controls = controls;
  dialog.flags = &gContour.flags;
  dialog.writeItems = WriteContourItems;
  dialog.readItems = ReadContourItems;
  if (!RunCommonDialog(plugin, &dialog)) return false;
  // Ordering happens only after OK; a cancelled run leaves gContour.ramp in editor order.
  OrderForContourGradient(&gContour.ramp);
  const RampPreset ramp = RampOfEditor(gContour.ramp);
  // The caller's arrays must have room for ramp.count stops; `count` receives the number copied.
  for (int i = 0; i < ramp.count; ++i) {
    colours[i] = ramp.colours[i];
    positions[i] = ramp.positions[i];
  }
  *count = ramp.count;
  return true;
}

}  // namespace

bool RunContourGradientDialog(HostPluginRef plugin, std::uint32_t* colours, float* positions,
                              std::int32_t* count, std::int32_t* deleteOriginal,
                              std::uint32_t* background) {
  // Each command run starts from the default ramp, no deletion and no background, not from the
  // previous run's values.
  LoadContourPreset(kDefaultRamp);
  gContour.deleteOriginal = 0;
  gContour.background = kNoBackgroundColour;
  if (!RunContourOnState(plugin, DialogMode::kCommand, colours, positions, count)) return false;
  *deleteOriginal = gContour.deleteOriginal;
  *background = gContour.background;
  return true;
}

bool EditContourGradientSettings(HostPluginRef plugin, CContourGradientSettings* settings) {
  if (settings->count <= 0) {
    LoadContourPreset(kDefaultRamp);
  } else {
    RampPreset ramp;
    // A stored count above kMaxRampStops is cut down to the first kMaxRampStops stops.
    ramp.count = std::min<std::int32_t>(settings->count, kMaxRampStops);
    for (int i = 0; i < ramp.count; ++i) {
      ramp.colours[i] = settings->colors[i];
      ramp.positions[i] = settings->positions[i];
    }
    // Settings hold the ramp as it was ordered on OK, so it is converted back into editor order
    // here. Presets are already stored in editor order and load through LoadEditorRamp instead.
    LoadRampIntoEditorOrder(ramp, &gContour.ramp);
  }
  // The result is written straight into the settings' arrays and count. In this mode the flag and
  // the background colour are not handed back.
  return RunContourOnState(plugin, DialogMode::kComposite, settings->colors, settings->positions,
                           &settings->count);
}
