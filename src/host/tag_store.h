// The document's tags: one dictionary of the document dictionary, holding
// for every tag a string entry under the tag's name whose value is the tag as
// text (a one-element effect list, see host/tag_text.h). The dictionary goes
// wherever the document goes, so tags survive saving and reopening it.
//
// Every function works on the current document through the live suites; a
// document without tags, or no document at all, answers as an empty store.
#pragma once

#include <string>
#include <vector>

#include "host/host_suites.h"

class CEffectSettings;
class CTagSettings;

constexpr const char* kTagDictionaryKey = "__TW_TAG_DICT__";

// The tag dictionary as a new reference the caller releases; when the
// document has none, an empty one is created, stored and read back. Null
// without a document or when the host cannot make one.
HostDictionary GetTagDictionary();

// Replaces the entry of the tag's name by the tag's text. False when the text
// cannot be made or the host does not store it; the entry stored before, if
// any, is then left as it was.
bool StoreTag(const CTagSettings& tag);

// The effect list stored under the name, its first element the tag; null
// when there is no such entry or its text holds no tag (the text is the
// document's, so it is read as untrusted input).
CEffectSettings* LoadTag(const char* name);
// The same, with the stored text of the tag in *text (which tells tags apart
// however they are named).
CEffectSettings* LoadTag(const char* name, std::string* text);

// The stored tag text of the name; false when there is none.
bool LoadTagText(const char* name, std::string* text);

void DeleteTagEntry(const char* name);

// True when no tag of that name is stored.
bool TagNameFree(const char* name);

// The names of the stored tags, in the order they were first stored.
std::vector<std::string> ListTagNames();

// Removes the whole tag dictionary from the document.
void ClearTags();

// False for an empty name; otherwise every byte that is not an ASCII letter,
// digit or "_" becomes "_" and the answer is true.
bool SanitizeTagName(char* name);

// Names the tag "raster" (raster non-zero) or "default", with the first
// suffix "_1", "_2"... that no stored tag has taken
// (CTagSettings::MakeUniqueDefaultName over the stored names).
void MakeUniqueDefaultName(CTagSettings* tag, int raster);
