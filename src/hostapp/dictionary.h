// Host dictionaries: reference-counted maps from interned keys to strings or
// further dictionaries, kept in the order keys were first set.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "host/host_suites.h"

struct HostDictionaryKeyObject {
  std::string name;
};

struct DictionaryEntry {
  HostDictionaryKey key;
  HostDictionary dictionary;  // null for a string entry
  std::string string;
};

// Stored dictionaries form a tree: storing one stores a copy, so each has at
// most one holder and none can hold itself.
struct HostDictionaryObject {
  int references = 1;
  int height = 1;  // 1 + the height of the deepest dictionary held
  HostDictionaryObject* holder = nullptr;
  std::vector<DictionaryEntry> entries;
  // Where each key's entry stands in `entries`, so that finding, setting and
  // reading a whole dictionary of n entries takes time linear in n.
  std::unordered_map<HostDictionaryKey, std::size_t> positions;
};

struct HostDictionaryIteratorObject {
  std::vector<HostDictionaryKey> keys;
  std::size_t index = 0;
};

// Deepest nesting of dictionaries the host keeps.
constexpr int kMaxDictionaryHeight = 32;

// The one key of a string, for the life of the process. Throws bad_alloc.
HostDictionaryKey InternKey(const char* name);
// A new empty dictionary with one reference. Throws bad_alloc.
HostDictionary NewDictionary();
void ReleaseDictionary(HostDictionary dictionary);
DictionaryEntry* FindEntry(HostDictionary dictionary, HostDictionaryKey key);
// Stores a string entry, replacing what was under the key. Throws bad_alloc.
void PutString(HostDictionary dictionary, HostDictionaryKey key, const char* value);
// Stores a copy of `entry`; false when that would nest deeper than
// kMaxDictionaryHeight. Throws bad_alloc.
bool PutDictionary(HostDictionary dictionary, HostDictionaryKey key, HostDictionary entry);
// Removes the key's entry; the later entries keep their order.
bool RemoveEntry(HostDictionary dictionary, HostDictionaryKey key);
