#include "hostapp/dialogs/modal_loop.h"

#include <string>

#include "hostapp/dialogs/apply_dialog_event.h"
#include "hostapp/dialogs/dialog_draw.h"
#include "hostapp/dialogs/dialog_handles.h"
#include "hostapp/dialogs/dialog_notify.h"
#include "hostapp/host_application.h"

namespace {

bool AsksToCancel(const DialogEvent& event) {
  return event.kind == DialogEvent::Kind::kClose ||
         (event.kind == DialogEvent::Kind::kClick && event.item == kDialogCancelItem);
}

}  // namespace

std::int32_t RunModalLoop(HostDialogObject& dialog, const DialogInit& init, DialogFrontEnd& front) {
  if (init && init(dialog) != kHostNoErr) {
    EndDialog(dialog, kDialogCancelItem);
    return dialog.endItem;
  }
  DrawDialog(dialog);
  front.Opened(dialog);
  // A plug-in may keep its dialog open on Cancel once; the next Cancel ends
  // it regardless, so no plug-in can hold a front end in the loop.
  bool cancelKeptOpen = false;
  for (std::int32_t events = 0; !dialog.ended; ++events) {
    DialogEvent event;
    if (events == kMaxDialogEvents || !front.NextEvent(dialog, &event)) {
      CloseDialog(dialog);
      EndDialog(dialog, kDialogCancelItem);
      break;
    }
    std::string why;
    if (!ApplyDialogEvent(dialog, event, &why)) {
      front.Rejected(dialog, event, why);
      continue;
    }
    if (AsksToCancel(event) && !dialog.ended) {
      if (cancelKeptOpen) EndDialog(dialog, kDialogCancelItem);
      cancelKeptOpen = true;
    }
    if (dialog.invalid && !dialog.ended) DrawDialog(dialog);
    front.Changed(dialog);
  }
  front.Closed(dialog, dialog.endItem);
  return dialog.endItem;
}

HostErr RunDialog(HostApplication& host, HostDialogObject& dialog, const DialogInit& init,
                  std::int32_t* endItem) {
  if (!host.PushDialog(&dialog)) return kHostBadParameterErr;
  // However the loop ends, the dialog's handles die and it leaves the stack.
  struct Running {
    HostApplication& host;
    HostDialogObject& dialog;
    ~Running() {
      ForgetDialog(host.LiveDialogHandles(), dialog);
      host.PopDialog();
    }
  } running{host, dialog};
  RegisterDialog(host.LiveDialogHandles(), dialog);
  *endItem = RunModalLoop(dialog, init, host.FrontEnd());
  return kHostNoErr;
}
