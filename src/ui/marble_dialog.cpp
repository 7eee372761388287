/*
 * Runs the Marble dialog on one process-wide state, gMarble, both for the command and for a marble
 * inside the composite editor. WriteMarbleItems fills the items and hooks notify and track procs,
 * which write into gMarble at once and echo each value to its slider and field; ReadMarbleItems
 * reads the sliders back into it. Presets pass through MarblePreset: LoadMarbleState clamps the
 * three values and loads the ramp, and MarblePresetOfState builds a preset from the state.
 * RunMarbleOnState serves both entry points, sorting the ramp and copying it and the values out;
 * EditMarbleSettings saves gMarble before its run and restores it after.
 */
#include "ui/marble_dialog.h"

#include <algorithm>
#include <numbers>
#include <string>

#include "base/text_io.h"
#include "effects/marble_settings.h"
#include "host/plugin_suites.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/preset_name_dialog.h"
#include "ui/ramp_editor.h"
#include "ui/ramp_preset_list.h"
#include "ui/slider.h"

namespace {

// All bits set marks that no background colour is chosen; RunMarbleDialog resets to it before each
// command run.
constexpr std::uint32_t kMarbleNoBackground = 0xFFFFFFFFu;
// The angle slider's 0..1 maps to 0..pi/2 radians on the way out, so 0.5 leaves as about 0.785.
constexpr float kHalfPi = static_cast<float>(std::numbers::pi / 2.0);
// A slider's track starts and ends this far inside its rectangle.
constexpr std::int32_t kSliderTrackInset = 4;

// What the dialog edits; the command's state lives for the whole process.
// The three values are the sliders' 0..1.
struct MarbleState {
  // Kept in editor order; the RampEditor edits it in place, and it is sorted only after OK.
  RampStops ramp;
  float turbulence = 0.5f;
  float speed = 0.5f;
  float angle = 0.5f;
  std::uint32_t background = kMarbleNoBackground;
  std::int32_t deleteOriginal = 0;
  DialogFlags flags;
  // Set by RunMarbleOnState so that NotifyMarbleSave, which receives only item and notifier, can
  // pass it to the name prompt.
  HostPluginRef plugin = nullptr;
};

// Every callback reaches the state here directly, since the host hands them only an item and a
// notifier.
MarbleState gMarble;

// Passed to the common dialog as the items that belong to command mode only.
constexpr std::int32_t kMarbleCommandOnlyItems[] = {
    kMarbleDeleteOriginalsItem, kMarbleBackgroundColourItem, kMarbleBackgroundLabelItem};

// A slider, the field that shows it and the value they edit.
struct MarbleValueItems {
  std::int32_t slider;
  std::int32_t field;
  // A pointer to member, so one table drives all three values through gMarble.*value.
  float MarbleState::*value;
};
// One row per value; the lookup, display, read-back and hook-up loops all walk this table.
constexpr MarbleValueItems kMarbleValues[] = {
    {kMarbleTurbulenceItem, kMarbleTurbulenceField, &MarbleState::turbulence},
    {kMarbleSpeedItem, kMarbleSpeedField, &MarbleState::speed},
    {kMarbleAngleItem, kMarbleAngleField, &MarbleState::angle},
};

// Matches either the slider or the field id, so both notify procs share one lookup; null for any
// other item.
const MarbleValueItems* MarbleValueOfItem(std::int32_t itemId) {
  for (const MarbleValueItems& v : kMarbleValues) {
    if (v.slider == itemId || v.field == itemId) return &v;
  }
  return nullptr;
}

void ShowMarbleValue(HostDialog dialog, const MarbleValueItems& v) {
  const float value = gMarble.*v.value;
  // The slider shows the value times kSliderMaximum, so 0.25 sits a quarter of the way along.
  WriteSlider(dialog, v.slider, value * kSliderMaximum);
  char text[32];
  // Width 5 with 2 decimals, so 0.5 shows as " 0.50"; when FormatFixed returns 0 the field keeps
  // its old text although the slider has moved.
  if (FormatFixed(text, sizeof text, value, 5, 2) == 0) return;
  if (HostItem field = DialogItem(dialog, v.field)) Suites().item->SetText(field, text);
}

void ShowMarbleValues(HostDialog dialog) {
  for (const MarbleValueItems& v : kMarbleValues) ShowMarbleValue(dialog, v);
}

// Only the three values and the ramp go into a preset; the background and the delete flag stay
// out.
MarblePreset MarblePresetOfState() {
  MarblePreset preset;
  preset.turbulence = gMarble.turbulence;
  preset.speed = gMarble.speed;
  preset.angle = gMarble.angle;
  preset.ramp = RampOfEditor(gMarble.ramp);
  return preset;
}

// Values outside 0..1 from a preset or from composite settings are clamped, so 1.3 loads as 1.
void LoadMarbleState(const MarblePreset& preset) {
  gMarble.turbulence = std::clamp(preset.turbulence, 0.0f, 1.0f);
  gMarble.speed = std::clamp(preset.speed, 0.0f, 1.0f);
  gMarble.angle = std::clamp(preset.angle, 0.0f, 1.0f);
  LoadRampIntoEditorOrder(preset.ramp, &gMarble.ramp);
}

void LoadMarbleNamed(const std::string& name) {
  MarblePreset preset;
  LoadMarblePreset(name, &preset);
  LoadMarbleState(preset);
}

HostDialog MarbleDialogOfItem(HostItem item) {
  HostDialog dialog = nullptr;
  if (Suites().item->GetDialog(item, &dialog) != kHostNoErr) return nullptr;
  return dialog;
}

std::int32_t MarbleItemId(HostItem item) {
  std::int32_t id = 0;
  // The call's error is ignored: id stays 0, which matches no entry of kMarbleValues, so every
  // lookup on it fails.
  Suites().item->GetID(item, &id);
  return id;
}

// A slider moved (dragged or let go): its field follows.
void NotifyMarbleSlider(HostItem item, HostNotifier notifier) {
  // Each notify proc here lets the host's default handling run before gMarble changes.
  Suites().item->DefaultNotify(item, notifier);
  const MarbleValueItems* v = MarbleValueOfItem(MarbleItemId(item));
  float position = 0.0f;
  if (!v || Suites().item->GetFloatValue(item, &position) != kHostNoErr) return;
  // The position over kSliderMaximum gives 0..1: a position at a quarter of the maximum gives
  // 0.25.
  gMarble.*v->value = std::clamp(position / kSliderMaximum, 0.0f, 1.0f);
  ShowMarbleValue(MarbleDialogOfItem(item), *v);
}

// The slider follows the mouse directly: pressed or dragged at x, it takes
// the place of x along its track.
bool TrackMarbleSlider(HostItem item, HostTracker tracker) {
  const MarbleValueItems* v = MarbleValueOfItem(MarbleItemId(item));
  HostPointI point{};
  std::int32_t action = 0;
  HostRect r{};
  if (!v || Suites().tracker->GetPoint(tracker, &point) != kHostNoErr ||
      Suites().tracker->GetAction(tracker, &action) != kHostNoErr ||
      Suites().item->GetBounds(item, &r) != kHostNoErr || action == kMouseUp) {
    return false;
  }
  // The track runs from 4 inside the left edge to 4 inside the right: for left 10 and right 110 it
  // spans 14..106, so x = 60 gives 46/92 = 0.5.
  const float first = static_cast<float>(r.left + kSliderTrackInset);
  const float last = static_cast<float>(r.right - kSliderTrackInset);
  // A rectangle 8 or fewer units wide has no track; returning here keeps the division below from a
  // zero or negative span.
  if (last <= first) return false;
  gMarble.*v->value = std::clamp((static_cast<float>(point.x) - first) / (last - first), 0.0f, 1.0f);
  ShowMarbleValue(MarbleDialogOfItem(item), *v);
  return true;
}

// A typed number, read as "%f", sets the value clamped to 0..1; a text
// without a number keeps it. Field and slider show the result.
void NotifyMarbleField(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  const MarbleValueItems* v = MarbleValueOfItem(MarbleItemId(item));
  char text[kStringBufferSize] = {};
  if (!v || Suites().item->GetText(item, text, sizeof text) != kHostNoErr) return;
  float typed = 0.0f;
  // Text without a number keeps the value; either way the redisplay replaces what was typed, so
  // "2.5" shows as " 1.00".
  if (ScanFloat(text, &typed)) gMarble.*v->value = std::clamp(typed, 0.0f, 1.0f);
  ShowMarbleValue(MarbleDialogOfItem(item), *v);
}

void NotifyMarbleReset(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  // Only the three values go back; the ramp and the preset list stay as they are.
  gMarble.turbulence = gMarble.speed = gMarble.angle = 0.5f;
  ShowMarbleValues(MarbleDialogOfItem(item));
}

void NotifyMarblePresetChosen(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  HostDialog dialog = MarbleDialogOfItem(item);
  const std::string name = SelectedRampPresetName(dialog, kMarblePresetsItem);
  // An empty name means nothing is selected to load.
  if (name.empty()) return;
  LoadMarbleNamed(name);
  ShowMarbleValues(dialog);
  // The redraw lets the ramp strip show the loaded ramp.
  RedrawDialog(dialog);
}

void NotifyMarbleSave(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  std::string name;
  // A cancelled prompt or an empty name saves nothing.
  if (!AskPresetName(gMarble.plugin, &name, nullptr) || name.empty()) return;
  const PresetSave saved = SaveMarblePreset(name, MarblePresetOfState());
  // A replaced preset is listed already; a new name is listed even when its
  // file could not be written.
  if (saved == PresetSave::kSaved || saved == PresetSave::kWriteFailed) {
    SelectRampPresetName(MarbleDialogOfItem(item), kMarblePresetsItem, name);
  }
}

void NotifyMarbleRemove(HostItem item, HostNotifier notifier) {
  Suites().item->DefaultNotify(item, notifier);
  HostDialog dialog = MarbleDialogOfItem(item);
  const std::string name = SelectedRampPresetName(dialog, kMarblePresetsItem);
  // Stops when nothing is selected or the delete fails, so the list only loses presets the store
  // has lost.
  if (name.empty() || !DeletePreset(kMarbleKind, name)) return;
  RemoveSelectedRampPreset(dialog, kMarblePresetsItem);
  // After a removal the state falls back to "Latest".
  LoadMarbleNamed(kLatestMarble);
  ShowMarbleValues(dialog);
  RedrawDialog(dialog);
}

void SetMarbleNotify(HostDialog dialog, std::int32_t itemId, ItemNotifyProc notify) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->SetNotifyProc(item, notify);
}

// Writes the delete check box in every mode, though it is a command-only item.
void WriteMarbleItems(HostDialog dialog, DialogMode) {
  SetItemChecked(dialog, kMarbleDeleteOriginalsItem, gMarble.deleteOriginal != 0);
  ShowMarbleValues(dialog);
  FillRampPresetList(dialog, kMarblePresetsItem, kMarbleKind, kLatestMarble);
  for (const MarbleValueItems& v : kMarbleValues) {
    SetMarbleNotify(dialog, v.slider, NotifyMarbleSlider);
    SetMarbleNotify(dialog, v.field, NotifyMarbleField);
    if (HostItem slider = DialogItem(dialog, v.slider)) {
      // The track proc makes a press or drag move the slider straight to the mouse's x.
      Suites().item->SetTrackProc(slider, TrackMarbleSlider);
    }
  }
  SetMarbleNotify(dialog, kMarbleResetItem, NotifyMarbleReset);
  SetMarbleNotify(dialog, kMarblePresetsItem, NotifyMarblePresetChosen);
  SetMarbleNotify(dialog, kMarbleSaveItem, NotifyMarbleSave);
  SetMarbleNotify(dialog, kMarbleRemoveItem, NotifyMarbleRemove);
}

void ReadMarbleItems(HostDialog dialog, DialogMode mode) {
  for (const MarbleValueItems& v : kMarbleValues) {
    // Each slider's position, scaled back to 0..1 and clamped, becomes its value.
    const float position = ReadSlider(dialog, v.slider, gMarble.*v.value * kSliderMaximum);
    gMarble.*v.value = std::clamp(position / kSliderMaximum, 0.0f, 1.0f);
  }
  // The check box exists only in command mode, so a composite run keeps deleteOriginal.
  if (mode == DialogMode::kCommand) {
    gMarble.deleteOriginal = IsItemChecked(dialog, kMarbleDeleteOriginalsItem) ? 1 : 0;
  }
}

// Runs the dialog on gMarble; on OK (after "Latest" in command mode) the
// ramp is sorted by position and handed out with the three values.
bool RunMarbleOnState(HostPluginRef plugin, DialogMode mode, std::uint32_t* colours,
                      float* positions, std::int32_t* count, float* turbulence, float* speed,
                      float* angle) {
  // Flags are cleared for each run because gMarble outlives it.
  gMarble.flags = DialogFlags{};
  gMarble.plugin = plugin;
  // The background swatch edits gMarble.background in place.
  ColourSwatch swatches[] = {{kMarbleBackgroundColourItem, &gMarble.background, {}}};
  // The editor works on gMarble.ramp directly, so its edits need no read-back.
  RampEditor editor(RampStripPlace{kMarbleStripItem, {}}, &gMarble.ramp);
  DialogControl* const controls[] = {&editor};
  CommonDialog dialog;
  dialog.name = kMarbleDialogName;
  dialog.resourceId = kMarbleDialogId;
  dialog.mode = mode;
  dialog.commandOnlyItems = kMarbleCommandOnlyItems;
  dialog.swatches = swatches;
  dialog.controls = controls;
  dialog.flags = &gMarble.flags;
  dialog.writeItems = WriteMarbleItems;
  dialog.readItems = ReadMarbleItems;
  if (!RunCommonDialog(plugin, &dialog)) return false;
  // Only the command writes "Latest"; composite edits never touch it.
  if (mode == DialogMode::kCommand) WriteSpecialMarble(MarblePresetOfState());
  // "Latest" was written before this sort, so it keeps the editor's order while the caller gets
  // stops sorted by position.
  SortRampStops(&gMarble.ramp);
  const RampPreset ramp = RampOfEditor(gMarble.ramp);
  // The caller's arrays need room for ramp.count entries.
  for (int i = 0; i < ramp.count; ++i) {
    colours[i] = ramp.colours[i];
    positions[i] = ramp.positions[i];
  }
  *count = ramp.count;
  *turbulence = gMarble.turbulence;
  *speed = gMarble.speed;
  *angle = gMarble.angle * kHalfPi;
  return true;
}

}  // namespace

bool RunMarbleDialog(HostPluginRef plugin, std::uint32_t* colours, float* positions,
                     std::int32_t* count, float* turbulence, float* speed, float* angle,
                     std::int32_t* deleteOriginal, std::uint32_t* background) {
  // Each command run starts from "Latest", while the delete flag and the background are reset
  // rather than carried over.
  LoadMarbleNamed(kLatestMarble);
  gMarble.deleteOriginal = 0;
  gMarble.background = kMarbleNoBackground;
  // The outputs are written only on OK.
  if (!RunMarbleOnState(plugin, DialogMode::kCommand, colours, positions, count, turbulence, speed,
                        angle)) {
    return false;
  }
  *deleteOriginal = gMarble.deleteOriginal;
  *background = gMarble.background;
  return true;
}

bool EditMarbleSettings(HostPluginRef plugin, CMarbleSettings* settings) {
  // The snapshot leaves the command's state as it was after a composite edit, whether confirmed or
  // cancelled.
  const MarbleState saved = gMarble;
  MarblePreset preset;
  preset.turbulence = settings->turbulence;
  preset.speed = settings->speed;
  // Radians back to slider units: pi/4 becomes 0.5.
  preset.angle = settings->angle / kHalfPi;
  // The count is clamped to 0..kMaxRampStops so the copy stays inside the arrays; a negative count
  // gives an empty ramp.
  preset.ramp.count = std::clamp<std::int32_t>(settings->count, 0, kMaxRampStops);
  for (int i = 0; i < preset.ramp.count; ++i) {
    preset.ramp.colours[i] = settings->colors[i];
    preset.ramp.positions[i] = settings->positions[i];
  }
  LoadMarbleState(preset);
  // Results go straight back into *settings, and only on OK.
  const bool confirmed =
      RunMarbleOnState(plugin, DialogMode::kComposite, settings->colors, settings->positions,
                       &settings->count, &settings->turbulence, &settings->speed, &settings->angle);
  // Restored after the run whatever its outcome.
  gMarble = saved;
  return confirmed;
}
