// Art sets: lists of art handles filled from the selection or by matching kind and attributes.
#include <vector>

#include "hostapp/suite_tables.h"

// Holds art handles in the order they were filled. Disposing the set frees only the list, not the
// art.
struct HostArtSetObject {
  std::vector<HostArt> art;
};

namespace {

HostErr NewArtSet(HostArtSet* set) {
  return Guarded([&] {
    if (!set) return kHostBadParameterErr;
    *set = new HostArtSetObject;
    return kHostNoErr;
  });
}

HostErr DisposeArtSet(HostArtSet* set) {
  if (!set) return kHostBadParameterErr;
  // The handle is nulled, so disposing it again deletes nothing.
  delete *set;
  *set = nullptr;
  return kHostNoErr;
}

HostErr CountArtSet(HostArtSet set, std::int32_t* count) {
  if (!set || !count) return kHostBadParameterErr;
  *count = static_cast<std::int32_t>(set->art.size());
  return kHostNoErr;
}

HostErr IndexArtSet(HostArtSet set, std::int32_t index, HostArt* art) {
  // An out-of-range index fails without touching *art.
  if (!set || !art || index < 0 || static_cast<std::size_t>(index) >= set->art.size())
    return kHostBadParameterErr;
  *art = set->art[index];
  return kHostNoErr;
}

std::int32_t Attributes(const HostArtObject* art) {
  // Only the selected and hidden states take part in matching.
  return (art->selected ? kArtSelected : 0) | (art->hidden ? kArtHidden : 0);
}

bool Matches(const HostArtObject* art, const ArtSpec& wanted) {
  // whichAttr picks the bits that are compared. For example, {kPathArt, kArtSelected,
  // kArtSelected} matches a selected path whether or not it is hidden.
  return (wanted.kind == kAnyArt || wanted.kind == art->kind) &&
         (Attributes(art) & wanted.whichAttr) == wanted.attr;
}

// Fills the set with the art for which `wanted` holds, in document order.
template <class Wanted>
HostErr Fill(HostArtSet set, Wanted wanted) {
  return Guarded([&] {
    HostDocument* doc = CurrentDocument();
    if (!doc) return kHostNoDocumentErr;
    if (!set) return kHostBadParameterErr;
    std::vector<HostArt> found;
    doc->ForEachArt([&](HostArtObject* a) {
      if (wanted(a)) found.push_back(a);
    });
    // The set's old contents are replaced, not added to, and only once the walk has finished.
    set->art.swap(found);
    return kHostNoErr;
  });
}

HostErr SelectedArtSet(HostArtSet set) {
  return Fill(set, [](const HostArtObject* a) { return a->selected; });
}

HostErr MatchingArtSet(const ArtSpec* specs, std::int16_t specCount, HostArtSet set) {
  // A negative count, or a positive count with no specs, is rejected before the document is looked
  // at. A count of zero matches nothing and empties the set.
  if (specCount < 0 || (specCount > 0 && !specs)) return kHostBadParameterErr;
  return Fill(set, [&](const HostArtObject* a) {
    for (int i = 0; i < specCount; ++i)
      if (Matches(a, specs[i])) return true;
    return false;
  });
}

}  // namespace

const ArtSetSuite kHostArtSetSuite = {NewArtSet,      DisposeArtSet,  CountArtSet,
                                      IndexArtSet,    SelectedArtSet, MatchingArtSet};
