/*
 * Adds to or removes from the live-handle table everything reachable from a dialog: the dialog,
 * its window, its items and, recursively, each item's lists and entries. The forget walks mirror
 * the register walks. Has checks both that a handle is present and what kind it is, so a pointer
 * registered as an item is refused where an entry is asked for.
 */
#include "hostapp/dialogs/dialog_handles.h"

// A null handle is never live.
bool DialogHandles::Has(const void* handle, DialogHandleKind kind) const {
  if (!handle) return false;
  auto found = live_.find(handle);
  return found != live_.end() && found->second == kind;
}

// Lists nest at most kMaxListDepth deep (list_model.h), so the recursion of
// these walks is bounded.
void RegisterList(DialogHandles& handles, HostListObject& list) {
  // The list is added before its entries. If Add throws partway through, what was already added
  // stays registered.
  handles.Add(&list, DialogHandleKind::kList);
  for (auto& entry : list.entries) {
    handles.Add(entry.get(), DialogHandleKind::kEntry);
    if (entry->children) RegisterList(handles, *entry->children);
  }
}

void ForgetList(DialogHandles& handles, HostListObject& list) {
  // Removing a pointer that is not registered is a no-op (unordered_map::erase), so forgetting a
  // partly registered dialog is harmless.
  handles.Remove(&list);
  for (auto& entry : list.entries) {
    handles.Remove(entry.get());
    if (entry->children) ForgetList(handles, *entry->children);
  }
}

void RegisterDialog(DialogHandles& handles, HostDialogObject& dialog) {
  // The dialog and its embedded window are registered as two handles of different kinds.
  handles.Add(&dialog, DialogHandleKind::kDialog);
  handles.Add(&dialog.window, DialogHandleKind::kWindow);
  for (auto& item : dialog.items) {
    handles.Add(item.get(), DialogHandleKind::kItem);
    if (item->list) RegisterList(handles, *item->list);
  }
}

void ForgetDialog(DialogHandles& handles, HostDialogObject& dialog) {
  handles.Remove(&dialog);
  handles.Remove(&dialog.window);
  for (auto& item : dialog.items) {
    handles.Remove(item.get());
    if (item->list) ForgetList(handles, *item->list);
  }
}
