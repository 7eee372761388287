#include "hostapp/dictionary.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

HostDictionaryKey InternKey(const char* name) {
  static std::unordered_map<std::string, std::unique_ptr<HostDictionaryKeyObject>> keys;
  auto& slot = keys[name];
  if (!slot) slot.reset(new HostDictionaryKeyObject{name});
  return slot.get();
}

HostDictionary NewDictionary() { return new HostDictionaryObject; }

// Lets go of a held dictionary: it lives on while someone else refers to it.
static void Unhold(HostDictionary dictionary) {
  dictionary->holder = nullptr;
  ReleaseDictionary(dictionary);
}

void ReleaseDictionary(HostDictionary dictionary) {
  if (!dictionary || --dictionary->references > 0) return;
  // Heights are bounded, so this recursion is too.
  for (DictionaryEntry& e : dictionary->entries)
    if (e.dictionary) Unhold(e.dictionary);
  delete dictionary;
}

DictionaryEntry* FindEntry(HostDictionary dictionary, HostDictionaryKey key) {
  auto at = dictionary->positions.find(key);
  return at == dictionary->positions.end() ? nullptr : &dictionary->entries[at->second];
}

// Appends an entry for `key`, which has none yet. Room is made first, so that
// a failed allocation leaves the entries and their positions agreeing.
static DictionaryEntry& AppendEntry(HostDictionary dictionary, HostDictionaryKey key, const std::string& string) {
  DictionaryEntry entry{key, nullptr, string};
  auto& entries = dictionary->entries;
  if (entries.size() == entries.capacity()) entries.reserve(std::max<std::size_t>(16, 2 * entries.size()));
  dictionary->positions.emplace(key, entries.size());
  entries.push_back(std::move(entry));
  return entries.back();
}

// Recomputes the heights from `dictionary` up through its holders.
static void UpdateHeights(HostDictionary dictionary) {
  for (HostDictionary d = dictionary; d; d = d->holder) {
    int h = 1;
    for (const DictionaryEntry& e : d->entries)
      if (e.dictionary) h = std::max(h, e.dictionary->height + 1);
    d->height = h;
  }
}

// The entry for `key`, added at the end when missing, emptied when present.
// Only letting go of a held dictionary can lower the heights.
static DictionaryEntry& ClearedEntry(HostDictionary dictionary, HostDictionaryKey key) {
  DictionaryEntry* e = FindEntry(dictionary, key);
  if (!e) return AppendEntry(dictionary, key, {});
  if (e->dictionary) {
    Unhold(e->dictionary);
    e->dictionary = nullptr;
    UpdateHeights(dictionary);
  }
  e->string.clear();
  return *e;
}

void PutString(HostDictionary dictionary, HostDictionaryKey key, const char* value) {
  std::string copy(value);
  ClearedEntry(dictionary, key).string = std::move(copy);
}

// Number of dictionaries from `dictionary` up to the top of its tree.
static int Depth(HostDictionary dictionary) {
  int depth = 0;
  for (HostDictionary d = dictionary; d; d = d->holder) ++depth;
  return depth;
}

// A deep copy with one reference.
static HostDictionary Copy(HostDictionary source) {
  HostDictionary copy = NewDictionary();
  try {
    copy->height = source->height;
    copy->entries.reserve(source->entries.size());
    copy->positions.reserve(source->entries.size());
    for (const DictionaryEntry& e : source->entries) {
      DictionaryEntry& added = AppendEntry(copy, e.key, e.string);
      if (!e.dictionary) continue;
      HostDictionary inner = Copy(e.dictionary);
      inner->holder = copy;
      added.dictionary = inner;
    }
  } catch (...) {
    ReleaseDictionary(copy);
    throw;
  }
  return copy;
}

bool PutDictionary(HostDictionary dictionary, HostDictionaryKey key, HostDictionary entry) {
  if (Depth(dictionary) + entry->height > kMaxDictionaryHeight) return false;
  HostDictionary copy = Copy(entry);
  DictionaryEntry* slot = nullptr;
  try {
    slot = &ClearedEntry(dictionary, key);
  } catch (...) {
    ReleaseDictionary(copy);
    throw;
  }
  copy->holder = dictionary;
  slot->dictionary = copy;
  // A dictionary added can only raise the heights, each holder's one above
  // what it holds.
  int height = copy->height + 1;
  for (HostDictionary d = dictionary; d && d->height < height; d = d->holder, ++height) d->height = height;
  return true;
}

bool RemoveEntry(HostDictionary dictionary, HostDictionaryKey key) {
  auto at = dictionary->positions.find(key);
  if (at == dictionary->positions.end()) return false;
  const std::size_t index = at->second;
  dictionary->positions.erase(at);
  auto& entries = dictionary->entries;
  const bool heldDictionary = entries[index].dictionary != nullptr;
  if (heldDictionary) Unhold(entries[index].dictionary);
  entries.erase(entries.begin() + std::ptrdiff_t(index));
  for (std::size_t i = index; i < entries.size(); ++i) dictionary->positions[entries[i].key] = i;
  if (heldDictionary) UpdateHeights(dictionary);
  return true;
}
