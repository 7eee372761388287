#include "host/object_tags.h"

#include <algorithm>

#include "effects/effect_list.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void ParseNames(const char* value, TagNames* names) {
  const char* p = value;
  while (*p && static_cast<int>(names->size()) < kMaxObjectTagNames) {
    while (*p && IsSpace(*p)) ++p;
    const char* word = p;
    while (*p && !IsSpace(*p)) ++p;
    if (p > word) names->emplace_back(word, p);
    while (*p && *p != '\n') ++p;
    if (*p) ++p;
  }
}

void WriteNames(HostArt art, const TagNames& names) {
  std::string value;
  for (const std::string& n : names) value += n + "\n";
  Suites().tag->SetTag(art, kObjectTagsName, kStringTagType, value.c_str());
}

// Calls f with every object of the set the host delivers.
template <class F>
void ForEachInSet(HostArtSet set, F f) {
  std::int32_t count = 0;
  if (Suites().artSet->CountArtSet(set, &count) != kHostNoErr) return;
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) == kHostNoErr && art) f(i, art);
  }
}

}  // namespace

bool GetObjectTagNames(HostArt art, TagNames* names) {
  names->clear();
  const char* type = nullptr;
  const char* value = nullptr;
  if (Suites().tag->GetTag(art, kObjectTagsName, &type, &value) != kHostNoErr || !value)
    return false;
  ParseNames(value, names);
  return true;
}

void RemoveObjectTag(HostArt art, const char* name) {
  TagNames names;
  if (!GetObjectTagNames(art, &names)) return;
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  WriteNames(art, names);
}

void AddObjectTag(HostArt art, const char* name) {
  TagNames names;
  GetObjectTagNames(art, &names);
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  names.emplace_back(name);
  WriteNames(art, names);
}

void ClearObjectTags(HostArt art) { Suites().tag->RemoveTag(art, kObjectTagsName); }

void PurgeObjectTags(HostArt art) {
  TagNames names;
  if (!GetObjectTagNames(art, &names)) return;
  for (const std::string& n : names) {
    if (TagNameFree(n.c_str())) RemoveObjectTag(art, n.c_str());
  }
}

bool CommonSelectionTag(HostArtSet set, CEffectSettings** tag) {
  *tag = nullptr;
  TagNames first;
  bool firstHasList = false;
  bool common = true;
  ForEachInSet(set, [&](std::int32_t i, HostArt art) {
    if (i == 0) {
      firstHasList = GetObjectTagNames(art, &first);
      return;
    }
    if (!firstHasList || !common) return;
    TagNames names;
    if (!GetObjectTagNames(art, &names)) {
      common = false;
      return;
    }
    for (const std::string& n : first)
      if (std::find(names.begin(), names.end(), n) == names.end()) common = false;
  });
  if (common && !first.empty()) *tag = LoadTag(first.front().c_str());
  return common;
}

void ApplyTagToSet(HostArtSet set, const char* name) {
  ForEachInSet(set, [&](std::int32_t, HostArt art) {
    ClearObjectTags(art);
    AddObjectTag(art, name);
  });
}
