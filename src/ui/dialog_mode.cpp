/*
 * Decides and hides items by dialog mode: each item id is matched against the caller's list by a
 * linear search, and ids with no item in the dialog are skipped.
 */
#include "ui/dialog_mode.h"

#include <algorithm>

#include "ui/dialog_items.h"

bool IsHiddenByMode(DialogMode mode, std::span<const std::int32_t> commandOnly, std::int32_t itemId) {
  // Command mode never hides anything, whatever the list holds.
  return mode == DialogMode::kComposite &&
         std::find(commandOnly.begin(), commandOnly.end(), itemId) != commandOnly.end();
}

namespace {

void HideModeItems(HostDialog dialog, std::span<const std::int32_t> items) {
  for (std::int32_t id : items) {
    if (HostItem item = DialogItem(dialog, id)) Suites().item->Show(item, false);
  }
}

}  // namespace

void HideCommandOnlyItems(HostDialog dialog, DialogMode mode, std::span<const std::int32_t> commandOnly) {
  // Only the other mode's list is hidden; nothing here shows an item again.
  if (mode == DialogMode::kComposite) HideModeItems(dialog, commandOnly);
}

void HideCompositeOnlyItems(HostDialog dialog, DialogMode mode,
                            std::span<const std::int32_t> compositeOnly) {
  if (mode == DialogMode::kCommand) HideModeItems(dialog, compositeOnly);
}
