/*
 * Builds host art sets of the selected objects of given kinds through the host's art-set suite,
 * and counts them. Each set function returns null when the host refuses to create or fill the set,
 * and a returned set belongs to the caller. CountTagSelection builds, measures and disposes one
 * path set and then one raster set.
 */
#include "ui/tag_selection.h"

#include "host/plugin_suites.h"

namespace {

// The art matching any of the wanted kinds, as a new set; null when the host refuses it.
HostArtSet MatchingTagArt(const ArtSpec* wanted, std::int16_t count) {
  const ArtSetSuite* sets = Suites().artSet;
  HostArtSet set = nullptr;
  if (sets->NewArtSet(&set) != kHostNoErr || !set) return nullptr;
  // A set that fails to fill is disposed here, never returned half built.
  if (sets->MatchingArtSet(wanted, count, set) != kHostNoErr) {
    sets->DisposeArtSet(&set);
    return nullptr;
  }
  return set;
}

ArtSpec SelectedOfKind(std::int16_t kind) { return ArtSpec{kind, kArtSelected, kArtSelected}; }

// The size of the set, which is disposed.
std::int32_t CountAndDisposeTagArt(HostArtSet set) {
  const std::int32_t n = ArtSetCount(set);
  DisposeTagArtSet(&set);
  return n;
}

}  // namespace

HostArtSet SelectedPathSet(bool withText) {
  const ArtSpec selected[] = {SelectedOfKind(kPathArt), SelectedOfKind(kTextArt)};
  // Paths come first in the array, so a count of 1 takes only them.
  return MatchingTagArt(selected, withText ? 2 : 1);
}

HostArtSet SelectedRasterSet() { return SelectedArtOfKind(kRasterArt); }

HostArtSet SelectedArtOfKind(std::int16_t kind) {
  const ArtSpec selected = SelectedOfKind(kind);
  return MatchingTagArt(&selected, 1);
}

std::int32_t ArtSetCount(HostArtSet set) {
  std::int32_t count = 0;
  if (!set || Suites().artSet->CountArtSet(set, &count) != kHostNoErr) return 0;
  return count;
}

void DisposeTagArtSet(HostArtSet* set) {
  if (*set) Suites().artSet->DisposeArtSet(set);
  *set = nullptr;
}

TagSelectionCounts CountTagSelection(bool withText) {
  TagSelectionCounts counts;
  counts.paths = CountAndDisposeTagArt(SelectedPathSet(withText));
  counts.rasters = CountAndDisposeTagArt(SelectedRasterSet());
  return counts;
}
