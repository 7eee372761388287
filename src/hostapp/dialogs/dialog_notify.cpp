/*
 * Routes an item's change to the plug-in's notify procedure, or else to the default reaction,
 * where only the OK and Cancel buttons end the dialog; closing the window takes the same path
 * through the Cancel item.
 */
#include "hostapp/dialogs/dialog_notify.h"

#include "hostapp/dialogs/dialog_suite_support.h"

void EndDialog(HostDialogObject& dialog, std::int32_t itemId) {
  if (dialog.ended) return;
  dialog.ended = true;
  dialog.endItem = itemId;
}

void NotifyItem(HostItemObject& item, std::int32_t type) {
  if (!item.notify) {
    DefaultItemNotify(item);
    return;
  }
  HostNotifierObject notifier{&item, type};
  ScopedHandle live(CurrentHost()->LiveDialogHandles(), &notifier, DialogHandleKind::kNotifier);
  item.notify(&item, &notifier);
}

void DefaultItemNotify(HostItemObject& item) {
  const bool button = item.kind == DialogItemKind::kButton || item.kind == DialogItemKind::kDefaultButton;
  // Default buttons count as buttons here, and only the OK and Cancel ids end the dialog.
  if (button && (item.id == kDialogOkItem || item.id == kDialogCancelItem)) EndDialog(*item.dialog, item.id);
}

void CloseDialog(HostDialogObject& dialog) {
  if (HostItemObject* cancel = dialog.FindItem(kDialogCancelItem))
    NotifyItem(*cancel, kNotifyUserChanged);
  else
    EndDialog(dialog, kDialogCancelItem);
}
