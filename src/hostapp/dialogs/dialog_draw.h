// Drawing a dialog into its display list: the draw procedure the plug-in
// installed, or the dialog's own drawing, which records nothing (front ends
// paint the standard items from the dialog's state).
#pragma once

#include "hostapp/dialogs/dialog_model.h"

// The most operations one drawing records; a drawer refuses more.
constexpr std::size_t kMaxDisplayOps = 65536;

// Clears the display list and draws the dialog; a draw procedure that is
// already running is not entered again. Throws bad_alloc.
void DrawDialog(HostDialogObject& dialog);

// Appends an operation to the drawer's display list; false when it is full.
// Throws bad_alloc.
bool RecordDrawOp(HostDrawerObject& drawer, DrawOp op);
