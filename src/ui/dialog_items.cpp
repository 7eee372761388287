/*
 * Item-suite shortcuts that find an item by resource id and quietly skip it when the lookup fails.
 */
#include "ui/dialog_items.h"

HostItem DialogItem(HostDialog dialog, std::int32_t itemId) {
  HostItem item = nullptr;
  // Any lookup error, not only an unknown id, gives null.
  if (Suites().dialog->GetItem(dialog, itemId, &item) != kHostNoErr) return nullptr;
  return item;
}

void RedrawDialog(HostDialog dialog) {
  Suites().dialog->Invalidate(dialog);
  Suites().dialog->Update(dialog);
}

void SetItemChecked(HostDialog dialog, std::int32_t itemId, bool checked) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->SetBooleanValue(item, checked);
}

bool IsItemChecked(HostDialog dialog, std::int32_t itemId) {
  bool checked = false;
  HostItem item = DialogItem(dialog, itemId);
  // A failed read counts as unchecked, the same as a missing item.
  return item && Suites().item->GetBooleanValue(item, &checked) == kHostNoErr && checked;
}
