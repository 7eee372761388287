/*
 * Keeps tags as string entries of one dictionary inside the document's dictionary, whose key is
 * kTagDictionaryKey. Most functions reach that dictionary through GetTagDictionary, which creates
 * it on first need. Each reference they receive is held in a DictionaryRef, so it is released on
 * every return path. Storing turns the tag into text before touching the entry. Loading parses the
 * stored string and keeps the list only when its first element is a tag.
 */
#include "host/tag_store.h"

#include <new>

#include "effects/effect_list.h"
#include "effects/tag_settings.h"
#include "host/plugin_suites.h"
#include "host/tag_text.h"

namespace {

// One reference to a host dictionary, released when it goes.
class DictionaryRef {
 public:
  // Takes over one reference. A null reference is allowed and releases nothing.
  explicit DictionaryRef(HostDictionary d) : d_(d) {}
  ~DictionaryRef() {
    if (d_) Suites().dictionary->Release(d_);
  }
  // Copying is deleted so that each reference is released exactly once.
  DictionaryRef(const DictionaryRef&) = delete;
  DictionaryRef& operator=(const DictionaryRef&) = delete;
  HostDictionary get() const { return d_; }

 private:
  HostDictionary d_;
};

HostDictionary DocumentDictionary() {
  HostDictionary d = nullptr;
  // Any host error is answered as "no document", so callers see an empty store.
  if (Suites().document->GetDictionary(&d) != kHostNoErr) return nullptr;
  return d;
}

HostDictionaryKey Key(const char* name) { return Suites().dictionary->Key(name); }

}  // namespace

HostDictionary GetTagDictionary() {
  const DictionarySuite* dict = Suites().dictionary;
  DictionaryRef document(DocumentDictionary());
  if (!document.get()) return nullptr;
  HostDictionary tags = nullptr;
  // An existing entry is handed back as the caller's reference. DictionaryRef releases only the
  // document dictionary.
  if (dict->GetDictEntry(document.get(), Key(kTagDictionaryKey), &tags) == kHostNoErr)
    return tags;
  // Stored dictionaries may be copies, so the one to edit is the one read
  // back after storing.
  HostDictionary made = nullptr;
  if (dict->CreateDictionary(&made) != kHostNoErr) return nullptr;
  // The made dictionary is released on leaving, whether or not storing succeeds. The document
  // keeps its own stored entry.
  DictionaryRef created(made);
  if (dict->SetDictEntry(document.get(), Key(kTagDictionaryKey), made) != kHostNoErr)
    return nullptr;
  // The copy read back is returned, so edits go to the dictionary the document holds.
  if (dict->GetDictEntry(document.get(), Key(kTagDictionaryKey), &tags) != kHostNoErr)
    return nullptr;
  return tags;
}

bool StoreTag(const CTagSettings& tag) {
  // The new text is made before the stored entry is touched, and setting
  // the entry replaces the old text in one step: whatever fails on the way,
  // the tag stored before stays.
  std::string text;
  try {
    // The text is built before the dictionary is opened, so running out of memory here leaves the
    // store untouched.
    if (!TagToText(tag, &text)) return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  DictionaryRef tags(GetTagDictionary());
  if (!tags.get()) return false;
  // An empty name stores under "default".
  const char* name = tag.name[0] ? tag.name : "default";
  return Suites().dictionary->SetStringEntry(tags.get(), Key(name), text.c_str()) == kHostNoErr;
}

bool LoadTagText(const char* name, std::string* text) {
  DictionaryRef tags(GetTagDictionary());
  const char* value = nullptr;
  // A missing dictionary, a host error or a null value all count as no entry, and *text is then
  // left as it was.
  if (!tags.get() ||
      Suites().dictionary->GetStringEntry(tags.get(), Key(name), &value) != kHostNoErr || !value)
    return false;
  text->assign(value);
  return true;
}

CEffectSettings* LoadTag(const char* name) {
  std::string text;
  return LoadTag(name, &text);
}

CEffectSettings* LoadTag(const char* name, std::string* text) {
  if (!LoadTagText(name, text)) return nullptr;
  CEffectSettings* list = TextToEffectList(*text);
  // Text that parses into a list whose first element is not a tag is deleted rather than returned.
  if (list && list->GetTypeID() != kTagEffect) DeleteEffectList(&list);
  return list;
}

void DeleteTagEntry(const char* name) {
  DictionaryRef tags(GetTagDictionary());
  if (tags.get()) Suites().dictionary->DeleteEntry(tags.get(), Key(name));
}

// Any failure to read the entry also reports the name as free.
bool TagNameFree(const char* name) {
  std::string text;
  return !LoadTagText(name, &text);
}

std::vector<std::string> ListTagNames() {
  std::vector<std::string> names;
  DictionaryRef tags(GetTagDictionary());
  HostDictionaryIterator it = nullptr;
  // Without a dictionary or an iterator, the answer is an empty list.
  if (!tags.get() || Suites().dictionary->Begin(tags.get(), &it) != kHostNoErr) return names;
  const DictionaryIteratorSuite* iter = Suites().dictionaryIterator;
  for (; !iter->AtEnd(it); iter->Next(it)) {
    // Keys that have no string form are skipped.
    if (const char* key = Suites().dictionary->GetKeyString(iter->GetKey(it))) names.push_back(key);
  }
  iter->Release(it);
  return names;
}

void ClearTags() {
  DictionaryRef document(DocumentDictionary());
  // Only the entry is removed. The next GetTagDictionary call creates a fresh, empty dictionary.
  if (document.get()) Suites().dictionary->DeleteEntry(document.get(), Key(kTagDictionaryKey));
}

bool SanitizeTagName(char* name) {
  // An empty name is left untouched.
  if (!name[0]) return false;
  for (char* c = name; *c; ++c) {
    const bool keep = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                      (*c >= '0' && *c <= '9') || *c == '_';
    // Bytes outside the ASCII ranges are replaced too. For example, "my tag!" becomes "my_tag_".
    if (!keep) *c = '_';
  }
  return true;
}

void MakeUniqueDefaultName(CTagSettings* tag, int raster) {
  const std::vector<std::string> names = ListTagNames();
  std::vector<const char*> taken;
  taken.reserve(names.size());
  // These pointers point into `names`, which lives until the call returns.
  for (const std::string& n : names) taken.push_back(n.c_str());
  tag->MakeUniqueDefaultName(raster, taken.data(), static_cast<int>(taken.size()));
}
