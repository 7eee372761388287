// The tags assigned to an art object: an art tag of type "string" whose value
// lists tag names, each followed by "\n". The commands leave at most one name
// in it; readers take several and use the first.
#pragma once

#include <string>
#include <vector>

#include "host/host_suites.h"

class CEffectSettings;

constexpr const char* kObjectTagsName = "__TW_OBJTAGS__";
// Names read from one object's list at most (the value is the document's,
// so untrusted); further names are not seen.
constexpr int kMaxObjectTagNames = 64;

using TagNames = std::vector<std::string>;

// The object's names: of each line, the first word (after any white space);
// empty words are dropped. False when the object has no such art tag.
bool GetObjectTagNames(HostArt art, TagNames* names);
// Removes every occurrence of the name and writes back what remains.
void RemoveObjectTag(HostArt art, const char* name);
// Removes the name, then appends it to what remains.
void AddObjectTag(HostArt art, const char* name);
// Removes the art tag.
void ClearObjectTags(HostArt art);
// Removes the names of the object's list that name no stored tag. A name
// whose stored entry cannot be read stays: running out of memory while
// reading it cannot be told from a damaged entry, and the assignment must
// not be lost to a memory failure.
void PurgeObjectTags(HostArt art);
// Whether the objects of the set share the tags of the first object: true
// when the first object has no list, or every other object has a list
// holding every name of the first object's list. *tag is then the stored tag
// of the first object's first name (its effect list; null when that list is
// empty or the tag is gone), and null when the answer is false.
bool CommonSelectionTag(HostArtSet set, CEffectSettings** tag);
// Gives every object of the set the name as its only tag.
void ApplyTagToSet(HostArtSet set, const char* name);
