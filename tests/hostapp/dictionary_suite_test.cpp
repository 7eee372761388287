/*
 * Checks the host's dictionary suite through the fixture's dict and dictIter tables. It covers
 * interned keys, string and nested dictionary entries, type checks, copying on store, a depth
 * limit, iteration order and the document's own dictionary. The fixture keeps the document
 * dictionary it last fetched in docDict and releases it in TearDown, so a test that releases it
 * itself must clear docDict first. Nested dictionaries read back with GetDictEntry, and iterators,
 * are released by whoever obtained them.
 */
#include <string>
#include <vector>

#include "host_fixture.h"

class DictionarySuiteTest : public HostFixture {
 protected:
  // DocumentDictionary overwrites docDict, so only the reference fetched last is released here.
  void TearDown() override {
    if (docDict) dict->Release(docDict);
  }
  HostDictionary DocumentDictionary() {
    EXPECT_EQ(document->GetDictionary(&docDict), kHostNoErr);
    return docDict;
  }
  // Collects keys in iteration order. Once AtEnd is true, GetKey must give null, and every call
  // checks that.
  std::vector<std::string> Keys(HostDictionary d) {
    std::vector<std::string> keys;
    HostDictionaryIterator it = nullptr;
    EXPECT_EQ(dict->Begin(d, &it), kHostNoErr);
    for (; !dictIter->AtEnd(it); dictIter->Next(it)) keys.push_back(dict->GetKeyString(dictIter->GetKey(it)));
    EXPECT_EQ(dictIter->GetKey(it), nullptr);
    dictIter->Release(it);
    return keys;
  }
  // A missing or unreadable entry fails the expectation and comes back as an empty string.
  std::string String(HostDictionary d, const char* key) {
    const char* value = nullptr;
    EXPECT_EQ(dict->GetStringEntry(d, dict->Key(key), &value), kHostNoErr) << key;
    return value ? value : "";
  }
  HostDictionary docDict = nullptr;
};

TEST_F(DictionarySuiteTest, KeysAreOnePerString) {
  // Keys are interned: the same text yields the same key, text one character shorter yields a
  // different one, and null text yields no key.
  HostDictionaryKey k = dict->Key("__TW_TAG_DICT__");
  EXPECT_EQ(dict->Key("__TW_TAG_DICT__"), k);
  EXPECT_NE(dict->Key("__TW_TAG_DICT_"), k);
  EXPECT_EQ(std::string(dict->GetKeyString(k)), "__TW_TAG_DICT__");
  EXPECT_EQ(dict->Key(nullptr), nullptr);
  EXPECT_EQ(dict->GetKeyString(nullptr), nullptr);
}

TEST_F(DictionarySuiteTest, StringEntriesSetReadReplacedAndDeleted) {
  HostDictionary d = DocumentDictionary();
  HostDictionaryKey k = dict->Key("neon");
  const char* value = nullptr;
  EXPECT_EQ(dict->GetStringEntry(d, k, &value), kHostNoSuchEntryErr);
  ASSERT_EQ(dict->SetStringEntry(d, k, "1\n10\n-1\n"), kHostNoErr);
  EXPECT_EQ(String(d, "neon"), "1\n10\n-1\n");
  // Replacing the value keeps a single entry, as Keys then shows.
  ASSERT_EQ(dict->SetStringEntry(d, k, "2\n"), kHostNoErr);
  EXPECT_EQ(String(d, "neon"), "2\n");
  EXPECT_EQ(Keys(d), std::vector<std::string>{"neon"});
  ASSERT_EQ(dict->DeleteEntry(d, k), kHostNoErr);
  // Deleting the same key twice reports it missing the second time.
  EXPECT_EQ(dict->DeleteEntry(d, k), kHostNoSuchEntryErr);
  EXPECT_EQ(dict->GetStringEntry(d, k, &value), kHostNoSuchEntryErr);
  EXPECT_TRUE(Keys(d).empty());
}

TEST_F(DictionarySuiteTest, NestedDictionariesAreStoredAndChangedInPlace) {
  HostDictionary d = DocumentDictionary();
  HostDictionaryKey tags = dict->Key("__TW_TAG_DICT__");
  HostDictionary missing = nullptr;
  EXPECT_EQ(dict->GetDictEntry(d, tags, &missing), kHostNoSuchEntryErr);

  // Create, store, release, read back, write into what was read back.
  HostDictionary fresh = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&fresh), kHostNoErr);
  ASSERT_EQ(dict->SetDictEntry(d, tags, fresh), kHostNoErr);
  // Written after SetDictEntry, so the stored copy must not see it.
  ASSERT_EQ(dict->SetStringEntry(fresh, dict->Key("late"), "x"), kHostNoErr);
  dict->Release(fresh);
  HostDictionary stored = nullptr;
  ASSERT_EQ(dict->GetDictEntry(d, tags, &stored), kHostNoErr);
  EXPECT_TRUE(Keys(stored).empty()) << "the entry holds a copy made when it was set";
  // Unlike setting, reading gives the stored dictionary itself, so the next read sees this write.
  ASSERT_EQ(dict->SetStringEntry(stored, dict->Key("default"), "one"), kHostNoErr);
  dict->Release(stored);

  HostDictionary again = nullptr;
  ASSERT_EQ(dict->GetDictEntry(d, tags, &again), kHostNoErr);
  EXPECT_EQ(String(again, "default"), "one");
  dict->Release(again);

  // Types are kept apart.
  const char* value = nullptr;
  EXPECT_EQ(dict->GetStringEntry(d, tags, &value), kHostWrongTypeErr);
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("s"), "text"), kHostNoErr);
  EXPECT_EQ(dict->GetDictEntry(d, dict->Key("s"), &again), kHostWrongTypeErr);
}

TEST_F(DictionarySuiteTest, ADictionaryCannotHoldItselfOrNestWithoutBound) {
  HostDictionary d = DocumentDictionary();
  HostDictionaryKey k = dict->Key("self");
  // Storing d under its own key copies it, so the dictionary read back is a different one and no
  // cycle forms.
  ASSERT_EQ(dict->SetDictEntry(d, k, d), kHostNoErr) << "stores a copy, not a cycle";
  HostDictionary copy = nullptr;
  ASSERT_EQ(dict->GetDictEntry(d, k, &copy), kHostNoErr);
  EXPECT_NE(copy, d);
  dict->Release(copy);

  // A chain of dictionaries deeper than the host's limit is refused.
  HostDictionary chain = nullptr;
  ASSERT_EQ(dict->CreateDictionary(&chain), kHostNoErr);
  HostErr last = kHostNoErr;
  int levels = 1;
  // Each pass wraps the chain one level deeper and drops its own reference, which the copy made on
  // store allows. The loop stops at the first refusal, and that refusal must come before 100
  // levels.
  for (; levels < 100 && last == kHostNoErr; ++levels) {
    HostDictionary outer = nullptr;
    ASSERT_EQ(dict->CreateDictionary(&outer), kHostNoErr);
    last = dict->SetDictEntry(outer, dict->Key("in"), chain);
    dict->Release(chain);
    chain = outer;
  }
  EXPECT_EQ(last, kHostBadParameterErr);
  EXPECT_LT(levels, 100);
  dict->Release(chain);
}

TEST_F(DictionarySuiteTest, IterationFollowsFirstSetOrderAndIgnoresLaterChanges) {
  HostDictionary d = DocumentDictionary();
  for (const char* k : {"default", "raster", "default_1"}) ASSERT_EQ(dict->SetStringEntry(d, dict->Key(k), k), kHostNoErr);
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("default"), "changed"), kHostNoErr);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"default", "raster", "default_1"}));

  HostDictionaryIterator it = nullptr;
  ASSERT_EQ(dict->Begin(d, &it), kHostNoErr);
  // Deleted after the iterator began: that iterator still yields raster, while a new iteration
  // does not.
  ASSERT_EQ(dict->DeleteEntry(d, dict->Key("raster")), kHostNoErr);
  std::vector<std::string> seen;
  for (; !dictIter->AtEnd(it); dictIter->Next(it)) seen.push_back(dict->GetKeyString(dictIter->GetKey(it)));
  dictIter->Release(it);
  EXPECT_EQ(seen, (std::vector<std::string>{"default", "raster", "default_1"}));
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"default", "default_1"}));
  // Entries after a deleted one are still found by their keys.
  EXPECT_EQ(String(d, "default"), "changed");
  EXPECT_EQ(String(d, "default_1"), "default_1");
  // A key set again after deletion goes to the end, while replacing a live key keeps its place.
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("raster"), "again"), kHostNoErr);
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("default_1"), "replaced"), kHostNoErr);
  EXPECT_EQ(Keys(d), (std::vector<std::string>{"default", "default_1", "raster"}));
  EXPECT_EQ(String(d, "default_1"), "replaced");
  EXPECT_EQ(String(d, "raster"), "again");
}

TEST_F(DictionarySuiteTest, TheDocumentDictionaryOutlivesItsReferences) {
  HostDictionary d = DocumentDictionary();
  ASSERT_EQ(dict->SetStringEntry(d, dict->Key("kept"), "yes"), kHostNoErr);
  // Released and cleared here so TearDown does not release it a second time; the entry survives
  // the release.
  dict->Release(d);
  docDict = nullptr;
  HostDictionary again = DocumentDictionary();
  EXPECT_EQ(String(again, "kept"), "yes");
}
