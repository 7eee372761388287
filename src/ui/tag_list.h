// The stored tags as the Document Tags and Add Object Tag dialogs list them:
// the plug-in keeps the loaded tags, in the list's order, and the dialog's
// list shows one entry per tag, its text the tag's name and its user data
// the tag. The tags outlive the dialog's handles, so what the list held is
// still there after it closed.
#pragma once

#include <cstdint>
#include <vector>

#include "host/dialog_suites.h"

class CEffectSettings;
class CTagSettings;

class TagList {
 public:
  TagList() = default;
  ~TagList();
  TagList(const TagList&) = delete;
  TagList& operator=(const TagList&) = delete;

  // Loads every stored tag, in the store's order; names that load no tag
  // are left out. False when memory runs out (what was loaded stays).
  bool LoadStored();
  // Fills the dialog's list item with an entry per tag and selects the first.
  void Fill(HostDialog dialog, std::int32_t itemId) const;

  std::int32_t Count() const { return static_cast<std::int32_t>(tags_.size()); }
  CTagSettings* At(std::int32_t index) const;
  // True when a tag of the list has the name.
  bool HoldsName(const char* name) const;
  // While the list holds the tag's name, names it the name it had followed
  // by "_1", "_2"...
  void MakeNameUniqueInList(CTagSettings* tag) const;

  // Takes the tag (a loaded list whose first element is the tag) and adds
  // an entry for it at the end of the dialog's list, selected. False, with
  // the tag destroyed, when memory runs out or the host adds no entry.
  bool Append(HostDialog dialog, std::int32_t itemId, CEffectSettings* tag);
  // Destroys the tag at the index and removes its entry; the entry now at
  // that index, or the one before when the last went, is selected.
  void Remove(HostDialog dialog, std::int32_t itemId, std::int32_t index);

 private:
  std::vector<CEffectSettings*> tags_;
};

// The index of the list item's selected entry; -1 when none is.
std::int32_t SelectedTagIndex(HostDialog dialog, std::int32_t itemId);
// Sets the text of the entry at the index.
void SetTagEntryText(HostDialog dialog, std::int32_t itemId, std::int32_t index, const char* text);
