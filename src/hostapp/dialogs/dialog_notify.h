// Notifying an item of a change, and the items' default reaction: the OK and
// Cancel buttons end their dialog.
#pragma once

#include <cstdint>

#include "hostapp/dialogs/dialog_model.h"

// Ends the dialog with the item; a dialog keeps the first item that ended it.
void EndDialog(HostDialogObject& dialog, std::int32_t itemId);

// The item's notify procedure, or its default reaction when it has none,
// with a notifier of the type. Throws bad_alloc.
void NotifyItem(HostItemObject& item, std::int32_t type);
void DefaultItemNotify(HostItemObject& item);

// Closing the window: a click on the Cancel item, whatever its state (the
// plug-in hears it and may keep the dialog open), or the end with the Cancel
// item when the dialog has none. Throws bad_alloc.
void CloseDialog(HostDialogObject& dialog);
