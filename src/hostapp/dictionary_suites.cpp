// Dictionaries and their key iterators.
#include "hostapp/dictionary.h"
#include "hostapp/suite_tables.h"

namespace {

HostDictionaryKey Key(const char* name) {
  // A null name or a failed allocation gives a null key rather than an exception. The same name
  // always yields the same interned key.
  if (!name) return nullptr;
  try {
    return InternKey(name);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Interned keys are never freed, so this text lasts for the process.
const char* GetKeyString(HostDictionaryKey key) { return key ? key->name.c_str() : nullptr; }

HostErr CreateDictionary(HostDictionary* dictionary) {
  return Guarded([&] {
    if (!dictionary) return kHostBadParameterErr;
    *dictionary = NewDictionary();
    return kHostNoErr;
  });
}

HostErr AddRef(HostDictionary dictionary) {
  if (!dictionary) return kHostBadParameterErr;
  // Each AddRef needs its own Release, and the count is not checked for overflow.
  ++dictionary->references;
  return kHostNoErr;
}

HostErr Release(HostDictionary dictionary) {
  if (!dictionary) return kHostBadParameterErr;
  // The last Release frees the dictionary and lets go of every dictionary it holds.
  ReleaseDictionary(dictionary);
  return kHostNoErr;
}

// The entry under `key`, or the error that says why there is none.
HostErr Lookup(HostDictionary dictionary, HostDictionaryKey key, DictionaryEntry** entry) {
  // Checking the handles first keeps a missing entry, kHostNoSuchEntryErr, apart from bad
  // arguments. Callers check their output pointer only after this call.
  if (!dictionary || !key) return kHostBadParameterErr;
  *entry = FindEntry(dictionary, key);
  return *entry ? kHostNoErr : kHostNoSuchEntryErr;
}

HostErr GetDictEntry(HostDictionary dictionary, HostDictionaryKey key, HostDictionary* out) {
  DictionaryEntry* e = nullptr;
  HostErr err = Lookup(dictionary, key, &e);
  if (err != kHostNoErr) return err;
  if (!out) return kHostBadParameterErr;
  if (!e->dictionary) return kHostWrongTypeErr;
  // The caller gets the held dictionary itself, with one more reference, and must release it.
  // Changes made through it show in the holder.
  ++e->dictionary->references;
  *out = e->dictionary;
  return kHostNoErr;
}

HostErr SetDictEntry(HostDictionary dictionary, HostDictionaryKey key, HostDictionary entry) {
  return Guarded([&] {
    if (!dictionary || !key || !entry) return kHostBadParameterErr;
    // A false result means the copy would nest deeper than kMaxDictionaryHeight. A copy is stored,
    // so later changes to `entry` do not reach it.
    return PutDictionary(dictionary, key, entry) ? kHostNoErr : kHostBadParameterErr;
  });
}

HostErr GetStringEntry(HostDictionary dictionary, HostDictionaryKey key, const char** value) {
  DictionaryEntry* e = nullptr;
  HostErr err = Lookup(dictionary, key, &e);
  if (err != kHostNoErr) return err;
  if (!value) return kHostBadParameterErr;
  if (e->dictionary) return kHostWrongTypeErr;
  *value = e->string.c_str();
  return kHostNoErr;
}

HostErr SetStringEntry(HostDictionary dictionary, HostDictionaryKey key, const char* value) {
  return Guarded([&] {
    if (!dictionary || !key || !value) return kHostBadParameterErr;
    PutString(dictionary, key, value);
    return kHostNoErr;
  });
}

HostErr DeleteEntry(HostDictionary dictionary, HostDictionaryKey key) {
  if (!dictionary || !key) return kHostBadParameterErr;
  // The later entries keep their order. Iterators made earlier still list the removed key.
  return RemoveEntry(dictionary, key) ? kHostNoErr : kHostNoSuchEntryErr;
}

HostErr Begin(HostDictionary dictionary, HostDictionaryIterator* iterator) {
  return Guarded([&] {
    if (!dictionary || !iterator) return kHostBadParameterErr;
    // The iterator takes a snapshot of the keys in insertion order and holds no reference to the
    // dictionary. If filling it fails, it is deleted before the error goes on.
    auto* it = new HostDictionaryIteratorObject;
    try {
      it->keys.reserve(dictionary->entries.size());
      for (const DictionaryEntry& e : dictionary->entries) it->keys.push_back(e.key);
    } catch (...) {
      delete it;
      throw;
    }
    *iterator = it;
    return kHostNoErr;
  });
}

// A null iterator counts as being at the end.
bool AtEnd(HostDictionaryIterator iterator) { return !iterator || iterator->index >= iterator->keys.size(); }

HostErr Next(HostDictionaryIterator iterator) {
  if (!iterator) return kHostBadParameterErr;
  // Next stops at the end rather than running past it, so calling it there does nothing.
  if (iterator->index < iterator->keys.size()) ++iterator->index;
  return kHostNoErr;
}

HostDictionaryKey GetKey(HostDictionaryIterator iterator) {
  // The result is null at the end or for a null iterator. The key returned may since have been
  // removed from the dictionary.
  return AtEnd(iterator) ? nullptr : iterator->keys[iterator->index];
}

HostErr ReleaseIterator(HostDictionaryIterator iterator) {
  if (!iterator) return kHostBadParameterErr;
  delete iterator;
  return kHostNoErr;
}

}  // namespace

// The function pointers follow the suite structs' field order.
const DictionarySuite kHostDictionarySuite = {Key,          GetKeyString,   CreateDictionary, AddRef,
                                              Release,      GetDictEntry,   SetDictEntry,     GetStringEntry,
                                              SetStringEntry, DeleteEntry,  Begin};
const DictionaryIteratorSuite kHostDictionaryIteratorSuite = {AtEnd, Next, GetKey, ReleaseIterator};
