/*
 * Keeps the composite editor's effects as settings objects stored in the entries of its hierarchy
 * list, and moves them between linked effect lists and entries. FillEntriesFromList breaks an
 * incoming list into single unlinked objects and appends one entry for each, with branches
 * recursing into child lists. LinkEntryObjects threads the entries' objects back into a list, and
 * UnlinkEffectList restores the unlinked state. Every object placed is recorded in EntryObjects.
 * Removals go through ReleaseOwnedObject, so an object deleted with its entry is not deleted again
 * by DestroyEntryObjects.
 */
#include "ui/composite_entries.h"

#include <algorithm>

#include "effects/branch_settings.h"
#include "effects/effect_list.h"
#include "host/plugin_suites.h"

namespace {

struct EffectNameOfType {
  std::int32_t typeId;
  std::int32_t stringIndex;
};

// Maps each effect type id to its index in kEffectNameStringList. A type missing here gets an
// empty label.
constexpr EffectNameOfType kEffectNameStrings[] = {
    {kContourGradientEffect, 8}, {kMarbleEffect, 9},    {kNoiseEffect, 10},
    {kOutlineEffect, 11},        {kBlurEffect, 12},      {kHighlightEffect, 13},
    {kBranchEffect, 14},         {kBevelEffect, 18},     {kShadowEffect, 19},
    {kLensFlareEffect, 20},      {kExtrudeEffect, 21},   {kStarEffect, 22},
    {kOffsetEffect, 23},
};

// Forgets `settings` in the record and destroys it.
void ReleaseOwnedObject(EntryObjects* objects, CEffectSettings* settings) {
  if (!settings) return;
  auto& owned = objects->owned;
  // Dropping the pointer from the record before deleting keeps DestroyEntryObjects from deleting
  // it a second time.
  owned.erase(std::remove(owned.begin(), owned.end(), settings), owned.end());
  delete settings;
}

// Releases the objects of every entry of the list and of the lists below.
void ReleaseListObjects(EntryObjects* objects, HostHierarchyList list) {
  const PluginSuites& s = Suites();
  std::int32_t count = 0;
  if (!list || s.hierarchyList->NumberOfEntries(list, &count) != kHostNoErr) return;
  for (std::int32_t i = 0; i < count; ++i) {
    HostListEntry entry = nullptr;
    if (s.hierarchyList->IndexEntry(list, i, &entry) != kHostNoErr) continue;
    HostHierarchyList children = nullptr;
    s.listEntry->GetChildList(entry, &children);
    // Depth first, children before the entry's own object. The entries themselves stay in place
    // for the caller to remove.
    ReleaseListObjects(objects, children);
    ReleaseOwnedObject(objects, EntrySettings(entry));
    // Clearing the user data stops the entry from pointing at the deleted object.
    s.listEntry->SetUserData(entry, nullptr);
  }
}

// Appends one entry for `settings` (unlinked already) to the list; a branch
// takes its children along into an expanded child list. The object is
// destroyed when no entry can be made for it.
void AppendEffectEntry(HostPluginRef plugin, EntryObjects* objects, HostHierarchyList list,
                       CEffectSettings* settings) {
  const PluginSuites& s = Suites();
  CEffectSettings* children = nullptr;
  // The children are detached before the entry is made. This keeps the object unlinked while it
  // sits in the entry and lets the children be destroyed separately if that fails.
  if (settings->IsBranch()) {
    auto* branch = static_cast<CBranchSettings*>(settings);
    children = branch->children;
    branch->children = nullptr;
  }
  std::int32_t count = 0;
  HostListEntry entry = nullptr;
  if (s.hierarchyList->NumberOfEntries(list, &count) != kHostNoErr ||
      s.hierarchyList->InsertEntry(list, count, &entry) != kHostNoErr || !entry) {
    // No entry could be made, so the object and its detached children are destroyed, since nothing
    // else holds them.
    delete settings;
    DeleteEffectList(&children);
    return;
  }
  LabelEffectEntry(plugin, entry, settings->GetTypeID());
  GiveEntrySettings(objects, entry, settings);
  if (!settings->IsBranch()) return;
  HostHierarchyList childList = MakeChildList(entry);
  // Without a child list the branch keeps its entry, but its children are destroyed and the branch
  // is left empty.
  if (!childList) {
    DeleteEffectList(&children);
    return;
  }
  FillEntriesFromList(plugin, objects, childList, children);
  // Expanded only after filling, so the children show; MakeChildList leaves the entry collapsed.
  s.listEntry->Expand(entry, true);
}

}  // namespace

std::int32_t EffectNameString(std::int32_t typeId) {
  for (const EffectNameOfType& n : kEffectNameStrings) {
    if (n.typeId == typeId) return n.stringIndex;
  }
  return -1;
}

void EffectKindText(HostPluginRef plugin, std::int32_t typeId, char* text) {
  const std::int32_t index = EffectNameString(typeId);
  // An unknown type or a failed string lookup leaves `text` empty rather than holding partial
  // output.
  if (index < 0 || Suites().dialogBasic->GetIndexString(plugin, kEffectNameStringList, index, text,
                                                        kStringBufferSize) != kHostNoErr) {
    text[0] = '\0';
  }
}

void LabelEffectEntry(HostPluginRef plugin, HostListEntry entry, std::int32_t typeId) {
  char text[kStringBufferSize] = "";
  EffectKindText(plugin, typeId, text);
  Suites().listEntry->SetText(entry, text);
  Suites().listEntry->SetID(entry, typeId);
}

void GiveEntrySettings(EntryObjects* objects, HostListEntry entry, CEffectSettings* settings) {
  // A null object is not recorded, but it still clears the entry's user data.
  if (settings) objects->owned.push_back(settings);
  Suites().listEntry->SetUserData(entry, settings);
}

CEffectSettings* EntrySettings(HostListEntry entry) {
  void* data = nullptr;
  if (!entry || Suites().listEntry->GetUserData(entry, &data) != kHostNoErr) return nullptr;
  return static_cast<CEffectSettings*>(data);
}

HostHierarchyList MakeChildList(HostListEntry entry) {
  const PluginSuites& s = Suites();
  HostHierarchyList parent = nullptr;
  HostHierarchyList children = nullptr;
  std::int32_t indent = 0;
  if (s.listEntry->CreateChildList(entry, &children) != kHostNoErr || !children) return nullptr;
  if (s.listEntry->GetList(entry, &parent) == kHostNoErr && parent &&
      s.hierarchyList->GetIndentationWidth(parent, &indent) == kHostNoErr) {
    s.hierarchyList->SetIndentationWidth(children, indent);
  }
  s.listEntry->Expand(entry, false);
  return children;
}

void RemoveEffectEntry(EntryObjects* objects, HostHierarchyList list, std::int32_t index) {
  const PluginSuites& s = Suites();
  HostListEntry entry = nullptr;
  if (s.hierarchyList->IndexEntry(list, index, &entry) != kHostNoErr || !entry) return;
  HostHierarchyList children = nullptr;
  s.listEntry->GetChildList(entry, &children);
  ReleaseListObjects(objects, children);
  ReleaseOwnedObject(objects, EntrySettings(entry));
  s.listEntry->SetUserData(entry, nullptr);
  // The entry goes only after its objects and those below it are released.
  s.hierarchyList->RemoveEntry(list, index);
}

void FillEntriesFromList(HostPluginRef plugin, EntryObjects* objects, HostHierarchyList list,
                         CEffectSettings* effects) {
  const PluginSuites& s = Suites();
  std::int32_t count = 0;
  // Removing from the last entry down keeps the remaining indices valid: with three entries, the
  // order is 2, then 1, then 0.
  while (s.hierarchyList->NumberOfEntries(list, &count) == kHostNoErr && count > 0) {
    RemoveEffectEntry(objects, list, count - 1);
  }
  while (effects) {
    CEffectSettings* settings = effects;
    // `next` is read before it is cleared, which cuts each object out of the incoming list as it
    // is placed.
    effects = effects->next;
    settings->next = nullptr;
    AppendEffectEntry(plugin, objects, list, settings);
  }
}

CEffectSettings* LinkEntryObjects(HostHierarchyList list) {
  const PluginSuites& s = Suites();
  CEffectSettings* head = nullptr;
  // `tail` points at the slot for the next object, so objects link in entry order in one pass. For
  // entries A, B and C, head is A, A->next is B and B->next is C.
  CEffectSettings** tail = &head;
  std::int32_t count = 0;
  if (!list || s.hierarchyList->NumberOfEntries(list, &count) != kHostNoErr) return nullptr;
  for (std::int32_t i = 0; i < count; ++i) {
    HostListEntry entry = nullptr;
    if (s.hierarchyList->IndexEntry(list, i, &entry) != kHostNoErr) continue;
    CEffectSettings* settings = EntrySettings(entry);
    // An entry without an object, such as one whose settings were never created, is skipped.
    if (!settings) continue;
    if (settings->IsBranch()) {
      HostHierarchyList children = nullptr;
      s.listEntry->GetChildList(entry, &children);
      static_cast<CBranchSettings*>(settings)->children = LinkEntryObjects(children);
    }
    // The object linked last ends the list, because its `next` stays empty.
    settings->next = nullptr;
    *tail = settings;
    tail = &settings->next;
  }
  return head;
}

void UnlinkEffectList(CEffectSettings* list) {
  while (list) {
    // `next` is saved before it is cleared so that the walk can go on.
    CEffectSettings* next = list->next;
    list->next = nullptr;
    if (list->IsBranch()) {
      auto* branch = static_cast<CBranchSettings*>(list);
      UnlinkEffectList(branch->children);
      branch->children = nullptr;
    }
    list = next;
  }
}

// Clears the record without deleting anything; the objects now belong to whoever took the linked
// list.
void ReleaseOwnership(EntryObjects* objects) { objects->owned.clear(); }

void DestroyEntryObjects(EntryObjects* objects) {
  // Deletes only what is still recorded; objects released earlier are no longer in the record.
  for (CEffectSettings* settings : objects->owned) delete settings;
  objects->owned.clear();
}
