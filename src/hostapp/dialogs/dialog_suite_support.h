// What the dialog suites' functions share: the live object behind a handle
// (null for a handle of no live dialog or of another kind) and copying text
// out to a caller's buffer.
#pragma once

#include <cstdint>
#include <string>

#include "hostapp/dialogs/dialog_handles.h"
#include "hostapp/suite_tables.h"

template <class Object>
Object* LiveDialogObject(Object* handle, DialogHandleKind kind) {
  HostApplication* host = CurrentHost();
  return host && host->LiveDialogHandles().Has(handle, kind) ? handle : nullptr;
}

inline HostDialogObject* LiveDialog(HostDialog dialog) {
  return LiveDialogObject(dialog, DialogHandleKind::kDialog);
}
inline HostItemObject* LiveItem(HostItem item) { return LiveDialogObject(item, DialogHandleKind::kItem); }
inline HostListObject* LiveList(HostList list) { return LiveDialogObject(list, DialogHandleKind::kList); }
inline HostEntryObject* LiveEntry(HostEntry entry) {
  return LiveDialogObject(entry, DialogHandleKind::kEntry);
}
inline HostDrawerObject* LiveDrawer(HostDrawer drawer) {
  return LiveDialogObject(drawer, DialogHandleKind::kDrawer);
}
inline HostTrackerObject* LiveTracker(HostTracker tracker) {
  return LiveDialogObject(tracker, DialogHandleKind::kTracker);
}
inline HostNotifierObject* LiveNotifier(HostNotifier notifier) {
  return LiveDialogObject(notifier, DialogHandleKind::kNotifier);
}
inline HostWindowObject* LiveWindow(HostWindow window) {
  return LiveDialogObject(window, DialogHandleKind::kWindow);
}

// Copies at most maxLength - 1 bytes of the text and a terminating zero;
// kHostBadParameterErr without a buffer of at least one byte.
HostErr CopyTextOut(const std::string& text, char* buffer, std::int32_t maxLength);
