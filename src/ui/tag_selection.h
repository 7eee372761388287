// The selection as the tag dialogs see it: the selected path objects (paths,
// and text where it counts as a path) and the selected raster objects, each
// as a set of its own, and how many there are of each.
#pragma once

#include <cstdint>

#include "host/host_suites.h"

// The selected paths, with the selected text objects when `withText`; null
// when the host refuses the set. The caller disposes it.
HostArtSet SelectedPathSet(bool withText);
// The selected raster objects; null when the host refuses the set.
HostArtSet SelectedRasterSet();
// The selected objects of one kind; null when the host refuses the set.
HostArtSet SelectedArtOfKind(std::int16_t kind);

// The number of objects in the set; 0 for none.
std::int32_t ArtSetCount(HostArtSet set);

// Disposes the set when there is one.
void DisposeTagArtSet(HostArtSet* set);

struct TagSelectionCounts {
  std::int32_t paths = 0;    // paths, and text unless counted without
  std::int32_t rasters = 0;
};

// Counts the selection as a tag dialog does when it opens.
TagSelectionCounts CountTagSelection(bool withText);
