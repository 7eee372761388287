/*
 * Fills the presets combo box 1096 with the names stored under the composite kind and carries out
 * Save, Recall, Latest and Delete against the preset store. Every handler looks up the combo box's
 * list again through PresetNameList. Saving links the entries' objects into a temporary effect
 * list and unlinks them afterwards. Loading hands the read list to FillEntriesFromList, which
 * replaces the entries and releases their old objects. The editor's background is reached through
 * CompositeEditorBackground rather than through the run.
 */
#include "ui/composite_editor_presets.h"

#include <string>

#include "effects/background_settings.h"
#include "effects/effect_list.h"
#include "host/plugin_suites.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "ui/composite_editor.h"
#include "ui/composite_list_edit.h"
#include "ui/dialog_items.h"
#include "ui/preset_name_dialog.h"

namespace {

// Null when the item is missing or the host will not give its list; every caller below then stops.
HostList PresetNameList(HostDialog dialog) {
  HostItem item = DialogItem(dialog, kCompositePresetsItem);
  HostList list = nullptr;
  if (!item || Suites().item->GetList(item, &list) != kHostNoErr) return nullptr;
  return list;
}

// Selects the entry and shows its name as the combo box's text.
void SelectPresetEntry(HostDialog dialog, HostEntry entry) {
  const PluginSuites& s = Suites();
  char name[kStringBufferSize] = "";
  // A null entry or a failed select leaves the combo box's text as it was.
  if (!entry || s.entry->Select(entry, true) != kHostNoErr) return;
  s.entry->GetText(entry, name, kStringBufferSize);
  if (HostItem item = DialogItem(dialog, kCompositePresetsItem)) s.item->SetText(item, name);
}

// Selects the first name; with none left the combo box's text is cleared.
void SelectFirstPreset(HostDialog dialog, HostList list) {
  HostEntry first = nullptr;
  // An empty list, as after the last preset is deleted, fails here or yields null and takes the
  // clearing branch.
  if (Suites().list->IndexEntry(list, 0, &first) == kHostNoErr && first) {
    SelectPresetEntry(dialog, first);
  } else if (HostItem item = DialogItem(dialog, kCompositePresetsItem)) {
    Suites().item->SetText(item, "");
  }
}

// The new last entry of 1096 holding the name; null when the host cannot
// make one.
HostEntry InsertPresetName(HostDialog dialog, const std::string& name) {
  const PluginSuites& s = Suites();
  HostList list = PresetNameList(dialog);
  std::int32_t count = 0;
  HostEntry entry = nullptr;
  // Inserting at index `count` appends: with three names listed, the new one goes to index 3.
  if (!list || s.list->NumberOfEntries(list, &count) != kHostNoErr ||
      s.list->InsertEntry(list, count, &entry) != kHostNoErr || !entry) {
    return nullptr;
  }
  s.entry->SetText(entry, name.c_str());
  return entry;
}

bool IsListedPreset(HostDialog dialog, const std::string& name) {
  const PluginSuites& s = Suites();
  HostList list = PresetNameList(dialog);
  std::int32_t count = 0;
  if (!list || s.list->NumberOfEntries(list, &count) != kHostNoErr) return false;
  // Matches on the exact text. An entry whose text cannot be read is skipped and never counts as a
  // match.
  for (std::int32_t i = 0; i < count; ++i) {
    HostEntry entry = nullptr;
    char text[kStringBufferSize] = "";
    if (s.list->IndexEntry(list, i, &entry) == kHostNoErr &&
        s.entry->GetText(entry, text, kStringBufferSize) == kHostNoErr && name == text) {
      return true;
    }
  }
  return false;
}

// The selected preset's entry; null when none is.
HostEntry SelectedPreset(HostDialog dialog) {
  HostList list = PresetNameList(dialog);
  HostEntry entry = nullptr;
  if (!list || Suites().list->GetActiveEntry(list, &entry) != kHostNoErr) return nullptr;
  return entry;
}

std::string PresetEntryName(HostEntry entry) {
  char text[kStringBufferSize] = "";
  Suites().entry->GetText(entry, text, kStringBufferSize);
  return text;
}

// A preset that loads replaces the editor's background, the flag and the
// entries; one that cannot be opened or read changes nothing.
void LoadLook(HostDialog dialog, CompositeEditorRun* run, const std::string& name) {
  CEffectSettings* list = nullptr;
  // The flag goes through a copy, so a failed load leaves run->deleteOriginals unchanged.
  std::int32_t flag = run->deleteOriginals;
  if (!LoadCompositePreset(name, &flag, &CompositeEditorBackground(), &list)) return;
  run->deleteOriginals = flag;
  // In tag mode there is no check box, so the loaded flag is kept only in the run.
  if (run->commandMode) SetItemChecked(dialog, kCompositeDeleteOriginalsItem, flag != 0);
  // The current entries are removed first, releasing their objects; the entries then take over the
  // loaded list whole.
  FillEntriesFromList(run->plugin, &run->objects, run->effects, list);
  UpdateEffectButtons(dialog, run);
  RedrawDialog(dialog);
}

// The flag as the dialog shows it now.
std::int32_t ShownDeleteOriginals(HostDialog dialog, const CompositeEditorRun& run) {
  // Tag mode has no check box to read, so the run's value stands.
  if (!run.commandMode) return run.deleteOriginals;
  return IsItemChecked(dialog, kCompositeDeleteOriginalsItem) ? 1 : 0;
}

}  // namespace

void ListCompositePresets(HostDialog dialog) {
  HostList list = PresetNameList(dialog);
  if (!list) return;
  for (const std::string& name : ListPresets(kCompositeKind)) {
    // The "_LATEST" look is reached through the Latest button, so it is kept out of the names.
    if (name != kLatestComposite) InsertPresetName(dialog, name);
  }
  SelectFirstPreset(dialog, list);
}

void SaveLookAsPreset(HostDialog dialog, CompositeEditorRun* run) {
  std::string name;
  // Cancelling the name dialog, or giving an empty name, saves nothing.
  if (!AskPresetName(run->plugin, &name, nullptr) || name.empty()) return;
  // This is checked before saving, so that overwriting an existing name does not list it twice.
  const bool listed = IsListedPreset(dialog, name);
  // The objects are linked only for the save and unlinked right after, because objects in entries
  // must stay unlinked. They stay owned by the entries throughout.
  CEffectSettings* look = LinkEntryObjects(run->effects);
  const PresetSave saved = SaveCompositePreset(name, ShownDeleteOriginals(dialog, *run),
                                               CompositeEditorBackground(), look);
  UnlinkEffectList(look);
  // A failed write still lists a new name. Any other save result adds nothing.
  if (!listed && (saved == PresetSave::kSaved || saved == PresetSave::kWriteFailed)) {
    SelectPresetEntry(dialog, InsertPresetName(dialog, name));
  }
}

void RecallSelectedPreset(HostDialog dialog, CompositeEditorRun* run) {
  HostEntry entry = SelectedPreset(dialog);
  if (!entry) {
    // With nothing selected there is a beep instead of a load.
    Suites().system->Beep();
    return;
  }
  LoadLook(dialog, run, PresetEntryName(entry));
}

void RecallLatestLook(HostDialog dialog, CompositeEditorRun* run) {
  LoadLook(dialog, run, kLatestComposite);
}

void DeleteSelectedPreset(HostDialog dialog) {
  const PluginSuites& s = Suites();
  HostList list = PresetNameList(dialog);
  HostEntry entry = SelectedPreset(dialog);
  std::int32_t index = 0;
  // The index is taken while the entry still exists. If the preset cannot be deleted, its name
  // stays listed.
  if (!entry || s.entry->GetIndex(entry, &index) != kHostNoErr) return;
  if (!DeletePreset(kCompositeKind, PresetEntryName(entry))) return;
  s.list->RemoveEntry(list, index);
  SelectFirstPreset(dialog, list);
  RedrawDialog(dialog);
}

void WriteLatestLook(const CompositeEditorRun& run, const CEffectSettings* list) {
  // Writes run.deleteOriginals, the flag as confirmed, not the check box's current state.
  WriteSpecialComposite(run.deleteOriginals, CompositeEditorBackground(), list);
}
