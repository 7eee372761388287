// BoxGrid: owners' rectangles hashed by grid cell. A rectangle is filed in
// every cell it covers (at most kMaxSpan along each axis; larger ones go to
// one wide chain that every query walks), and several cells may share a
// bucket: a query tests each rectangle it meets in its buckets, so sharing
// costs time but never changes the answer.
#include "curves/box_grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells a filed rectangle may cover along each axis.
constexpr long long kMaxSpan = 8;
// Largest cell coordinate taken; rectangles beyond it count as wide.
constexpr double kMaxCell = 1e9;

bool Meet(const FPRect& a, const FPRect& b) {
  return !(a.xMin > b.xMax || b.xMin > a.xMax || a.yMin > b.yMax || b.yMin > a.yMax);
}

}  // namespace

bool BoxGrid::Init(float cell, int expected) {
  cell_ = cell > 0 ? cell : 1;
  int buckets = 1024;
  while (buckets < 2 * expected && buckets < (1 << 24)) buckets *= 2;
  mask_ = buckets - 1;
  if (!heads_.Init(buckets + 1) || !entries_.Init(2 * expected) || !owners_.Init(expected / 4)) return false;
  for (int k = 0; k <= buckets; ++k) heads_.Push(-1);
  return true;
}

bool BoxGrid::CoverOwners(int count) {
  while (owners_.Count() < count) {
    if (!owners_.Push(Owner{0, 0, 0})) return false;
  }
  return true;
}

bool BoxGrid::Span(const FPRect& r, long long* x0, long long* x1, long long* y0, long long* y1) const {
  const double lo[2] = {std::floor(double(r.xMin) / cell_), std::floor(double(r.yMin) / cell_)};
  const double hi[2] = {std::floor(double(r.xMax) / cell_), std::floor(double(r.yMax) / cell_)};
  for (int a = 0; a < 2; ++a) {
    if (!(std::fabs(lo[a]) <= kMaxCell && std::fabs(hi[a]) <= kMaxCell)) return false;
  }
  *x0 = (long long)lo[0];
  *x1 = (long long)hi[0];
  *y0 = (long long)lo[1];
  *y1 = (long long)hi[1];
  return true;
}

int BoxGrid::Bucket(long long cx, long long cy) const {
  const unsigned long long h = (unsigned long long)cx * 0x9E3779B97F4A7C15ull ^ (unsigned long long)cy * 0xC2B2AE3D27D4EB4Full;
  return int((h ^ (h >> 29)) & (unsigned long long)mask_);
}

bool BoxGrid::FileEntry(const FPRect& r, int owner, int bucket) {
  Owner& o = owners_.Data()[owner];
  if (!entries_.Push(Entry{r, owner, o.stamp, bucket, heads_.Data()[bucket]})) return false;
  heads_.Data()[bucket] = entries_.Count() - 1;
  ++o.live;
  ++liveEntries_;
  return true;
}

// Every bucket of a cell that one of the rectangles covers, with the
// rectangle, sorted by bucket; rectangles that cover more than maxCells
// cells, or lie too far out, go to `wide` instead.
bool BoxGrid::Uses(const FPRect* rects, int n, double maxCells, ScratchArray<BucketUse>& uses,
                   ScratchArray<int>& wide) const {
  if (!uses.Init(4 * n) || !wide.Init(16)) return false;
  for (int m = 0; m < n; ++m) {
    long long x0, x1, y0, y1;
    if (!Span(rects[m], &x0, &x1, &y0, &y1) || double(x1 - x0 + 1) * double(y1 - y0 + 1) > maxCells) {
      if (!wide.Push(m)) return false;
      continue;
    }
    for (long long cy = y0; cy <= y1; ++cy) {
      for (long long cx = x0; cx <= x1; ++cx) {
        if (!uses.Push(BucketUse{Bucket(cx, cy), m})) return false;
      }
    }
  }
  std::sort(uses.Data(), uses.Data() + uses.Count(), [](const BucketUse& p, const BucketUse& q) {
    return p.bucket != q.bucket ? p.bucket < q.bucket : p.rect < q.rect;
  });
  return true;
}

bool BoxGrid::File(int owner, const FPRect* rects, int n) {
  ScratchArray<BucketUse> uses;
  ScratchArray<int> wide;
  if (!Uses(rects, n, double(kMaxSpan * kMaxSpan), uses, wide)) return false;
  for (int m = 0; m < wide.Count(); ++m) {
    if (!FileEntry(rects[wide.Data()[m]], owner, mask_ + 1)) return false;
  }
  // One entry per bucket: the bounds of the owner's rectangles there.
  const BucketUse* u = uses.Data();
  for (int k = 0; k < uses.Count();) {
    FPRect r = rects[u[k].rect];
    int end = k + 1;
    for (; end < uses.Count() && u[end].bucket == u[k].bucket; ++end) r.Union(rects[u[end].rect]);
    if (!FileEntry(r, owner, u[k].bucket)) return false;
    k = end;
  }
  return true;
}

void BoxGrid::Forget(int owner) {
  Owner& o = owners_.Data()[owner];
  ++o.stamp;
  liveEntries_ -= o.live;
  o.live = 0;
  if (entries_.Count() - liveEntries_ > liveEntries_ / 2 + 1024) DropStale();
}

// Keeps the live entries, in their order, and hangs them in their chains again.
void BoxGrid::DropStale() {
  Entry* e = entries_.Data();
  const Owner* o = owners_.Data();
  int* head = heads_.Data();
  for (int b = 0; b <= mask_ + 1; ++b) head[b] = -1;
  int kept = 0;
  for (int k = 0; k < entries_.Count(); ++k) {
    if (e[k].stamp != o[e[k].owner].stamp) continue;
    e[kept] = e[k];
    e[kept].next = head[e[kept].bucket];
    head[e[kept].bucket] = kept;
    ++kept;
  }
  entries_.Truncate(kept);
}

bool BoxGrid::CollectChain(int bucket, const FPRect* rects, const int* which, int n, int first,
                           ScratchArray<int>& out) {
  // The bounds of the rectangles first: most entries lie outside them.
  FPRect all = rects[which ? which[0] : 0];
  for (int m = 1; m < n; ++m) all.Union(rects[which ? which[m] : m]);
  const Entry* e = entries_.Data();
  Owner* o = owners_.Data();
  for (int k = heads_.Data()[bucket]; k >= 0; k = e[k].next) {
    if (e[k].owner < first || !Meet(e[k].r, all)) continue;
    Owner& owner = o[e[k].owner];
    if (owner.seen == query_ || e[k].stamp != owner.stamp) continue;
    for (int m = 0; m < n; ++m) {
      if (!Meet(e[k].r, rects[which ? which[m] : m])) continue;
      owner.seen = query_;
      if (!out.Push(e[k].owner)) return false;
      break;
    }
  }
  return true;
}

bool BoxGrid::Collect(const FPRect* rects, int n, int first, ScratchArray<int>& out) {
  if (n == 0) return true;
  ++query_;
  // A rectangle that covers more cells than there are buckets is tested
  // against every bucket.
  ScratchArray<BucketUse> uses;
  ScratchArray<int> wide;
  if (!Uses(rects, n, double(mask_ + 1), uses, wide)) return false;
  if (!CollectChain(mask_ + 1, rects, nullptr, n, first, out)) return false;
  if (wide.Count() > 0) {
    for (int b = 0; b <= mask_; ++b) {
      if (!CollectChain(b, rects, wide.Data(), wide.Count(), first, out)) return false;
    }
  }
  // Each bucket's chain is walked once, against the rectangles that cover it.
  const BucketUse* u = uses.Data();
  const int count = uses.Count();
  ScratchArray<int> group;
  if (!group.Init(16)) return false;
  for (int k = 0; k < count;) {
    group.Truncate(0);
    int end = k;
    for (; end < count && u[end].bucket == u[k].bucket; ++end) {
      if (end > k && u[end].rect == u[end - 1].rect) continue;
      if (!group.Push(u[end].rect)) return false;
    }
    if (!CollectChain(u[k].bucket, rects, group.Data(), group.Count(), first, out)) return false;
    k = end;
  }
  return true;
}
