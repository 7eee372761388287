// The handles of the dialog manager that are live now: every running dialog,
// its window, items, lists and entries, and the drawers, trackers and
// notifiers of the procedure calls under way. Suite functions accept a handle
// only when it is live and of the kind they take, so a handle kept past its
// dialog, or one of another kind, is refused instead of followed.
#pragma once

#include <unordered_map>

#include "hostapp/dialogs/dialog_model.h"

enum class DialogHandleKind { kDialog, kWindow, kItem, kList, kEntry, kDrawer, kTracker, kNotifier };

class DialogHandles {
 public:
  // Throws bad_alloc.
  void Add(const void* handle, DialogHandleKind kind) { live_[handle] = kind; }
  void Remove(const void* handle) { live_.erase(handle); }
  bool Has(const void* handle, DialogHandleKind kind) const;
  std::size_t Count() const { return live_.size(); }

 private:
  std::unordered_map<const void*, DialogHandleKind> live_;
};

// Registers a dialog with everything it holds (throws bad_alloc; what was
// registered stays so until ForgetDialog).
void RegisterDialog(DialogHandles& handles, HostDialogObject& dialog);
void RegisterList(DialogHandles& handles, HostListObject& list);
// Unregisters a dialog, an item's list or a list with everything below it.
void ForgetDialog(DialogHandles& handles, HostDialogObject& dialog);
void ForgetList(DialogHandles& handles, HostListObject& list);

// A handle live for the length of one procedure call (a drawer, tracker or
// notifier on the stack).
class ScopedHandle {
 public:
  ScopedHandle(DialogHandles& handles, const void* handle, DialogHandleKind kind)
      : handles_(handles), handle_(handle) {
    handles_.Add(handle, kind);
  }
  ~ScopedHandle() { handles_.Remove(handle_); }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;

 private:
  DialogHandles& handles_;
  const void* handle_;
};
