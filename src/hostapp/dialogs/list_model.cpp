/*
 * Holds the list tree behind list boxes and hierarchy list boxes. A list owns its entries, and an
 * entry owns its child list. An item's own list records the item, while a child list records only
 * its parent entry, so the owning item and depth are found by walking up. Entries and child lists
 * are registered in the dialog handles when they are created, and unregistered when removed.
 * Counts are limited by kMaxListEntries and depth by kMaxListDepth.
 */
#include "hostapp/dialogs/list_model.h"

#include <algorithm>

// Only the item's own list is made here, and it is not registered; CreateItem registers it. A
// plain list gets indentation 0.
std::unique_ptr<HostListObject> MakeItemList(HostItemObject* item, bool hierarchical) {
  auto list = std::make_unique<HostListObject>();
  list->item = item;
  list->hierarchical = hierarchical;
  list->indent = hierarchical ? kDefaultIndentation : 0;
  return list;
}

HostEntryObject* EntryAt(const HostListObject& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.entries.size()) return nullptr;
  return list.entries[index].get();
}

// A linear scan of the entry's own list, giving its position at that level only; -1 when the entry
// is not found there.
std::int32_t IndexOfEntry(const HostEntryObject& entry) {
  const auto& entries = entry.list->entries;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].get() == &entry) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t ListDepth(const HostListObject& list) {
  std::int32_t depth = 1;
  // Example: an item's list is depth 1, and the child list of one of its entries is depth 2.
  for (const HostEntryObject* up = list.parent; up; up = up->list->parent) ++depth;
  return depth;
}

// Only the top list records an item, so the walk climbs through parent entries until it reaches a
// list with no parent.
HostItemObject* ListItem(const HostListObject& list) {
  const HostListObject* top = &list;
  while (top->parent) top = top->parent->list;
  return top->item;
}

// The index may equal the count, which appends: with 3 entries, index 3 appends and 4 is refused.
HostEntryObject* InsertListEntry(DialogHandles& handles, HostListObject& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) > list.entries.size()) return nullptr;
  if (list.entries.size() >= static_cast<std::size_t>(kMaxListEntries)) return nullptr;
  // Room first and registration next, so that the insertion itself cannot
  // fail and leave a registered entry outside the list.
  list.entries.reserve(list.entries.size() + 1);
  auto entry = std::make_unique<HostEntryObject>();
  entry->list = &list;
  // The vector already has room, and moving a unique_ptr cannot throw, so once Add succeeds the
  // insert below succeeds too.
  handles.Add(entry.get(), DialogHandleKind::kEntry);
  HostEntryObject* made = entry.get();
  list.entries.insert(list.entries.begin() + index, std::move(entry));
  return made;
}

// The entry's handle is removed first and its child list goes to ForgetList. Erasing then destroys
// the entry together with the child list it owns.
bool RemoveListEntry(DialogHandles& handles, HostListObject& list, std::int32_t index) {
  HostEntryObject* entry = EntryAt(list, index);
  if (!entry) return false;
  handles.Remove(entry);
  if (entry->children) ForgetList(handles, *entry->children);
  list.entries.erase(list.entries.begin() + index);
  return true;
}

// Entries between the two positions shift by one toward `from`. Example: ABCDE moving 1 to 3 gives
// ACDBE, and moving 3 to 1 gives ADBCE. When from equals to, the rotate leaves the list unchanged.
bool MoveListEntry(HostListObject& list, std::int32_t from, std::int32_t to) {
  if (!EntryAt(list, from) || !EntryAt(list, to)) return false;
  auto first = list.entries.begin();
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else
    std::rotate(first + to, first + from, first + from + 1);
  return true;
}

// Repeated calls return the same child list. An entry of a list at depth 16 gets none, so no list
// lies deeper than kMaxListDepth. The child list copies the indentation and entry width it has
// now; later changes to the parent list are not copied. Its track procedure is found by
// EntryTrackProcOf climbing the tree.
HostListObject* MakeChildList(DialogHandles& handles, HostEntryObject& entry) {
  if (entry.children) return entry.children.get();
  if (ListDepth(*entry.list) >= kMaxListDepth) return nullptr;
  auto list = std::make_unique<HostListObject>();
  list->parent = &entry;
  list->hierarchical = true;
  list->indent = entry.list->indent;
  list->entryWidth = entry.list->entryWidth;
  // Registered before the entry takes ownership, so if Add throws, the new list is destroyed and
  // the entry stays without children.
  handles.Add(list.get(), DialogHandleKind::kList);
  entry.children = std::move(list);
  return entry.children.get();
}

void SelectEntry(HostEntryObject& entry, bool select) {
  // A plain list allows one selected entry, while a hierarchy list allows any number. Deselecting
  // never affects the other entries.
  if (select && !entry.list->hierarchical)
    for (auto& other : entry.list->entries) other->selected = false;
  entry.selected = select;
}

// Looks only at this list's own entries, not at child lists.
HostEntryObject* FirstSelectedEntry(const HostListObject& list) {
  for (const auto& entry : list.entries)
    if (entry->selected) return entry.get();
  return nullptr;
}

// Pre-order: an entry is checked before its children, and its children before its next sibling.
HostEntryObject* FirstSelectedInTree(const HostListObject& list) {
  for (const auto& entry : list.entries) {
    if (entry->selected) return entry.get();
    if (entry->children)
      if (HostEntryObject* below = FirstSelectedInTree(*entry->children)) return below;
  }
  return nullptr;
}

// Counts only this level; selected entries in child lists are not included.
std::int32_t CountSelectedEntries(const HostListObject& list) {
  std::int32_t n = 0;
  for (const auto& entry : list.entries) n += entry->selected ? 1 : 0;
  return n;
}

void DeselectTree(HostListObject& list) {
  for (auto& entry : list.entries) {
    entry->selected = false;
    if (entry->children) DeselectTree(*entry->children);
  }
}

EntryTrackProc EntryTrackProcOf(const HostListObject& list) {
  // Climbs through each parent entry's list and stops at the first track procedure it finds. It
  // returns null when the top list has none either.
  for (const HostListObject* at = &list;; at = at->parent->list) {
    if (at->track) return at->track;
    if (!at->parent) return nullptr;
  }
}
