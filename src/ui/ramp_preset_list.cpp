/*
 * Keeps a dialog combo item's list of ramp preset names through the host list and entry suites.
 * FillRampPresetList rebuilds the list with the special entry first, followed by the stored
 * presets of the given kind. The other functions read, select or remove the active entry. When an
 * item, list or entry cannot be reached, each function does nothing or yields an empty name.
 */
#include "ui/ramp_preset_list.h"

#include "host/plugin_suites.h"
#include "host/preset_folder.h"
#include "ui/dialog_items.h"

namespace {

// Null when the item is missing or has no list.
HostList PresetComboList(HostDialog dialog, std::int32_t itemId) {
  HostItem item = DialogItem(dialog, itemId);
  HostList list = nullptr;
  if (!item || Suites().item->GetList(item, &list) != kHostNoErr) return nullptr;
  return list;
}

std::int32_t PresetEntryCount(HostList list) {
  std::int32_t count = 0;
  // A failed count reads as 0, so callers treat the list as empty.
  if (Suites().list->NumberOfEntries(list, &count) != kHostNoErr) return 0;
  return count;
}

std::string PresetEntryText(HostEntry entry) {
  char text[kMaxPresetNameBytes + 1] = {};
  // A null entry or failed read gives an empty name, the same as an entry with no text.
  if (!entry || Suites().entry->GetText(entry, text, sizeof text) != kHostNoErr) return {};
  return text;
}

void AppendPresetEntry(HostList list, const std::string& name) {
  HostEntry entry = nullptr;
  // Inserting at the current count puts the entry last.
  if (Suites().list->InsertEntry(list, PresetEntryCount(list), &entry) == kHostNoErr && entry) {
    Suites().entry->SetText(entry, name.c_str());
  }
}

void SelectPresetEntry(HostList list, std::int32_t index) {
  HostEntry entry = nullptr;
  if (Suites().list->IndexEntry(list, index, &entry) == kHostNoErr && entry) {
    Suites().entry->Select(entry, true);
  }
}

}  // namespace

void FillRampPresetList(HostDialog dialog, std::int32_t itemId, const char* kind,
                        const char* special) {
  HostList list = PresetComboList(dialog, itemId);
  if (!list) return;
  while (PresetEntryCount(list) > 0) Suites().list->RemoveEntry(list, 0);
  AppendPresetEntry(list, special);
  for (const std::string& name : ListPresets(kind)) {
    // A stored preset with the special name is skipped, so that name appears only once, at the
    // top.
    if (name != special) AppendPresetEntry(list, name);
  }
  // Entry 0 is the special entry.
  SelectPresetEntry(list, 0);
}

std::string SelectedRampPresetName(HostDialog dialog, std::int32_t itemId) {
  HostList list = PresetComboList(dialog, itemId);
  HostEntry entry = nullptr;
  if (!list || Suites().list->GetActiveEntry(list, &entry) != kHostNoErr) return {};
  return PresetEntryText(entry);
}

void SelectRampPresetName(HostDialog dialog, std::int32_t itemId, const std::string& name) {
  HostList list = PresetComboList(dialog, itemId);
  if (!list) return;
  const std::int32_t count = PresetEntryCount(list);
  for (std::int32_t i = 0; i < count; ++i) {
    HostEntry entry = nullptr;
    // The first entry with exactly this text is selected.
    if (Suites().list->IndexEntry(list, i, &entry) == kHostNoErr && PresetEntryText(entry) == name) {
      SelectPresetEntry(list, i);
      return;
    }
  }
  // A name not in the list is appended and selected: with 3 entries it becomes entry 3, the old
  // count.
  AppendPresetEntry(list, name);
  SelectPresetEntry(list, count);
}

void RemoveSelectedRampPreset(HostDialog dialog, std::int32_t itemId) {
  HostList list = PresetComboList(dialog, itemId);
  HostEntry entry = nullptr;
  std::int32_t index = 0;
  if (!list || Suites().list->GetActiveEntry(list, &entry) != kHostNoErr || !entry ||
      Suites().entry->GetIndex(entry, &index) != kHostNoErr) {
    return;
  }
  Suites().list->RemoveEntry(list, index);
  // After a removal the selection returns to entry 0, the special entry after a fill.
  SelectPresetEntry(list, 0);
}
