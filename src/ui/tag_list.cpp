/*
 * Holds the stored tags in a vector and mirrors them into a host list item. Each tag has one entry
 * at the same index, with the tag pointer as the entry's user data. LoadStored fills the vector
 * from the tag store, and Fill builds the entries. Append and Remove change the vector and the
 * list together, and SelectedTagIndex turns the selected entry back into an index for At. The
 * vector's tags are destroyed with DeleteEffectList by Remove and by the destructor.
 */
#include "ui/tag_list.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "effects/effect_list.h"
#include "effects/tag_settings.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"
#include "ui/dialog_items.h"

namespace {

HostList TagListItemList(HostDialog dialog, std::int32_t itemId) {
  HostItem item = DialogItem(dialog, itemId);
  HostList list = nullptr;
  if (!item || Suites().item->GetList(item, &list) != kHostNoErr) return nullptr;
  return list;
}

void SelectTagEntry(HostList list, std::int32_t index) {
  HostEntry entry = nullptr;
  if (Suites().list->IndexEntry(list, index, &entry) == kHostNoErr && entry) {
    Suites().entry->Select(entry, true);
  }
}

// Adds an entry for the tag at the end of the list; false when the host
// adds none.
bool InsertTagEntry(HostList list, CEffectSettings* tag) {
  std::int32_t count = 0;
  HostEntry entry = nullptr;
  // The entry is inserted at index count, which is the current end of the list.
  if (Suites().list->NumberOfEntries(list, &count) != kHostNoErr ||
      Suites().list->InsertEntry(list, count, &entry) != kHostNoErr || !entry) {
    return false;
  }
  Suites().entry->SetText(entry, static_cast<CTagSettings*>(tag)->name);
  Suites().entry->SetUserData(entry, tag);
  return true;
}

}  // namespace

TagList::~TagList() {
  for (CEffectSettings* tag : tags_) DeleteEffectList(&tag);
}

bool TagList::LoadStored() {
  std::vector<std::string> names;
  try {
    // Both the name list and the reserve can throw bad_alloc. Reserving room for every name first
    // means the push_back calls below do not need to grow the vector.
    names = ListTagNames();
    tags_.reserve(tags_.size() + names.size());
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (const std::string& name : names) {
    CEffectSettings* tag = LoadTag(name.c_str());
    // A name whose load returns null is skipped, so the vector can end up with fewer tags than
    // there were names.
    if (tag) tags_.push_back(tag);
  }
  return true;
}

void TagList::Fill(HostDialog dialog, std::int32_t itemId) const {
  HostList list = TagListItemList(dialog, itemId);
  if (!list) return;
  for (CEffectSettings* tag : tags_) {
    // Stops at the first entry the host refuses; later tags stay in the vector but get no entry.
    if (!InsertTagEntry(list, tag)) return;
  }
  if (!tags_.empty()) SelectTagEntry(list, 0);
}

CTagSettings* TagList::At(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return static_cast<CTagSettings*>(tags_[static_cast<std::size_t>(index)]);
}

bool TagList::HoldsName(const char* name) const {
  for (const CEffectSettings* tag : tags_) {
    if (std::strcmp(static_cast<const CTagSettings*>(tag)->name, name) == 0) return true;
  }
  return false;
}

// Every name of the list can take one suffix, so after Count() + 1 tries a
// free name has been met, unless the name is so long that the suffix is cut
// off: then the search stops there.
void TagList::MakeNameUniqueInList(CTagSettings* tag) const {
  char base[sizeof tag->name];
  std::memcpy(base, tag->name, sizeof base);
  // Each try rebuilds the name from the saved base, so suffixes never stack up. With "a" and "a_1"
  // listed, "a" becomes "a_1", which is still held, and then "a_2".
  for (std::int32_t i = 1; HoldsName(tag->name) && i <= Count() + 1; ++i) {
    std::snprintf(tag->name, sizeof tag->name, "%s_%d", base, static_cast<int>(i));
  }
}

bool TagList::Append(HostDialog dialog, std::int32_t itemId, CEffectSettings* tag) {
  HostList list = TagListItemList(dialog, itemId);
  try {
    tags_.push_back(tag);
  } catch (const std::bad_alloc&) {
    // The tag is destroyed here on failure, because the caller has handed it over.
    DeleteEffectList(&tag);
    return false;
  }
  if (!list || !InsertTagEntry(list, tag)) {
    // The push_back is undone before the tag is destroyed, so the vector no longer holds a pointer
    // to it.
    tags_.pop_back();
    DeleteEffectList(&tag);
    return false;
  }
  SelectTagEntry(list, Count() - 1);
  return true;
}

void TagList::Remove(HostDialog dialog, std::int32_t itemId, std::int32_t index) {
  if (index < 0 || index >= Count()) return;
  HostList list = TagListItemList(dialog, itemId);
  // The tag is destroyed and erased even when the list item cannot be found; in that case no entry
  // is removed.
  DeleteEffectList(&tags_[static_cast<std::size_t>(index)]);
  tags_.erase(tags_.begin() + index);
  if (!list) return;
  Suites().list->RemoveEntry(list, index);
  // Example: with entries 0 to 3, removing index 3 leaves three and selects entry 2; removing
  // index 1 instead selects the new entry 1.
  if (Count() > 0) SelectTagEntry(list, index < Count() ? index : Count() - 1);
}

std::int32_t SelectedTagIndex(HostDialog dialog, std::int32_t itemId) {
  HostList list = TagListItemList(dialog, itemId);
  HostEntry entry = nullptr;
  std::int32_t index = -1;
  if (!list || Suites().list->GetActiveEntry(list, &entry) != kHostNoErr || !entry ||
      Suites().entry->GetIndex(entry, &index) != kHostNoErr) {
    // A missing item, no active entry and a failed index query all give the same -1.
    return -1;
  }
  return index;
}

void SetTagEntryText(HostDialog dialog, std::int32_t itemId, std::int32_t index, const char* text) {
  HostList list = TagListItemList(dialog, itemId);
  HostEntry entry = nullptr;
  if (list && Suites().list->IndexEntry(list, index, &entry) == kHostNoErr && entry) {
    Suites().entry->SetText(entry, text);
  }
}
