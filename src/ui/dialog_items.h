// Small conveniences over the item suite for the values the dialogs write
// into their items and read back. A missing item is skipped: writing does
// nothing and reading leaves the value as it was.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "host/plugin_suites.h"

// The dialog's item with the resource id; null when there is none.
HostItem DialogItem(HostDialog dialog, std::int32_t itemId);

// Marks the dialog for drawing and draws it now.
void RedrawDialog(HostDialog dialog);

// Check boxes and radios.
void SetItemChecked(HostDialog dialog, std::int32_t itemId, bool checked);
// False for a missing item.
bool IsItemChecked(HostDialog dialog, std::int32_t itemId);
