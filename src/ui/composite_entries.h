// The composite editor's effect list lives in the entries of its hierarchy
// list: each entry shows its effect's kind, carries the type id as its
// identifier and the settings object as its user data; a branch's entry has
// a child list holding the branch's children.
//
// While an object sits in an entry it is unlinked (`next` empty, a branch's
// `children` empty) and owned by the entries: the editor keeps a record of
// every object placed, so that what the entries still hold when the dialog
// ends can be released although the entries are gone by then.
#pragma once

#include <cstdint>
#include <vector>

#include "host/dialog_suites.h"

class CEffectSettings;

// The objects the entries of one opening own.
struct EntryObjects {
  std::vector<CEffectSettings*> owned;
};

// The string list holding the effect names.
constexpr std::int32_t kEffectNameStringList = 16000;

// The string of list 16000 naming an effect type; -1 for a type no string
// names (the entry's text then stays empty).
std::int32_t EffectNameString(std::int32_t typeId);

// The display text of the type into `text` (kStringBufferSize bytes): its
// string, or empty.
void EffectKindText(HostPluginRef plugin, std::int32_t typeId, char* text);

// Sets the entry's text from the type's string and its identifier to the
// type id.
void LabelEffectEntry(HostPluginRef plugin, HostListEntry entry, std::int32_t typeId);

// Stores `settings` (unlinked, none allowed) as the entry's user data, owned
// by the entries.
void GiveEntrySettings(EntryObjects* objects, HostListEntry entry, CEffectSettings* settings);

// The settings object the entry carries; null when it has none.
CEffectSettings* EntrySettings(HostListEntry entry);

// Gives the entry a child list (collapsed), indented as its own list's
// children are; null when the host cannot make one.
HostHierarchyList MakeChildList(HostListEntry entry);

// Removes the entry at `index` of `list`, releasing the objects of its entry
// and of every entry below it.
void RemoveEffectEntry(EntryObjects* objects, HostHierarchyList list, std::int32_t index);

// Removes every entry of the list (releasing their objects), then appends an
// entry for each effect of `effects`, which the entries take over whole:
// a branch's entry gets an expanded child list filled from its children.
// Objects no entry could be made for are destroyed.
void FillEntriesFromList(HostPluginRef plugin, EntryObjects* objects, HostHierarchyList list,
                         CEffectSettings* effects);

// Links the entries' objects into an effect list (a branch's child entries
// become its children), skipping entries without an object. The objects
// stay the entries'; UnlinkEffectList undoes the links.
CEffectSettings* LinkEntryObjects(HostHierarchyList list);
void UnlinkEffectList(CEffectSettings* list);

// Hands the linked list over: the entries own nothing from now on.
void ReleaseOwnership(EntryObjects* objects);

// Destroys every object the entries still own.
void DestroyEntryObjects(EntryObjects* objects);
