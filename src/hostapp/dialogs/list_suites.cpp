// The list, entry, hierarchy list and list entry suites. Plain and hierarchy
// lists are one kind of object (a hierarchy list's entries may hold child
// lists), so the operations the suites share are the same functions.
#include <cstring>

#include "hostapp/dialogs/dialog_suite_support.h"
#include "hostapp/dialogs/item_values.h"
#include "hostapp/dialogs/list_model.h"

namespace {

// Goes through ListItem so that a change in any nested list marks the top item's dialog as
// invalid.
void MarkListChanged(const HostListObject& list) { ListItem(list)->dialog->invalid = true; }

HostErr CountListEntries(HostList list, std::int32_t* count) {
  HostListObject* l = LiveList(list);
  if (!l || !count) return kHostBadParameterErr;
  *count = static_cast<std::int32_t>(l->entries.size());
  return kHostNoErr;
}

// An index outside 0..count-1 is a bad parameter and leaves *entry unwritten.
HostErr ListEntryAtIndex(HostList list, std::int32_t index, HostEntry* entry) {
  HostListObject* l = LiveList(list);
  if (!l || !entry) return kHostBadParameterErr;
  HostEntryObject* found = EntryAt(*l, index);
  if (!found) return kHostBadParameterErr;
  *entry = found;
  return kHostNoErr;
}

// An index equal to the count appends. An index out of range, or a list already holding
// kMaxListEntries entries, gives a bad parameter.
HostErr InsertListEntryAt(HostList list, std::int32_t index, HostEntry* entry) {
  return Guarded([&] {
    HostListObject* l = LiveList(list);
    if (!l || !entry) return kHostBadParameterErr;
    HostEntryObject* made = InsertListEntry(CurrentHost()->LiveDialogHandles(), *l, index);
    if (!made) return kHostBadParameterErr;
    *entry = made;
    MarkListChanged(*l);
    return kHostNoErr;
  });
}

// After removal, the handles of the entry and of everything below it are gone from the dialog
// handles.
HostErr RemoveListEntryAt(HostList list, std::int32_t index) {
  HostListObject* l = LiveList(list);
  if (!l || !RemoveListEntry(CurrentHost()->LiveDialogHandles(), *l, index)) return kHostBadParameterErr;
  MarkListChanged(*l);
  return kHostNoErr;
}

// Returns a null entry with no error when nothing is selected. It looks only at this list's own
// level.
HostErr ActiveListEntry(HostList list, HostEntry* entry) {
  HostListObject* l = LiveList(list);
  if (!l || !entry) return kHostBadParameterErr;
  *entry = FirstSelectedEntry(*l);
  return kHostNoErr;
}

HostErr CountSelectedListEntries(HostList list, std::int32_t* count) {
  HostListObject* l = LiveList(list);
  if (!l || !count) return kHostBadParameterErr;
  *count = CountSelectedEntries(*l);
  return kHostNoErr;
}

HostErr SetListTrackProc(HostList list, EntryTrackProc track) {
  HostListObject* l = LiveList(list);
  if (!l) return kHostBadParameterErr;
  l->track = track;
  return kHostNoErr;
}

HostErr GetListItem(HostList list, HostItem* item) {
  HostListObject* l = LiveList(list);
  if (!l || !item) return kHostBadParameterErr;
  *item = ListItem(*l);
  return kHostNoErr;
}

HostErr GetEntryText(HostEntry entry, char* text, std::int32_t maxLength) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e) return kHostBadParameterErr;
  return CopyTextOut(e->text, text, maxLength);
}

// Entry texts share the item text bound: up to kMaxItemTextLength characters, and strnlen reads no
// more than one character past that.
HostErr SetEntryText(HostEntry entry, const char* text) {
  return Guarded([&] {
    HostEntryObject* e = LiveEntry(entry);
    if (!e || !text) return kHostBadParameterErr;
    const std::size_t length = strnlen(text, kMaxItemTextLength + 1);
    if (length > kMaxItemTextLength) return kHostBadParameterErr;
    e->text.assign(text, length);
    MarkListChanged(*e->list);
    return kHostNoErr;
  });
}

HostErr GetEntryID(HostEntry entry, std::int32_t* id) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !id) return kHostBadParameterErr;
  *id = e->id;
  return kHostNoErr;
}

// Ids are stored as given and are not checked for uniqueness.
HostErr SetEntryID(HostEntry entry, std::int32_t id) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e) return kHostBadParameterErr;
  e->id = id;
  return kHostNoErr;
}

HostErr GetEntryUserData(HostEntry entry, void** userData) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !userData) return kHostBadParameterErr;
  *userData = e->userData;
  return kHostNoErr;
}

// The pointer is only stored and handed back, never dereferenced here.
HostErr SetEntryUserData(HostEntry entry, void* userData) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e) return kHostBadParameterErr;
  e->userData = userData;
  return kHostNoErr;
}

// Gives the position within the entry's own list, not within the whole tree.
HostErr GetEntryIndex(HostEntry entry, std::int32_t* index) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !index) return kHostBadParameterErr;
  *index = IndexOfEntry(*e);
  return kHostNoErr;
}

HostErr IsEntrySelected(HostEntry entry, bool* selected) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !selected) return kHostBadParameterErr;
  *selected = e->selected;
  return kHostNoErr;
}

HostErr SelectListEntry(HostEntry entry, bool select) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e) return kHostBadParameterErr;
  SelectEntry(*e, select);
  MarkListChanged(*e->list);
  return kHostNoErr;
}

// For an entry of a child list, this returns that child list, not the item's top list.
HostErr GetEntryList(HostEntry entry, HostList* list) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !list) return kHostBadParameterErr;
  *list = e->list;
  return kHostNoErr;
}

// ------------------------------------------------ hierarchy lists alone ---

HostErr MoveHierarchyEntry(HostHierarchyList list, std::int32_t from, std::int32_t to) {
  // Moves within this one list only; an entry cannot move to another level.
  HostListObject* l = LiveList(list);
  if (!l || !MoveListEntry(*l, from, to)) return kHostBadParameterErr;
  MarkListChanged(*l);
  return kHostNoErr;
}

// Returns the first selected entry in pre-order, and that entry may itself have children. Null
// with no error when nothing in the tree is selected.
HostErr ActiveLeafEntry(HostHierarchyList list, HostListEntry* entry) {
  HostListObject* l = LiveList(list);
  if (!l || !entry) return kHostBadParameterErr;
  *entry = FirstSelectedInTree(*l);
  return kHostNoErr;
}

HostErr DeselectAllEntries(HostHierarchyList list) {
  HostListObject* l = LiveList(list);
  if (!l) return kHostBadParameterErr;
  DeselectTree(*l);
  MarkListChanged(*l);
  return kHostNoErr;
}

// A null entry means this is the item's top list.
HostErr GetParentEntry(HostHierarchyList list, HostListEntry* entry) {
  HostListObject* l = LiveList(list);
  if (!l || !entry) return kHostBadParameterErr;
  *entry = l->parent;
  return kHostNoErr;
}

// Width must be zero or more. Lists created later by MakeChildList copy the new width, but
// existing child lists keep theirs.
HostErr SetEntryWidth(HostHierarchyList list, std::int32_t width) {
  HostListObject* l = LiveList(list);
  if (!l || width < 0) return kHostBadParameterErr;
  l->entryWidth = width;
  MarkListChanged(*l);
  return kHostNoErr;
}

HostErr GetEntryWidth(HostHierarchyList list, std::int32_t* width) {
  HostListObject* l = LiveList(list);
  if (!l || !width) return kHostBadParameterErr;
  *width = l->entryWidth;
  return kHostNoErr;
}

// Follows the same rules as the entry width: the value must not be negative, and only child lists
// created afterwards inherit it.
HostErr SetIndentationWidth(HostHierarchyList list, std::int32_t width) {
  HostListObject* l = LiveList(list);
  if (!l || width < 0) return kHostBadParameterErr;
  l->indent = width;
  MarkListChanged(*l);
  return kHostNoErr;
}

HostErr GetIndentationWidth(HostHierarchyList list, std::int32_t* width) {
  HostListObject* l = LiveList(list);
  if (!l || !width) return kHostBadParameterErr;
  *width = l->indent;
  return kHostNoErr;
}

// Only entries of hierarchical lists may get children. If a child list already exists it is
// returned; past the depth bound the call gives a bad parameter.
HostErr CreateChildList(HostListEntry entry, HostHierarchyList* list) {
  return Guarded([&] {
    HostEntryObject* e = LiveEntry(entry);
    if (!e || !list || !e->list->hierarchical) return kHostBadParameterErr;
    HostListObject* children = MakeChildList(CurrentHost()->LiveDialogHandles(), *e);
    if (!children) return kHostBadParameterErr;
    *list = children;
    MarkListChanged(*e->list);
    return kHostNoErr;
  });
}

// Gives null with no error when the entry has no child list; it never creates one.
HostErr GetChildList(HostListEntry entry, HostHierarchyList* list) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !list) return kHostBadParameterErr;
  *list = e->children.get();
  return kHostNoErr;
}

// The expanded flag is stored whether or not the entry has a child list.
HostErr ExpandEntry(HostListEntry entry, bool expand) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e) return kHostBadParameterErr;
  e->expanded = expand;
  MarkListChanged(*e->list);
  return kHostNoErr;
}

HostErr IsEntryExpanded(HostListEntry entry, bool* expanded) {
  HostEntryObject* e = LiveEntry(entry);
  if (!e || !expanded) return kHostBadParameterErr;
  *expanded = e->expanded;
  return kHostNoErr;
}

}  // namespace

// The tables are filled by position, so each function must stand in its suite's field order. Plain
// and hierarchy lists are one object type, so the shared functions appear in several tables.
const ListSuite kHostListSuite = {CountListEntries,       ListEntryAtIndex, InsertListEntryAt, RemoveListEntryAt,
                                  ActiveListEntry,        CountSelectedListEntries, SetListTrackProc, GetListItem};

const EntrySuite kHostEntrySuite = {GetEntryText,     SetEntryText,  GetEntryID,      SetEntryID,
                                    GetEntryUserData, SetEntryUserData, GetEntryIndex, IsEntrySelected,
                                    SelectListEntry,  GetEntryList};

const HierarchyListSuite kHostHierarchyListSuite = {
    CountListEntries,   ListEntryAtIndex,  InsertListEntryAt, RemoveListEntryAt,        MoveHierarchyEntry,
    ActiveListEntry,    ActiveLeafEntry,   CountSelectedListEntries, DeselectAllEntries, GetParentEntry,
    SetEntryWidth,      GetEntryWidth,     SetIndentationWidth, GetIndentationWidth,     SetListTrackProc,
    GetListItem};

const ListEntrySuite kHostListEntrySuite = {
    GetEntryText,  SetEntryText,    GetEntryID,      SetEntryID,      GetEntryUserData,
    SetEntryUserData, GetEntryIndex, IsEntrySelected, SelectListEntry, GetEntryList,
    CreateChildList, GetChildList,  ExpandEntry,     IsEntryExpanded};
