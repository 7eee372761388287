// Mouse events for the plug-in's track procedures: an item's own, then the
// dialog's; and clicks on list entries for the list's entry track procedure.
#pragma once

#include "hostapp/dialogs/dialog_model.h"

// The mouse event goes to the track procedure of the last visible, enabled
// item under the point that has one, and when that does not use it, to the
// dialog's track procedure. Throws bad_alloc.
void TrackDialogMouse(HostDialogObject& dialog, const HostTrackerObject& event);

// The click on the entry through the entry track procedure of its list (or
// the nearest list above it); true when the procedure took the click, so the
// list does not select the entry. Throws bad_alloc.
bool EntryClickTaken(HostEntryObject& entry, const HostTrackerObject& event);
