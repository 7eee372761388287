/*
 * Answers each dialog once with a click on kDialogOkItem. Opened pushes the dialog and Closed pops
 * it. NextEvent answers only the innermost dialog, and only once, so afterwards it returns false.
 */
#include "hostapp/dialogs/confirming_front_end.h"

void ConfirmingFrontEnd::Opened(const HostDialogObject& dialog) { open_.push_back({&dialog, false}); }

bool ConfirmingFrontEnd::NextEvent(const HostDialogObject& dialog, DialogEvent* event) {
  // Only the innermost open dialog is answered, and only once. A second call returns false, so a
  // dialog that OK did not end is ended by the loop as Cancel.
  if (open_.empty() || open_.back().dialog != &dialog || open_.back().confirmed) return false;
  open_.back().confirmed = true;
  *event = DialogEvent{};
  event->kind = DialogEvent::Kind::kClick;
  event->item = kDialogOkItem;
  return true;
}

void ConfirmingFrontEnd::Closed(const HostDialogObject& dialog, std::int32_t) {
  // Only the innermost entry is popped, and only when it is this dialog.
  if (!open_.empty() && open_.back().dialog == &dialog) open_.pop_back();
}
