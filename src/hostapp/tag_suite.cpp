// Named tags on art objects.
#include <algorithm>

#include "hostapp/suite_tables.h"

namespace {

// Compares exact names and returns the first match. SetTag replaces an existing tag of the same
// name, so names on one object stay unique.
ArtTag* FindTag(HostArtObject* a, const char* name) {
  for (ArtTag& t : a->tags)
    if (t.name == name) return &t;
  return nullptr;
}

HostErr SetTag(HostArt art, const char* name, const char* type, const char* value) {
  return Guarded([&] {
    HostArtObject* a = LiveArt(art);
    // An empty name is refused, but an empty type or value is accepted.
    if (!a || !name || !*name || !type || !value) return kHostBadParameterErr;
    ArtTag fresh{name, type, value};
    if (ArtTag* t = FindTag(a, name))
      *t = std::move(fresh);
    else
      a->tags.push_back(std::move(fresh));
    // Marks the object so the writer rebuilds its tag elements on the next save.
    a->tagsChanged = true;
    return kHostNoErr;
  });
}

HostErr GetTag(HostArt art, const char* name, const char** type, const char** value) {
  HostArtObject* a = LiveArt(art);
  if (!a || !name || !type || !value) return kHostBadParameterErr;
  ArtTag* t = FindTag(a, name);
  if (!t) return kHostNoSuchTagErr;
  *type = t->type.c_str();
  *value = t->value.c_str();
  return kHostNoErr;
}

HostErr RemoveTag(HostArt art, const char* name) {
  HostArtObject* a = LiveArt(art);
  if (!a || !name) return kHostBadParameterErr;
  auto it = std::find_if(a->tags.begin(), a->tags.end(), [name](const ArtTag& t) { return t.name == name; });
  if (it == a->tags.end()) return kHostNoSuchTagErr;
  a->tags.erase(it);
  // Removing a tag also marks the object, so its written tags are redone.
  a->tagsChanged = true;
  return kHostNoErr;
}

HostErr CountTags(HostArt art, std::int32_t* count) {
  HostArtObject* a = LiveArt(art);
  if (!a || !count) return kHostBadParameterErr;
  *count = static_cast<std::int32_t>(a->tags.size());
  return kHostNoErr;
}

}  // namespace

const TagSuite kHostTagSuite = {SetTag, GetTag, RemoveTag, CountTags};
