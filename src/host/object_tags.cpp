/*
 * Reads and rewrites each object's list of tag names, kept in one string art tag, through the host
 * tag suite of Suites(). ReadNames parses the stored value with ParseNames and classifies it as
 * absent, whole, or cut off at kMaxObjectTagNames. Every edit goes read, change, then WriteNames,
 * and refuses a cut-off list so that no stored name is dropped. The set functions walk the host's
 * art set with ForEachInSet and apply the single-object operations to each member.
 */
#include "host/object_tags.h"

#include <algorithm>

#include "effects/effect_list.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Reads the names of the value; false when it holds more than
// kMaxObjectTagNames (the first ones are read).
bool ParseNames(const char* value, TagNames* names) {
  // E.g. "  blue glow\n\nred\n" gives {"blue","red"}. Leading white space, line breaks included,
  // is skipped, only the first word of a line is taken, and the rest of that line is passed over.
  const char* p = value;
  while (*p) {
    while (*p && IsSpace(*p)) ++p;
    const char* word = p;
    while (*p && !IsSpace(*p)) ++p;
    if (p > word) {
      // The count is checked before adding, so a 4097th word returns false with the first 4096
      // held.
      if (static_cast<int>(names->size()) == kMaxObjectTagNames) return false;
      names->emplace_back(word, p);
    }
    while (*p && *p != '\n') ++p;
    if (*p) ++p;
  }
  return true;
}

// The object's list. kPartial: more names than are read; such a list must
// not be written back.
enum class ListRead { kNone, kWhole, kPartial };

ListRead ReadNames(HostArt art, TagNames* names) {
  names->clear();
  const char* type = nullptr;
  const char* value = nullptr;
  // No tag, a host error or a null value all count as no list.
  if (Suites().tag->GetTag(art, kObjectTagsName, &type, &value) != kHostNoErr || !value)
    return ListRead::kNone;
  return ParseNames(value, names) ? ListRead::kWhole : ListRead::kPartial;
}

void WriteNames(HostArt art, const TagNames& names) {
  std::string value;
  // Each name ends in "\n", so {"a","b"} is stored as "a\nb\n", and an empty list is stored as an
  // empty string rather than removing the tag.
  for (const std::string& n : names) value += n + "\n";
  Suites().tag->SetTag(art, kObjectTagsName, kStringTagType, value.c_str());
}

// Calls f with every object of the set the host delivers.
template <class F>
void ForEachInSet(HostArtSet set, F f) {
  std::int32_t count = 0;
  // A set the host cannot count is treated as empty. Members it fails to index are skipped, and
  // the rest keep their original index for f.
  if (Suites().artSet->CountArtSet(set, &count) != kHostNoErr) return;
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) == kHostNoErr && art) f(i, art);
  }
}

}  // namespace

bool GetObjectTagNames(HostArt art, TagNames* names) {
  return ReadNames(art, names) != ListRead::kNone;
}

bool RemoveObjectTag(HostArt art, const char* name) {
  TagNames names;
  const ListRead read = ReadNames(art, &names);
  // With no list there is nothing to remove, and that counts as success.
  if (read == ListRead::kNone) return true;
  if (read == ListRead::kPartial) return false;
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  WriteNames(art, names);
  return true;
}

bool AddObjectTag(HostArt art, const char* name) {
  TagNames names;
  if (ReadNames(art, &names) == ListRead::kPartial) return false;
  // An absent list reads as empty. Removing first moves an existing name to the end with no
  // duplicate, e.g. {a,b} plus a gives {b,a}.
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  // A full list takes no further name: it would not be read whole again.
  if (static_cast<int>(names.size()) >= kMaxObjectTagNames) return false;
  names.emplace_back(name);
  WriteNames(art, names);
  return true;
}

void ClearObjectTags(HostArt art) { Suites().tag->RemoveTag(art, kObjectTagsName); }

void PurgeObjectTags(HostArt art) {
  TagNames names;
  // Only a whole list is filtered; absent and cut-off lists are left untouched.
  if (ReadNames(art, &names) != ListRead::kWhole) return;
  const auto stale = std::remove_if(names.begin(), names.end(),
                                    [](const std::string& n) { return TagNameFree(n.c_str()); });
  // When no name is stale, nothing is written.
  if (stale == names.end()) return;
  names.erase(stale, names.end());
  WriteNames(art, names);
}

bool CommonSelectionTag(HostArtSet set, CEffectSettings** tag) {
  *tag = nullptr;
  TagNames first;
  bool firstHasList = false;
  bool common = true;
  ForEachInSet(set, [&](std::int32_t i, HostArt art) {
    // Index 0 sets the reference list, and a cut-off list there still counts as a list.
    if (i == 0) {
      firstHasList = GetObjectTagNames(art, &first);
      return;
    }
    // Without a first list, or after a mismatch, the remaining objects are skipped. Other objects
    // may hold extra names and still match.
    if (!firstHasList || !common) return;
    TagNames names;
    if (!GetObjectTagNames(art, &names)) {
      common = false;
      return;
    }
    for (const std::string& n : first)
      if (std::find(names.begin(), names.end(), n) == names.end()) common = false;
  });
  // A first object with no list leaves common true and first empty, so the answer is true with a
  // null tag.
  if (common && !first.empty()) *tag = LoadTag(first.front().c_str());
  return common;
}

void ApplyTagToSet(HostArtSet set, const char* name) {
  ForEachInSet(set, [&](std::int32_t, HostArt art) {
    // Clearing first hands AddObjectTag an empty list, so name becomes the only entry. Failures of
    // either call are not reported.
    ClearObjectTags(art);
    AddObjectTag(art, name);
  });
}
