// The item suite: the items of a running dialog, their procedures, state and
// values.
#include <cmath>
#include <cstring>

#include "hostapp/dialogs/dialog_build.h"
#include "hostapp/dialogs/dialog_notify.h"
#include "hostapp/dialogs/dialog_suite_support.h"
#include "hostapp/dialogs/item_values.h"
#include "hostapp/dialogs/list_model.h"

namespace {

// Only the hierarchy list box type can be created here, and it gets its own hierarchical list.
HostErr CreateItem(HostDialog dialog, std::int32_t itemId, const char* typeName, const HostRect* bounds,
                   HostItem* item) {
  return Guarded([&] {
    HostDialogObject* d = LiveDialog(dialog);
    if (!d || !typeName || !bounds || !item) return kHostBadParameterErr;
    if (std::strcmp(typeName, kHierarchyListBoxType) != 0) return kHostBadParameterErr;
    if (bounds->right < bounds->left || bounds->bottom < bounds->top) return kHostBadParameterErr;
    // An id of -1 skips the duplicate check, so several items may carry it; any other id already
    // used in the dialog is refused, as is a dialog already holding kMaxDialogItems items.
    if ((itemId != -1 && d->FindItem(itemId)) || d->items.size() >= kMaxDialogItems) return kHostBadParameterErr;
    auto made = std::make_unique<HostItemObject>();
    made->dialog = d;
    made->id = itemId;
    made->kind = DialogItemKind::kHierarchyList;
    made->bounds = *bounds;
    made->list = MakeItemList(made.get(), true);
    // Room is made before any handle is registered, so the push_back below cannot throw and leave
    // registered handles for an item outside the dialog.
    d->items.reserve(d->items.size() + 1);
    DialogHandles& handles = CurrentHost()->LiveDialogHandles();
    handles.Add(made.get(), DialogHandleKind::kItem);
    // If registering the list throws, the item's handle is removed again before rethrowing, so
    // neither stays registered once `made` and its list are destroyed.
    try {
      handles.Add(made->list.get(), DialogHandleKind::kList);
    } catch (...) {
      handles.Remove(made.get());
      throw;
    }
    *item = made.get();
    d->items.push_back(std::move(made));
    d->invalid = true;
    return kHostNoErr;
  });
}

HostErr GetItemID(HostItem item, std::int32_t* itemId) {
  HostItemObject* i = LiveItem(item);
  if (!i || !itemId) return kHostBadParameterErr;
  *itemId = i->id;
  return kHostNoErr;
}

HostErr GetItemDialog(HostItem item, HostDialog* dialog) {
  HostItemObject* i = LiveItem(item);
  if (!i || !dialog) return kHostBadParameterErr;
  *dialog = i->dialog;
  return kHostNoErr;
}

HostErr SetItemNotifyProc(HostItem item, ItemNotifyProc notify) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  i->notify = notify;
  return kHostNoErr;
}

HostErr SetItemTrackProc(HostItem item, ItemTrackProc track) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  i->track = track;
  return kHostNoErr;
}

// A null notifier is accepted, but a non-null one must be live. The default notification itself
// uses only the item.
HostErr DefaultNotifyItem(HostItem item, HostNotifier notifier) {
  HostItemObject* i = LiveItem(item);
  if (!i || (notifier && !LiveNotifier(notifier))) return kHostBadParameterErr;
  DefaultItemNotify(*i);
  return kHostNoErr;
}

HostErr ShowItem(HostItem item, bool show) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  i->visible = show;
  i->dialog->invalid = true;
  return kHostNoErr;
}

HostErr IsItemVisible(HostItem item, bool* visible) {
  HostItemObject* i = LiveItem(item);
  if (!i || !visible) return kHostBadParameterErr;
  *visible = i->visible;
  return kHostNoErr;
}

HostErr EnableItem(HostItem item, bool enable) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  i->enabled = enable;
  i->dialog->invalid = true;
  return kHostNoErr;
}

HostErr IsItemEnabled(HostItem item, bool* enabled) {
  HostItemObject* i = LiveItem(item);
  if (!i || !enabled) return kHostBadParameterErr;
  *enabled = i->enabled;
  return kHostNoErr;
}

HostErr GetItemBounds(HostItem item, HostRect* bounds) {
  HostItemObject* i = LiveItem(item);
  if (!i || !bounds) return kHostBadParameterErr;
  *bounds = i->bounds;
  return kHostNoErr;
}

// Editable items give their content, and the others give their label (see ItemText).
HostErr GetItemText(HostItem item, char* text, std::int32_t maxLength) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  return CopyTextOut(ItemText(*i), text, maxLength);
}

HostErr SetItemTextValue(HostItem item, const char* text) {
  return Guarded([&] {
    HostItemObject* i = LiveItem(item);
    if (!i || !text) return kHostBadParameterErr;
    // strnlen reads at most kMaxItemTextLength + 1 characters, so a text of 65536 characters is
    // accepted and one of 65537 is refused without reading further.
    const std::string value(text, strnlen(text, kMaxItemTextLength + 1));
    if (value.size() > kMaxItemTextLength) return kHostBadParameterErr;
    SetItemText(*i, value);
    i->dialog->invalid = true;
    return kHostNoErr;
  });
}

// This only sets a flag; the next SetItemText clears it again.
HostErr SelectAllText(HostItem item) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  if (!HoldsEditableText(i->kind)) return kHostWrongTypeErr;
  i->textSelected = true;
  return kHostNoErr;
}

HostErr GetBoolean(HostItem item, bool* value) {
  HostItemObject* i = LiveItem(item);
  if (!i || !value) return kHostBadParameterErr;
  if (!HoldsBoolean(i->kind)) return kHostWrongTypeErr;
  *value = i->boolean;
  return kHostNoErr;
}

HostErr SetBoolean(HostItem item, bool value) {
  HostItemObject* i = LiveItem(item);
  if (!i) return kHostBadParameterErr;
  if (!HoldsBoolean(i->kind)) return kHostWrongTypeErr;
  SetItemBoolean(*i, value);
  i->dialog->invalid = true;
  return kHostNoErr;
}

// The value of a number or a check box/radio (0 or 1) for the integer and
// float accessors.
HostErr ReadNumber(HostItem item, double* value) {
  HostItemObject* i = LiveItem(item);
  if (!i || !value) return kHostBadParameterErr;
  // A check box or radio reads as 1 when on and 0 when off, so the integer and float getters work
  // on it too.
  if (HoldsNumber(i->kind))
    *value = i->value;
  else if (HoldsBoolean(i->kind))
    *value = i->boolean ? 1 : 0;
  else
    return kHostWrongTypeErr;
  return kHostNoErr;
}

HostErr WriteNumber(HostItem item, double value) {
  return Guarded([&] {
    HostItemObject* i = LiveItem(item);
    // The 3.4e38 bound keeps the later cast to float finite; NaN and infinities are refused before
    // the item is touched.
    if (!i || !std::isfinite(value) || std::fabs(value) > 3.4e38) return kHostBadParameterErr;
    // A slider keeps a fractional value, while an integer field rounds it (SetItemNumber). For a
    // check box or radio, any nonzero value turns it on, so 0.5 gives true.
    if (HoldsNumber(i->kind))
      SetItemNumber(*i, static_cast<float>(value));
    else if (HoldsBoolean(i->kind))
      SetItemBoolean(*i, value != 0);
    else
      return kHostWrongTypeErr;
    i->dialog->invalid = true;
    return kHostNoErr;
  });
}

HostErr GetIntValue(HostItem item, std::int32_t* value) {
  double read = 0;
  // A null output pointer is a bad parameter, and the item is not read.
  const HostErr error = value ? ReadNumber(item, &read) : kHostBadParameterErr;
  // Rounds to the nearest whole number: 2.6 reads as 3, and -2.6 reads as -3.
  if (error == kHostNoErr) *value = RoundToInt32(read);
  return error;
}

HostErr SetIntValue(HostItem item, std::int32_t value) { return WriteNumber(item, value); }

HostErr GetFloatValue(HostItem item, float* value) {
  double read = 0;
  const HostErr error = value ? ReadNumber(item, &read) : kHostBadParameterErr;
  if (error == kHostNoErr) *value = static_cast<float>(read);
  return error;
}

HostErr SetFloatValue(HostItem item, float value) { return WriteNumber(item, value); }

// An equal minimum and maximum are accepted. A slider is then held at that single value, while an
// integer field counts as having no range.
HostErr SetFloatRange(HostItem item, float minimum, float maximum) {
  return Guarded([&] {
    HostItemObject* i = LiveItem(item);
    if (!i || !std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum)
      return kHostBadParameterErr;
    if (!HoldsNumber(i->kind)) return kHostWrongTypeErr;
    i->minimum = minimum;
    i->maximum = maximum;
    SetItemNumber(*i, i->value);  // clamped into the new range
    i->dialog->invalid = true;
    return kHostNoErr;
  });
}

HostErr GetFloatRange(HostItem item, float* minimum, float* maximum) {
  HostItemObject* i = LiveItem(item);
  if (!i || !minimum || !maximum) return kHostBadParameterErr;
  if (!HoldsNumber(i->kind)) return kHostWrongTypeErr;
  *minimum = i->minimum;
  *maximum = i->maximum;
  return kHostNoErr;
}

// Only plain lists are given here; a hierarchy list is refused with a wrong-type error and must be
// fetched through GetItemHierarchyList.
HostErr GetItemList(HostItem item, HostList* list) {
  HostItemObject* i = LiveItem(item);
  if (!i || !list) return kHostBadParameterErr;
  if (!i->list || i->list->hierarchical) return kHostWrongTypeErr;
  *list = i->list.get();
  return kHostNoErr;
}

HostErr GetItemHierarchyList(HostItem item, HostHierarchyList* list) {
  HostItemObject* i = LiveItem(item);
  if (!i || !list) return kHostBadParameterErr;
  if (!i->list || !i->list->hierarchical) return kHostWrongTypeErr;
  *list = i->list.get();
  return kHostNoErr;
}

}  // namespace

// The table is filled by position, so the functions must follow ItemSuite's field order exactly.
const ItemSuite kHostItemSuite = {
    CreateItem,      GetItemID,      GetItemDialog,    SetItemNotifyProc, SetItemTrackProc, DefaultNotifyItem,
    ShowItem,        IsItemVisible,  EnableItem,       IsItemEnabled,     GetItemBounds,    GetItemText,
    SetItemTextValue, SelectAllText, GetBoolean,       SetBoolean,        GetIntValue,      SetIntValue,
    GetFloatValue,   SetFloatValue,  SetFloatRange,    GetFloatRange,     GetItemList,      GetItemHierarchyList};
