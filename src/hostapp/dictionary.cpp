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
  for (DictionaryEntry& e : dictionary->entries)
    if (e.key == key) return &e;
  return nullptr;
}

// The entry for `key`, added at the end when missing, emptied when present.
static DictionaryEntry& ClearedEntry(HostDictionary dictionary, HostDictionaryKey key) {
  DictionaryEntry* e = FindEntry(dictionary, key);
  if (!e) {
    dictionary->entries.push_back(DictionaryEntry{key, nullptr, {}});
    return dictionary->entries.back();
  }
  if (e->dictionary) Unhold(e->dictionary);
  e->dictionary = nullptr;
  e->string.clear();
  return *e;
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

void PutString(HostDictionary dictionary, HostDictionaryKey key, const char* value) {
  std::string copy(value);
  ClearedEntry(dictionary, key).string = std::move(copy);
  UpdateHeights(dictionary);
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
    for (const DictionaryEntry& e : source->entries) {
      copy->entries.push_back(DictionaryEntry{e.key, nullptr, e.string});
      if (!e.dictionary) continue;
      HostDictionary inner = Copy(e.dictionary);
      inner->holder = copy;
      copy->entries.back().dictionary = inner;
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
  UpdateHeights(dictionary);
  return true;
}

bool RemoveEntry(HostDictionary dictionary, HostDictionaryKey key) {
  auto& entries = dictionary->entries;
  auto it = std::find_if(entries.begin(), entries.end(),
                         [key](const DictionaryEntry& e) { return e.key == key; });
  if (it == entries.end()) return false;
  if (it->dictionary) Unhold(it->dictionary);
  entries.erase(it);
  UpdateHeights(dictionary);
  return true;
}
