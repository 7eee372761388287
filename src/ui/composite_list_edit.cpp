/*
 * Carries out the composite editor's changes to its effect list 1033 and keeps Move up, Move down,
 * Remove and Settings in step with the selection. Each operation takes the selected leaf from
 * SelectedEffectEntry and locates it with PlaceOfEntry, which gives its own list (top or child)
 * and its index. It then edits that list, releasing objects through RemoveEffectEntry. After a
 * change the buttons are updated and the dialog is redrawn. Adding an effect creates the entry
 * first and then its settings, and removes the entry again when the settings are not confirmed.
 */
#include "ui/composite_list_edit.h"

#include "effects/effect_list.h"
#include "host/plugin_suites.h"
#include "ui/composite_editor.h"
#include "ui/dialog_items.h"
#include "ui/effect_settings_dialogs.h"

namespace {

void EnableEditorItem(HostDialog dialog, std::int32_t itemId, bool enable) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->Enable(item, enable);
}

// The list holding the entry and the entry's index in it; false when the
// host cannot say.
bool PlaceOfEntry(HostListEntry entry, HostHierarchyList* list, std::int32_t* index) {
  const PluginSuites& s = Suites();
  // Succeeds only when both the list and the index are known; a null list counts as failure.
  return s.listEntry->GetList(entry, list) == kHostNoErr && *list &&
         s.listEntry->GetIndex(entry, index) == kHostNoErr;
}

std::int32_t EntryCount(HostHierarchyList list) {
  std::int32_t count = 0;
  // A failed count reads as 0, which disables Move down and makes an append go to index 0.
  if (Suites().hierarchyList->NumberOfEntries(list, &count) != kHostNoErr) return 0;
  return count;
}

// Makes `entry` the only selected entry of the effect list.
void SelectOnly(CompositeEditorRun* run, HostListEntry entry) {
  // All other selections are cleared first; a null entry leaves nothing selected.
  Suites().hierarchyList->DeselectAll(run->effects);
  if (entry) Suites().listEntry->Select(entry, true);
}

bool IsExpandedBranch(HostListEntry entry) {
  const PluginSuites& s = Suites();
  HostHierarchyList children = nullptr;
  bool expanded = false;
  // Only an expanded child list counts, so a collapsed branch takes a new effect after it, not
  // inside it.
  return s.listEntry->GetChildList(entry, &children) == kHostNoErr && children &&
         s.listEntry->IsExpanded(entry, &expanded) == kHostNoErr && expanded;
}

// A new entry where an added effect goes; null when the host cannot make it.
HostListEntry InsertNewEffectEntry(CompositeEditorRun* run) {
  HostHierarchyList list = run->effects;
  // By default, with nothing selected, the new effect is appended to the top list.
  std::int32_t index = EntryCount(list);
  HostListEntry selected = SelectedEffectEntry(run);
  if (selected && IsExpandedBranch(selected)) {
    Suites().listEntry->GetChildList(selected, &list);
    // An expanded branch takes the new effect at the head of its child list.
    index = 0;
  } else if (selected && PlaceOfEntry(selected, &list, &index)) {
    // Otherwise the new effect goes right after the selected one in its own list: a selection at
    // index 1 gives index 2.
    ++index;
  }
  HostListEntry entry = nullptr;
  if (Suites().hierarchyList->InsertEntry(list, index, &entry) != kHostNoErr) return nullptr;
  return entry;
}

void RemoveEntry(CompositeEditorRun* run, HostListEntry entry) {
  HostHierarchyList list = nullptr;
  std::int32_t index = 0;
  if (PlaceOfEntry(entry, &list, &index)) RemoveEffectEntry(&run->objects, list, index);
}

}  // namespace

HostListEntry SelectedEffectEntry(const CompositeEditorRun* run) {
  HostListEntry entry = nullptr;
  // GetActiveLeafEntry finds the selection at any depth, not just in the top list.
  if (!run->effects ||
      Suites().hierarchyList->GetActiveLeafEntry(run->effects, &entry) != kHostNoErr) {
    return nullptr;
  }
  return entry;
}

void UpdateEffectButtons(HostDialog dialog, CompositeEditorRun* run) {
  HostListEntry selected = SelectedEffectEntry(run);
  HostHierarchyList list = nullptr;
  std::int32_t index = 0;
  const bool placed = selected && PlaceOfEntry(selected, &list, &index);
  EnableEditorItem(dialog, kCompositeMoveUpItem, placed && index > 0);
  // With three entries and index 2 selected, 2 < 2 fails and Move down is disabled; index 0
  // disables Move up.
  EnableEditorItem(dialog, kCompositeMoveDownItem, placed && index < EntryCount(list) - 1);
  EnableEditorItem(dialog, kCompositeRemoveItem, selected != nullptr);
  EnableEditorItem(dialog, kCompositeSettingsItem, selected != nullptr);
}

bool EditEntrySettings(CompositeEditorRun* run, HostListEntry entry) {
  const PluginSuites& s = Suites();
  CEffectSettings* settings = EntrySettings(entry);
  if (!settings) {
    std::int32_t typeId = -1;
    // The entry's identifier, set to the type id by LabelEffectEntry, chooses the default object
    // to create.
    if (s.listEntry->GetID(entry, &typeId) != kHostNoErr) return false;
    settings = NewEffectSettings(typeId);
    if (!settings) return false;
    GiveEntrySettings(&run->objects, entry, settings);
  }
  if (settings->IsBranch()) {
    HostHierarchyList children = nullptr;
    s.listEntry->GetChildList(entry, &children);
    // A branch opens no dialog. It succeeds when it already has a child list or can be given one.
    return children || MakeChildList(entry);
  }
  return RunEffectSettingsDialog(run->plugin, settings);
}

void AddEffectOfKind(HostDialog dialog, CompositeEditorRun* run, std::int32_t typeId) {
  HostListEntry entry = InsertNewEffectEntry(run);
  if (!entry) return;
  LabelEffectEntry(run->plugin, entry, typeId);
  // The entry is selected and the buttons updated before its settings are edited.
  SelectOnly(run, entry);
  UpdateEffectButtons(dialog, run);
  // A cancelled or failed edit removes the entry, together with any object created for it.
  if (!EditEntrySettings(run, entry)) RemoveEntry(run, entry);
  UpdateEffectButtons(dialog, run);
  RedrawDialog(dialog);
}

void MoveSelectedEffect(HostDialog dialog, CompositeEditorRun* run, std::int32_t step) {
  HostListEntry selected = SelectedEffectEntry(run);
  HostHierarchyList list = nullptr;
  std::int32_t index = 0;
  if (!selected || !PlaceOfEntry(selected, &list, &index)) return;
  const std::int32_t to = index + step;
  // A move past either end does nothing: index 0 with step -1 gives -1.
  if (to < 0 || to >= EntryCount(list)) return;
  Suites().hierarchyList->MoveEntry(list, index, to);
  UpdateEffectButtons(dialog, run);
  RedrawDialog(dialog);
}

void RemoveSelectedEffect(HostDialog dialog, CompositeEditorRun* run) {
  const PluginSuites& s = Suites();
  HostListEntry selected = SelectedEffectEntry(run);
  HostHierarchyList list = nullptr;
  std::int32_t index = 0;
  if (!selected || !PlaceOfEntry(selected, &list, &index)) return;
  RemoveEffectEntry(&run->objects, list, index);
  HostListEntry next = nullptr;
  // Removing index 2 selects the new index 1, removing index 0 selects the new first entry, and an
  // emptied list selects nothing.
  if (EntryCount(list) > 0) s.hierarchyList->IndexEntry(list, index > 0 ? index - 1 : 0, &next);
  SelectOnly(run, next);
  UpdateEffectButtons(dialog, run);
  RedrawDialog(dialog);
}
