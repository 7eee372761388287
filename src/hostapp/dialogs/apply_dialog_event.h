// Applying a front end's event to a running dialog: the item's value, text
// or selection changes as the user's action would change it, and the
// plug-in's procedures hear of it.
#pragma once

#include <string>

#include "hostapp/dialogs/dialog_front_end.h"

// False, with one line in *why, when the event cannot apply (an unknown,
// hidden or disabled item, an entry that does not exist, a value of the wrong
// kind); the dialog is then left as it was. Throws bad_alloc.
bool ApplyDialogEvent(HostDialogObject& dialog, const DialogEvent& event, std::string* why);
