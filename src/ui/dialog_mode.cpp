#include "ui/dialog_mode.h"

#include <algorithm>

#include "ui/dialog_items.h"

bool IsHiddenByMode(DialogMode mode, std::span<const std::int32_t> commandOnly, std::int32_t itemId) {
  return mode == DialogMode::kComposite &&
         std::find(commandOnly.begin(), commandOnly.end(), itemId) != commandOnly.end();
}

void HideCommandOnlyItems(HostDialog dialog, DialogMode mode, std::span<const std::int32_t> commandOnly) {
  if (mode != DialogMode::kComposite) return;
  for (std::int32_t id : commandOnly) {
    if (HostItem item = DialogItem(dialog, id)) Suites().item->Show(item, false);
  }
}
