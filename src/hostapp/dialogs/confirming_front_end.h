// The front end of a host without a person or a script: every dialog is
// confirmed with OK as it opened (a dialog that OK does not end then ends as
// Cancel, the front end having nothing more to say).
#pragma once

#include <vector>

#include "hostapp/dialogs/dialog_front_end.h"

class ConfirmingFrontEnd : public DialogFrontEnd {
 public:
  void Opened(const HostDialogObject& dialog) override;
  bool NextEvent(const HostDialogObject& dialog, DialogEvent* event) override;
  void Rejected(const HostDialogObject&, const DialogEvent&, const std::string&) override {}
  void Changed(const HostDialogObject&) override {}
  void Closed(const HostDialogObject& dialog, std::int32_t endItem) override;

 private:
  struct OpenDialog {
    const HostDialogObject* dialog;
    bool confirmed;
  };
  std::vector<OpenDialog> open_;  // nested dialogs, innermost last
};
