// BoxGrid: the rectangles of many owners (numbered 0, 1, 2, ...) filed in a
// uniform grid of square cells, so that the owners with a rectangle meeting a
// given one are found by looking only at the cells that rectangle covers.
// An owner's rectangles are replaced as a whole: Forget makes them stale, and
// stale rectangles are dropped for good once they pass half the live ones.
#pragma once

#include "curves/growable_array.h"
#include "geometry/rect.h"

class BoxGrid {
 public:
  // Cells of the given side (> 0); about `expected` rectangles. False on
  // allocation failure.
  bool Init(float cell, int expected);
  // Makes room for owners 0..count-1. False on allocation failure.
  bool CoverOwners(int count);
  // Files the owner's n finite rectangles: in each cell they cover, the
  // bounds of those that cover it (so a query may report an owner none of
  // whose rectangles meets its own, never the other way round). False on
  // allocation failure.
  bool File(int owner, const FPRect* rects, int n);
  // Makes every rectangle of the owner stale.
  void Forget(int owner);
  // Appends to `out`, once each and in no particular order, the owners from
  // `first` on with a live rectangle that meets one of the n rectangles
  // (which must be finite). False on allocation failure.
  bool Collect(const FPRect* rects, int n, int first, ScratchArray<int>& out);

 private:
  struct BucketUse {
    int bucket;
    int rect;
  };
  struct Entry {
    FPRect r;
    int owner;
    int stamp;   // the owner's stamp when filed; live while it is current
    int bucket;  // chain it hangs in; the last chain holds the wide ones
    int next;    // next entry of the chain, -1 at its end
  };
  struct Owner {
    int stamp;
    int live;  // entries filed under the current stamp
    int seen;  // the query that last reported it
  };
  // The first and last cells r covers along each axis; false when they lie
  // too far out to be numbered.
  bool Span(const FPRect& r, long long* x0, long long* x1, long long* y0, long long* y1) const;
  int Bucket(long long cx, long long cy) const;
  bool FileEntry(const FPRect& r, int owner, int bucket);
  bool Uses(const FPRect* rects, int n, double maxCells, ScratchArray<BucketUse>& uses, ScratchArray<int>& wide) const;
  void DropStale();
  // Reports the owners of the chain's live entries that meet one of the
  // rectangles rects[which[m]] (rects[m] with a null `which`), m < n.
  bool CollectChain(int bucket, const FPRect* rects, const int* which, int n, int first, ScratchArray<int>& out);

  float cell_ = 1;
  int mask_ = 0;  // buckets - 1 (a power of two less one)
  int liveEntries_ = 0;
  int query_ = 0;
  ScratchArray<int> heads_;  // mask_ + 2 chains: the cells' buckets and the wide chain
  ScratchArray<Entry> entries_;
  ScratchArray<Owner> owners_;
};
