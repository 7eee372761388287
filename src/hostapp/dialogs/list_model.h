// Lists of the dialog manager: the plain lists of list and combo boxes and
// the hierarchy lists whose entries may hold child lists. The list and
// hierarchy list suites share these operations.
#pragma once

#include <cstdint>

#include "hostapp/dialogs/dialog_handles.h"

// Bounds on what a plug-in (or a script) can make a list hold.
constexpr std::int32_t kMaxListEntries = 65536;
constexpr std::int32_t kMaxListDepth = 16;  // the top list is depth 1
constexpr std::int32_t kDefaultIndentation = 16;  // pixels per level of a hierarchy list

// A new empty list of the item (hierarchical for hierarchy list boxes).
std::unique_ptr<HostListObject> MakeItemList(HostItemObject* item, bool hierarchical);

// The entry at the index; null outside 0..count-1.
HostEntryObject* EntryAt(const HostListObject& list, std::int32_t index);
std::int32_t IndexOfEntry(const HostEntryObject& entry);
// How many lists deep the list lies (1 for an item's own list).
std::int32_t ListDepth(const HostListObject& list);
// The item whose list (or one below it) this is.
HostItemObject* ListItem(const HostListObject& list);

// Inserts a new, empty, registered entry at the index (0..count); null when
// the index is out of range or the list is full. Throws bad_alloc.
HostEntryObject* InsertListEntry(DialogHandles& handles, HostListObject& list, std::int32_t index);
// Removes the entry at the index with its child list; false when none.
bool RemoveListEntry(DialogHandles& handles, HostListObject& list, std::int32_t index);
// Moves the entry at `from` to `to`; false when either is out of range.
bool MoveListEntry(HostListObject& list, std::int32_t from, std::int32_t to);
// The entry's child list, made empty when it has none; null beyond the depth
// bound. Throws bad_alloc.
HostListObject* MakeChildList(DialogHandles& handles, HostEntryObject& entry);

// Selects or deselects the entry; selecting in a plain list deselects the
// others.
void SelectEntry(HostEntryObject& entry, bool select);
HostEntryObject* FirstSelectedEntry(const HostListObject& list);
// The first selected entry of the list or below it, depth first in display
// order (an entry before its children).
HostEntryObject* FirstSelectedInTree(const HostListObject& list);
std::int32_t CountSelectedEntries(const HostListObject& list);
// Deselects every entry of the list and of the lists below it.
void DeselectTree(HostListObject& list);
// The track procedure for clicks on the list's entries: its own, or the
// nearest one of the lists above it.
EntryTrackProc EntryTrackProcOf(const HostListObject& list);
