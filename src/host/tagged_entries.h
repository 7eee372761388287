// What a render by tag works through: one entry per tagged object of the
// selection, holding the object's tag, what it draws (a shape to render with
// the tag's look, or a raster object's own pixels as a finished layer) and
// the tag's stored text. The entries are stacked by the tags' layers, and
// neighbouring shapes of one merging tag become one shape.
#pragma once

#include "host/host_suites.h"

class CCurveGroup;
class CEffectSettings;
class CRendering;

// The objects a render by tag looks at: the selected paths, compound paths,
// text and raster objects, in document order. Null when nothing is selected
// or the host refuses the set. The caller disposes it.
HostArtSet SelectedTaggableArt();

// The objects of the set that carry a list of tag names.
int CountTaggedObjects(HostArtSet set);

struct TaggedEntry {
  CEffectSettings* tag;  // the loaded list; its first element is the tag
  CCurveGroup* shape;    // the shape of a path, compound path or text, or null
  CRendering* layer;     // a raster's pixels, or the shape once rendered; or null
  char* text;            // the tag as stored: equal texts are the same tag
};

enum class GatherResult { kKept, kSkipped, kOutOfMemory };

class TaggedEntries {
 public:
  TaggedEntries() = default;
  ~TaggedEntries();
  TaggedEntries(const TaggedEntries&) = delete;
  TaggedEntries& operator=(const TaggedEntries&) = delete;

  // Room for n entries; false when memory runs out.
  bool Reserve(int n);

  // Adds the entry of one object, unless it has no tag that loads (the first
  // name of its list that names a stored tag counts) or draws nothing. A
  // raster object's pixels become its layer, opaque unless the raster has an
  // alpha channel, stretched to the size its placement scales it to and
  // lying where the placement puts its top-left corner; any other object is
  // converted as a selection is for an effect. *openCurves counts the open
  // paths met (see ConvertArtObject). Objects beyond the reserved room are
  // skipped.
  GatherResult Gather(HostArt art, int* openCurves);

  // Orders the entries by their tags' layers, lowest first: each position in
  // turn exchanges its entry with every later one whose layer is lower.
  void SortByLayer();

  // Walks neighbouring pairs from the start: when both hold shapes, the
  // first one's tag merges and both tags have the same text, the second
  // shape joins the first (the two rebuilt as the outline of the region they
  // fill), the second entry goes and the first is compared with its new
  // neighbour. False when memory runs out.
  bool MergeNeighbours();

  // Renders the look of entry i's tag over its shape into its layer (the
  // shape and the look are consumed). False when memory runs out.
  bool RenderLayer(int i);

  int Count() const { return count_; }
  const TaggedEntry& operator[](int i) const { return entries_[i]; }

 private:
  TaggedEntry* entries_ = nullptr;
  int count_ = 0;
  int capacity_ = 0;
};
