// ResolveSiblingOverlaps: every pair of curves of a flat chain merged where
// they cross, in the order of a double loop over the chain. Most pairs do
// nothing: once both curves are clean, a pair can only cross or trace the
// same outline when a segment box of one meets a segment box of the other.
// So the clean curves' segment boxes are filed in a grid, and each curve is
// paired only with the later curves the grid finds near it and with the
// curves that must be visited whatever they are near (dirty ones, whose first
// pairing cleans them, and ones with boxes that are not finite). The pairs
// that are passed over would have done nothing, so the result is the one of
// visiting every pair. Each curve's segment boxes for FindCrossings are noted
// too, until it changes, so that a long curve that meets many small ones is
// not walked again for each of them.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "curves/box_grid.h"
#include "curves/cleanup.h"
#include "curves/crossings.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/growable_array.h"
#include "curves/loops.h"
#include "curves/segment.h"
#include "geometry/rect.h"

namespace {

// Largest distance between corresponding control points of two curves that
// still trace the same outline: one step of the hundredths grid that offsets
// are rounded to.
constexpr float kCoincidence = 0.01f;

// How often one node is merged again after its merges found crossings.
// Nudged joints can touch again; without a bound two curves could be merged
// back and forth for ever.
constexpr int kMaxMergeRounds = 8;

// A hull is widened by this much plus this share of its larger side: more
// than kCoincidence, and more than the widening of the segment boxes that
// FindCrossings pairs (a thousandth plus half a thousandth of the segment's
// larger side, for each of the two segments).
constexpr float kReachMargin = 0.02f;
constexpr float kReachShare = 0.001f;

// A segment's box in the grid is its control hull widened by this much, this
// share of its larger side and this share of its largest coordinate: more
// than FindCrossings widens it, so two segments whose grid boxes are apart
// are never paired there, and more than kCoincidence plus the rounding of a
// distance, so the starts of two segments within kCoincidence of each other
// lie in meeting grid boxes.
constexpr float kNearMargin = 0.05f;
constexpr float kNearShare = 0.001f;
constexpr float kNearRounding = 1e-5f;

// A node of the chain, its curve's widened hull, whether the curve may have
// changed since it was last cleaned, whether it has a segment box that is not
// finite, how often it changed, and its segment boxes once noted (null until
// then, and again whenever the curve changes).
struct Sibling {
  CCurveGroup* node;
  FPRect reach;
  bool dirty;
  bool wild;
  int version;
  SegmentBoxes* boxes;
};

// One bit per sibling: set for those that every earlier curve is paired with.
struct Marks {
  ScratchArray<std::uint64_t> words;

  bool Cover(int count) {
    while (words.Count() * 64 < count) {
      if (!words.Push(0)) return false;
    }
    return true;
  }
  void Set(int k, bool on) {
    const std::uint64_t bit = std::uint64_t(1) << (k % 64);
    std::uint64_t& w = words.Data()[k / 64];
    w = on ? w | bit : w & ~bit;
  }
  // The first set bit from `from` on, below `count`; -1 when none.
  int Next(int from, int count) const {
    const std::uint64_t* w = words.Data();
    for (int k = from / 64; k * 64 < count; ++k) {
      const std::uint64_t bits = k == from / 64 ? w[k] & (~std::uint64_t(0) << (from % 64)) : w[k];
      if (!bits) continue;
      const int found = k * 64 + std::countr_zero(bits);
      return found < count ? found : -1;
    }
    return -1;
  }
};

// The state of one run: the siblings, the grid of the clean ones' boxes, the
// marks, and the partners found for the current first curve of the pairs.
struct Siblings {
  ScratchArray<Sibling> list;
  BoxGrid grid;
  Marks marks;
  CCurveGroup* tail = nullptr;
  ScratchArray<FPRect> near;   // grid boxes of one curve
  ScratchArray<int> partners;  // ascending
  int partnersOf = -1;         // the sibling they were found for, -1 none
  int partnersVersion = 0;     // its version then
  bool pairWithAll = false;    // it has a box that is not finite
  int at = 0;                  // first partner not passed yet
};

void ForgetBoxes(Sibling& s) {
  DestroySegmentBoxes(s.boxes);
  s.boxes = nullptr;
}

// Notes the boxes of a clean curve unless they are noted already.
void NoteBoxes(Sibling& s, bool* ok) {
  if (!s.boxes) s.boxes = NoteSegmentBoxes(s.node->curve, ok);
}

bool HasSegments(const CCurveGroup* node) { return node->curve && node->curve->firstSeg; }

FPRect Reach(const CCurve* c) {
  FPRect r = c->GetHullBounds();
  r.Inset(-(kReachMargin + kReachShare * std::max(r.GetWidth(), r.GetHeight())));
  return r;
}

// False only when the rectangles are apart; NaN sides count as meeting.
bool Meet(const FPRect& a, const FPRect& b) {
  return !(a.xMin > b.xMax || b.xMin > a.xMax || a.yMin > b.yMax || b.yMin > a.yMax);
}

bool IsFinite(const FPRect& r) {
  return std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin) && std::isfinite(r.yMax);
}

// The segment's box in the grid; false when it is not finite.
bool NearBox(const CCurveSeg* seg, FPRect* r) {
  seg->GetHullBounds(*r);
  const float size = std::max(r->GetWidth(), r->GetHeight());
  const float far = std::max(std::max(std::fabs(r->xMin), std::fabs(r->xMax)), std::max(std::fabs(r->yMin), std::fabs(r->yMax)));
  r->Inset(-(kNearMargin + kNearShare * size + kNearRounding * far));
  return IsFinite(*r);
}

// A cell as large as the mean larger side of the chain's grid boxes.
float CellSide(const CCurveGroup* chain, int* boxes) {
  double sum = 0;
  *boxes = 0;
  for (const CCurveGroup* n = chain; n; n = n->next) {
    for (const CCurveSeg* seg = n->curve ? n->curve->firstSeg : nullptr; seg; seg = seg->next) {
      FPRect r;
      if (!NearBox(seg, &r)) continue;
      sum += std::max(r.GetWidth(), r.GetHeight());
      ++*boxes;
    }
  }
  return *boxes > 0 && sum > 0 ? float(sum / *boxes) : 1.0f;
}

// The sibling's curve changed: its filed boxes and noted boxes go stale.
void Changed(Siblings& st, int k) {
  Sibling& s = st.list.Data()[k];
  ForgetBoxes(s);
  ++s.version;
  st.grid.Forget(k);
}

// Files the boxes of a clean curve in the grid and marks it when it has to
// be paired with every earlier curve.
bool File(Siblings& st, int k) {
  Sibling& s = st.list.Data()[k];
  s.wild = false;
  st.near.Truncate(0);
  for (const CCurveSeg* seg = HasSegments(s.node) ? s.node->curve->firstSeg : nullptr; seg; seg = seg->next) {
    FPRect r;
    if (!NearBox(seg, &r)) {
      s.wild = true;
      break;
    }
    if (!st.near.Push(r)) return false;
  }
  if (!s.wild && !st.grid.File(k, st.near.Data(), st.near.Count())) return false;
  st.marks.Set(k, s.dirty || s.wild);
  return true;
}

// Empties the curve; CleanupTree then removes its node.
void DropSegments(CCurve* c) {
  DestroySegmentChain(c->firstSeg);
  c->firstSeg = nullptr;
}

// The two cleanups that MergeCurves starts with, done only for a curve that
// may have changed: cleaning a clean curve again changes nothing. A later
// curve of a pair is filed again; the first one is not, since it is never
// the later curve of a pair again.
void Settle(Siblings& st, int k, bool later, bool* ok) {
  Sibling& s = st.list.Data()[k];
  if (!s.dirty) return;
  Changed(st, k);
  for (int pass = 0; pass < 2; ++pass) {
    if (Cleanup(s.node->curve) < 0) *ok = false;
  }
  s.dirty = false;
  if (HasSegments(s.node)) s.reach = Reach(s.node->curve);
  if (later && !File(st, k)) *ok = false;
}

// Appends the chain's nodes to the list and moves the tail to the last of
// them; clean ones are filed at once.
bool AddSiblings(Siblings& st, CCurveGroup* chain, bool dirty) {
  for (CCurveGroup* n = chain; n; n = n->next) {
    const FPRect reach = HasSegments(n) ? Reach(n->curve) : FPRect();
    if (!st.list.Push(Sibling{n, reach, dirty, false, 0, nullptr})) return false;
    const int k = st.list.Count() - 1;
    if (!st.grid.CoverOwners(k + 1) || !st.marks.Cover(k + 1)) return false;
    st.marks.Set(k, dirty);
    if (!dirty && !File(st, k)) return false;
    st.tail = n;
  }
  return true;
}

// One pair as MergeCurves sees it; returns whether they crossed. A pair can
// trace the same outline, or cross once both are clean, only when their
// widened hulls meet; other pairs are only cleaned.
int MergePair(Siblings& st, int i, int j, bool* ok) {
  Sibling* s = st.list.Data();
  if (!HasSegments(s[i].node) || !HasSegments(s[j].node)) return 0;
  CCurve* g = s[i].node->curve;
  CCurve* h = s[j].node->curve;
  // Curves whose noted segment counts differ cannot trace the same outline.
  const bool countsDiffer =
      s[i].boxes && s[j].boxes && NotedSegmentCount(*s[i].boxes) != NotedSegmentCount(*s[j].boxes);
  if (!countsDiffer && Meet(s[i].reach, s[j].reach) && TraceSameOutline(g, h, kCoincidence)) {
    Changed(st, j);
    st.marks.Set(j, false);  // an empty curve stays empty and is paired with none
    DropSegments(h);
    return 0;
  }
  Settle(st, i, false, ok);
  Settle(st, j, true, ok);
  if (!*ok || !Meet(s[i].reach, s[j].reach)) return 0;
  NoteBoxes(s[i], ok);
  NoteBoxes(s[j], ok);
  if (!*ok) return 0;
  int crossed = 0;
  CCurveGroup* loops = MergeCleanCurves(g, h, s[i].boxes, s[j].boxes, &crossed, ok);
  if (crossed) {
    for (int k : {i, j}) {
      Changed(st, k);
      s[k].dirty = true;
      st.marks.Set(k, true);
      if (HasSegments(s[k].node)) s[k].reach = Reach(s[k].node->curve);
    }
  }
  if (loops) {
    st.tail->AppendSiblings(loops);
    if (!AddSiblings(st, loops, false)) *ok = false;
  }
  return crossed;
}

// The later siblings, from `from` on, whose filed boxes meet a grid box of
// the clean curve i, ascending.
bool FindPartners(Siblings& st, int i, int from) {
  const Sibling& s = st.list.Data()[i];
  st.partners.Truncate(0);
  st.partnersOf = i;
  st.partnersVersion = s.version;
  st.pairWithAll = false;
  st.at = 0;
  st.near.Truncate(0);
  for (const CCurveSeg* seg = s.node->curve->firstSeg; seg; seg = seg->next) {
    FPRect r;
    if (!NearBox(seg, &r)) {
      st.pairWithAll = true;
      return true;
    }
    if (!st.near.Push(r)) return false;
  }
  if (!st.grid.Collect(st.near.Data(), st.near.Count(), from, st.partners)) return false;
  std::sort(st.partners.Data(), st.partners.Data() + st.partners.Count());
  return true;
}

// The next sibling from `from` on that curve i has to be paired with: every
// one with segments while i is dirty or has a box that is not finite, else
// the marked ones and the partners the grid found. -1 when none is left.
int NextPair(Siblings& st, int i, int from, bool* ok) {
  Sibling* s = st.list.Data();
  if (!HasSegments(s[i].node)) return -1;
  if (!s[i].dirty && (st.partnersOf != i || st.partnersVersion != s[i].version) && !FindPartners(st, i, from)) {
    *ok = false;
    return -1;
  }
  const bool all = s[i].dirty || st.pairWithAll;
  const int count = st.list.Count();
  const int* partner = st.partners.Data();
  for (int j = from; j < count; ++j) {
    if (!all) {
      while (st.at < st.partners.Count() && partner[st.at] < j) ++st.at;
      const int marked = st.marks.Next(j, count);
      const int found = st.at < st.partners.Count() ? partner[st.at] : -1;
      j = marked < 0 ? found : found < 0 ? marked : std::min(marked, found);
      if (j < 0) return -1;
    }
    if (HasSegments(s[j].node)) return j;
    st.marks.Set(j, false);  // an empty curve stays empty and is paired with none
  }
  return -1;
}

}  // namespace

CCurveGroup* ResolveSiblingOverlaps(CCurveGroup* chain, bool* ok) {
  if (!chain) return nullptr;
  chain->Flatten();
  Siblings st;
  int boxes = 0;
  const float cell = CellSide(chain, &boxes);
  const int nodes = chain->CountNodes();
  if (!st.list.Init(nodes) || !st.grid.Init(cell, boxes) || !st.marks.words.Init(nodes / 64 + 1) ||
      !st.partners.Init(64) || !st.near.Init(256) || !AddSiblings(st, chain, true)) {
    *ok = false;
    for (int i = 0; i < st.list.Count(); ++i) ForgetBoxes(st.list.Data()[i]);
    return CleanupTree(chain, ok);
  }
  int rounds = 0;
  for (int i = 0; i < st.list.Count() && *ok;) {
    int anyCrossed = 0;
    st.partnersOf = -1;
    for (int j = NextPair(st, i, i + 1, ok); j >= 0 && *ok; j = NextPair(st, i, j + 1, ok)) {
      anyCrossed |= MergePair(st, i, j, ok);
    }
    if (anyCrossed && ++rounds < kMaxMergeRounds) continue;
    st.grid.Forget(i);  // never a later curve of a pair again
    ++i;
    rounds = 0;
  }
  for (int i = 0; i < st.list.Count(); ++i) ForgetBoxes(st.list.Data()[i]);
  return CleanupTree(chain, ok);
}
