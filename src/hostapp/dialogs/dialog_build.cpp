/*
 * Checks a dialog resource against the layout bounds and builds a running dialog from it.
 * BuildDialog does no checking of its own, so DialogResourceFits must accept the resource first.
 * BuildDialog copies the resource's fields into a new HostDialogObject and multiplies sizes and
 * rectangles by kPixelsPerDialogUnit. It builds each item with a back pointer to its dialog.
 * Number items get their start value through SetItemNumber, and list, combo box and hierarchy list
 * items get an empty list from MakeItemList.
 */
#include "hostapp/dialogs/dialog_build.h"

#include <cmath>

#include "hostapp/dialogs/item_values.h"
#include "hostapp/dialogs/list_model.h"

namespace {

// Inclusive and symmetric: 8192 and -8192 fit, 8193 does not.
bool CoordinateFits(std::int32_t units) { return units >= -kMaxDialogUnits && units <= kMaxDialogUnits; }

bool ItemFits(const DialogItemResource& item) {
  const HostRect& r = item.rect;
  // Infinite and NaN range ends are refused, and a minimum equal to the maximum is allowed.
  return CoordinateFits(r.left) && CoordinateFits(r.top) && CoordinateFits(r.right) &&
         CoordinateFits(r.bottom) && std::isfinite(item.minimum) && std::isfinite(item.maximum) &&
         item.minimum <= item.maximum && item.label.size() <= kMaxItemTextLength;
}

HostRect InPixels(const HostRect& units) {
  return {units.left * kPixelsPerDialogUnit, units.top * kPixelsPerDialogUnit,
          units.right * kPixelsPerDialogUnit, units.bottom * kPixelsPerDialogUnit};
}

std::unique_ptr<HostItemObject> BuildItem(const DialogItemResource& resource, HostDialogObject* dialog) {
  auto item = std::make_unique<HostItemObject>();
  item->dialog = dialog;
  item->id = resource.id;
  item->kind = resource.kind;
  item->label = resource.label;
  item->bounds = InPixels(resource.rect);
  item->group = resource.group;
  item->minimum = resource.minimum;
  item->maximum = resource.maximum;
  item->iconId = resource.iconId;
  if (HoldsNumber(item->kind)) SetItemNumber(*item, 0);
  const bool hierarchical = item->kind == DialogItemKind::kHierarchyList;
  // All three of these kinds get a list, but only the hierarchy list's list is hierarchical.
  if (hierarchical || item->kind == DialogItemKind::kList || item->kind == DialogItemKind::kComboBox)
    item->list = MakeItemList(item.get(), hierarchical);
  return item;
}

}  // namespace

bool DialogResourceFits(const DialogResource& resource) {
  if (resource.width < 0 || resource.width > kMaxDialogUnits || resource.height < 0 ||
      resource.height > kMaxDialogUnits || resource.items.size() > kMaxDialogItems)
    return false;
  for (const DialogItemResource& item : resource.items)
    if (!ItemFits(item)) return false;
  return true;
}

std::unique_ptr<HostDialogObject> BuildDialog(const DialogResource& resource, HostPluginRef plugin,
                                              const std::string& name) {
  auto dialog = std::make_unique<HostDialogObject>();
  dialog->plugin = plugin;
  dialog->name = name;
  dialog->resourceId = resource.id;
  dialog->caption = resource.caption;
  dialog->width = resource.width * kPixelsPerDialogUnit;
  dialog->height = resource.height * kPixelsPerDialogUnit;
  // The window's back pointer, like each item's dialog pointer, refers to the object owned by the
  // unique_ptr, so it stays valid when ownership moves.
  dialog->window.dialog = dialog.get();
  dialog->items.reserve(resource.items.size());
  for (const DialogItemResource& item : resource.items) dialog->items.push_back(BuildItem(item, dialog.get()));
  return dialog;
}
