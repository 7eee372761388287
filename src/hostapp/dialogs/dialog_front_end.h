// What drives a modal dialog: a front end feeds the dialog manager's loop one
// event at a time and sees the dialog after each. The scripted front end and
// the studio in the browser are both front ends; so is the default, which
// confirms every dialog as it opens.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/dialogs/dialog_model.h"

struct DialogEvent {
  enum class Kind {
    kSetValue,       // item, value: a check box, radio, slider, integer field (intermediate: dragging)
    kSetText,        // item, text: a text or integer field, a colour field
    kClick,          // item: a button, check box or radio clicked
    kSelectEntries,  // item, entries: the entries now selected (paths of indices down the hierarchy)
    kMouse,          // point, action, modifiers: a mouse event in the dialog
    kClose,          // the window closed: the same as Cancel
  };
  Kind kind = Kind::kClick;
  std::int32_t item = 0;
  double value = 0;
  bool intermediate = false;
  std::string text;
  std::vector<std::vector<std::int32_t>> entries;
  HostPointI point{};
  std::int32_t action = 0;
  std::int32_t modifiers = 0;
  std::int64_t time = 0;  // milliseconds; list clicks and mouse events carry it
};

class DialogFrontEnd {
 public:
  virtual ~DialogFrontEnd() = default;
  // The dialog opened: its items are set up and it has been drawn once.
  virtual void Opened(const HostDialogObject& dialog) = 0;
  // The next event for the dialog; false when the front end has none left
  // (the loop then ends the dialog as Cancel).
  virtual bool NextEvent(const HostDialogObject& dialog, DialogEvent* event) = 0;
  // The last event could not be applied (a hidden or disabled item, an
  // unknown item or entry, a value of the wrong kind); `why` is one line.
  virtual void Rejected(const HostDialogObject& dialog, const DialogEvent& event,
                        const std::string& why) = 0;
  // The event was applied and the dialog drawn again where needed.
  virtual void Changed(const HostDialogObject& dialog) = 0;
  // The dialog ended with the item.
  virtual void Closed(const HostDialogObject& dialog, std::int32_t endItem) = 0;
  // The host beeped (the system suite's Beep), for a front end that shows or
  // records it.
  virtual void Beeped() {}
};
