/*
 * Finds a dialog's item by id with a linear scan.
 */
#include "hostapp/dialogs/dialog_model.h"

HostItemObject* HostDialogObject::FindItem(std::int32_t id) const {
  for (const auto& item : items)
    if (item->id == id) return item.get();
  return nullptr;
}
