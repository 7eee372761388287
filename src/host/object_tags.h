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
// so untrusted: this bounds the work of every operation on it). A longer
// list is read up to the bound and never written back, so that no stored
// name is lost.
constexpr int kMaxObjectTagNames = 4096;

using TagNames = std::vector<std::string>;

// The object's names: of each line, the first word (after any white space);
// empty words are dropped; at most kMaxObjectTagNames. False when the
// object has no such art tag.
bool GetObjectTagNames(HostArt art, TagNames* names);
// Removes every occurrence of the name and writes back what remains. False
// when the object has a list that is longer than can be read, which is then
// left as it is.
bool RemoveObjectTag(HostArt art, const char* name);
// Removes the name, then appends it to what remains. False, with the list
// left as it is, when the object's list is longer than can be read or would
// be with the name (kMaxObjectTagNames other names).
bool AddObjectTag(HostArt art, const char* name);
// Removes the art tag.
void ClearObjectTags(HostArt art);
// Removes the names of the object's list that name no stored tag, writing
// the list back once. A name whose stored entry cannot be read stays:
// running out of memory while reading it cannot be told from a damaged
// entry, and the assignment must not be lost to a memory failure. A list
// longer than can be read is left as it is.
void PurgeObjectTags(HostArt art);
// Whether the objects of the set share the tags of the first object: true
// when the first object has no list, or every other object has a list
// holding every name of the first object's list. *tag is then the stored tag
// of the first object's first name (its effect list; null when that list is
// empty or the tag is gone), and null when the answer is false.
bool CommonSelectionTag(HostArtSet set, CEffectSettings** tag);
// Gives every object of the set the name as its only tag.
void ApplyTagToSet(HostArtSet set, const char* name);
