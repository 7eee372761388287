/*
 * Applies one event from a front end to a running dialog, the way the user's action would.
 * ApplyDialogEvent handles Close and mouse events itself. For any other event it finds the item
 * through EventItem, which requires the item to exist, be visible and be enabled, then dispatches
 * on the event kind to ApplyClick, ApplyValue, ApplyText or ApplySelection. Each refusal goes
 * through RefuseEvent with a one-line reason. Each applied change marks the dialog invalid and
 * notifies the item. Selection may run the list's entry track procedure, which can reshape the
 * lists, so entry paths are resolved again after it runs.
 */
#include "hostapp/dialogs/apply_dialog_event.h"

#include <cfloat>
#include <cmath>

#include "hostapp/dialogs/dialog_notify.h"
#include "hostapp/dialogs/dialog_track.h"
#include "hostapp/dialogs/item_values.h"
#include "hostapp/dialogs/list_model.h"

namespace {

using Kind = DialogEvent::Kind;

// Always returns false, so callers can refuse in one statement with return RefuseEvent(...); why
// must not be null.
bool RefuseEvent(std::string* why, std::string text) {
  *why = std::move(text);
  return false;
}

// For id 4 this gives "item 4 (" followed by the kind's name and ")".
std::string ItemLabel(const HostItemObject& item) {
  return "item " + std::to_string(item.id) + " (" + DialogItemKindName(item.kind) + ")";
}

// The item an event names, when it takes events: it exists, is visible and
// is enabled.
HostItemObject* EventItem(const HostDialogObject& dialog, std::int32_t id, std::string* why) {
  // Checked in this order, so the first failure is the one reported: a hidden item that is also
  // disabled is called hidden.
  HostItemObject* item = dialog.FindItem(id);
  if (!item)
    *why = "no item " + std::to_string(id);
  else if (!item->visible)
    *why = ItemLabel(*item) + " is hidden";
  else if (!item->enabled)
    *why = ItemLabel(*item) + " is disabled";
  else
    return item;
  return nullptr;
}

// Buttons change no value but are still notified. A check box toggles, and a radio is set true.
// Any other kind is refused before the dialog is marked invalid.
bool ApplyClick(HostItemObject& item, std::string* why) {
  switch (item.kind) {
    case DialogItemKind::kButton:
    case DialogItemKind::kDefaultButton:
      break;
    case DialogItemKind::kCheckBox:
      SetItemBoolean(item, !item.boolean);
      break;
    case DialogItemKind::kRadio:
      SetItemBoolean(item, true);
      break;
    default:
      return RefuseEvent(why, ItemLabel(item) + " cannot be clicked");
  }
  // DrawDialog clears invalid once it draws, so this flag marks the dialog to be drawn again.
  item.dialog->invalid = true;
  NotifyItem(item, kNotifyUserChanged);
  return true;
}

bool ApplyValue(HostItemObject& item, const DialogEvent& event, std::string* why) {
  // NaN and infinities are refused before the item's kind is looked at.
  if (!std::isfinite(event.value)) return RefuseEvent(why, "the value for " + ItemLabel(item) + " is not a number");
  if (HoldsBoolean(item.kind)) {
    // Any non-zero value turns the item on, for example 0.5 or -1.
    SetItemBoolean(item, event.value != 0);
  } else if (HoldsNumber(item.kind)) {
    // Held within float's range before narrowing (the item's range clamps it further).
    SetItemNumber(item, static_cast<float>(std::fmin(std::fmax(event.value, -FLT_MAX), FLT_MAX)));
  } else {
    return RefuseEvent(why, ItemLabel(item) + " has no value to set");
  }
  item.dialog->invalid = true;
  // Only a slider reports an intermediate change; a dragging value set on an integer field is
  // notified as an ordinary user change.
  const bool dragging = event.intermediate && item.kind == DialogItemKind::kSlider;
  NotifyItem(item, dragging ? kNotifyIntermediateChanged : kNotifyUserChanged);
  return true;
}

// "#rrggbb", as a colour field shows its colour.
bool IsColourText(const std::string& text) {
  // Hex digits of either case pass: "#1a2B3c" is accepted, while "#12345" (too short) and
  // "1a2b3c4" (no '#') are refused.
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < text.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

bool ApplyText(HostItemObject& item, const DialogEvent& event, std::string* why) {
  // Kind, then length, then colour format are checked, all before the text is set.
  if (!HoldsEditableText(item.kind)) return RefuseEvent(why, ItemLabel(item) + " has no text to set");
  if (event.text.size() > kMaxItemTextLength) return RefuseEvent(why, "the text for " + ItemLabel(item) + " is too long");
  if (item.kind == DialogItemKind::kColorField && !IsColourText(event.text))
    return RefuseEvent(why, "the text for " + ItemLabel(item) + " is not a colour #rrggbb");
  SetItemText(item, event.text);
  item.dialog->invalid = true;
  NotifyItem(item, kNotifyUserChanged);
  return true;
}

std::string PathText(const std::vector<std::int32_t>& path) {
  std::string text = "[";
  // The path {0, 2} gives "[0, 2]", which makes refusal messages readable.
  for (std::size_t i = 0; i < path.size(); ++i) text += (i ? ", " : "") + std::to_string(path[i]);
  return text + "]";
}

// The entry at the path of indices down the lists; null when there is none.
HostEntryObject* EntryAtPath(const HostListObject& top, const std::vector<std::int32_t>& path) {
  // An empty path, or one deeper than kMaxListDepth, resolves to nothing.
  if (path.empty() || path.size() > static_cast<std::size_t>(kMaxListDepth)) return nullptr;
  const HostListObject* list = &top;
  HostEntryObject* entry = nullptr;
  for (std::int32_t index : path) {
    // The previous entry had no child list: path [1, 0] yields null when entry 1 has no children.
    if (!list) return nullptr;
    entry = EntryAt(*list, index);
    if (!entry) return nullptr;
    list = entry->children.get();
  }
  return entry;
}

bool ApplySelection(HostItemObject& item, const DialogEvent& event, std::string* why) {
  // Every path is resolved before anything changes, so one bad path refuses the whole event with
  // the selection untouched.
  if (!item.list) return RefuseEvent(why, ItemLabel(item) + " has no entries to select");
  if (event.entries.size() > static_cast<std::size_t>(kMaxListEntries))
    return RefuseEvent(why, "too many entries for " + ItemLabel(item));
  std::vector<HostEntryObject*> chosen;
  for (const auto& path : event.entries) {
    HostEntryObject* entry = EntryAtPath(*item.list, path);
    if (!entry) return RefuseEvent(why, ItemLabel(item) + " has no entry " + PathText(path));
    chosen.push_back(entry);
  }
  // Each newly clicked entry goes to the list's entry track procedure first,
  // which may take the click; so does a lone entry chosen again (the second
  // click of a double click). The procedure may change the lists too, so the
  // paths are found again afterwards and an entry no longer where it was
  // drops out.
  std::vector<bool> taken(chosen.size(), false);
  bool anyTaken = false;
  const bool lone = chosen.size() == 1;
  // One tracker, a mouse-down at the event's point and time, is used for every entry handed to the
  // track procedure.
  HostTrackerObject click{event.point, kMouseDown, event.modifiers, event.time};
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    HostEntryObject* entry = EntryAtPath(*item.list, event.entries[i]);
    // An entry whose path now leads elsewhere is skipped, and so is one already selected unless it
    // is the only entry chosen. Selecting [[0], [1]] while entry 0 is selected therefore sends
    // only entry 1 to the procedure.
    if (entry != chosen[i] || (entry->selected && !lone)) continue;
    taken[i] = EntryClickTaken(*entry, click);
    anyTaken = anyTaken || taken[i];
  }
  std::vector<HostEntryObject*> selected;
  for (std::size_t i = 0; i < chosen.size(); ++i)
    if (!taken[i] && EntryAtPath(*item.list, event.entries[i]) == chosen[i]) selected.push_back(chosen[i]);
  // A click the procedure took leaves the selection as it was.
  if (selected.empty() && anyTaken) return true;
  // Clearing the whole tree makes the event's entries the entire selection. An empty entries list
  // with nothing taken clears the selection.
  DeselectTree(*item.list);
  for (HostEntryObject* entry : selected) entry->selected = true;
  // A combo box shows the text of the first selected entry.
  if (item.kind == DialogItemKind::kComboBox && !selected.empty()) item.text = selected.front()->text;
  item.dialog->invalid = true;
  NotifyItem(item, kNotifyUserChanged);
  return true;
}

// The action is checked first, then the point. The bounds include the right and bottom edges, so
// (width, height) is accepted.
bool ApplyMouse(HostDialogObject& dialog, const DialogEvent& event, std::string* why) {
  if (event.action != kMouseDown && event.action != kMouseDrag && event.action != kMouseUp)
    return RefuseEvent(why, "unknown mouse action " + std::to_string(event.action));
  const HostPointI& p = event.point;
  if (p.x < 0 || p.y < 0 || p.x > dialog.width || p.y > dialog.height)
    return RefuseEvent(why, "the point (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") lies outside the dialog");
  TrackDialogMouse(dialog, HostTrackerObject{p, event.action, event.modifiers, event.time});
  return true;
}

}  // namespace

bool ApplyDialogEvent(HostDialogObject& dialog, const DialogEvent& event, std::string* why) {
  // Close needs no item, so it is handled before the item lookup; mouse events also carry no item.
  if (event.kind == Kind::kClose) {
    CloseDialog(dialog);
    return true;
  }
  if (event.kind == Kind::kMouse) return ApplyMouse(dialog, event, why);
  HostItemObject* item = EventItem(dialog, event.item, why);
  if (!item) return false;
  switch (event.kind) {
    case Kind::kClick:
      return ApplyClick(*item, why);
    case Kind::kSetValue:
      return ApplyValue(*item, event, why);
    case Kind::kSetText:
      return ApplyText(*item, event, why);
    case Kind::kSelectEntries:
      return ApplySelection(*item, event, why);
    default:
      // Reached by event kinds without a case above.
      return RefuseEvent(why, "unknown event");
  }
}
