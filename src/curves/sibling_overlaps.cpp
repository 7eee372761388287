// ResolveSiblingOverlaps: every pair of curves of a flat chain merged where
// they cross. Only pairs whose hulls come near each other can cross or trace
// the same outline, so each curve's hull is kept with it and the other pairs
// are passed over without touching their segments: the work grows with the
// pairs that meet, not with the square of the curves. Each curve's segment
// boxes are noted too, until it changes, so that a long curve that meets
// many small ones is not walked again for each of them.
#include <algorithm>
#include <limits>
#include <optional>

#include "curves/cleanup.h"
#include "curves/crossings.h"
#include "curves/curve.h"
#include "curves/curve_ends.h"
#include "curves/curve_group.h"
#include "curves/growable_array.h"
#include "curves/loops.h"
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

// A node of the chain, its curve's widened hull, whether the curve may have
// changed since it was last cleaned, its segment boxes once noted (null
// until then, and again whenever the curve changes), and the ends of its
// list when a merge found them (until the curve is settled).
struct Sibling {
  CCurveGroup* node;
  FPRect reach;
  bool dirty;
  SegmentBoxes* boxes;
  ListEnds ends;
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

// A curve's hull widened into its reach.
FPRect Widened(FPRect hull) {
  hull.Inset(-(kReachMargin + kReachShare * std::max(hull.GetWidth(), hull.GetHeight())));
  return hull;
}

FPRect Reach(const CCurve* c) { return Widened(c->GetHullBounds()); }

// The reach of a curve that changed and is not settled yet. Curves that
// trace the same outline have hulls within twice kCoincidence of each other
// (a quadratic's control point lies 1.5 times as far out as the cubic
// controls that are compared), closer than the reach margins on both
// sides, so their reaches meet whatever this stands in for.
FPRect Everywhere() {
  const float inf = std::numeric_limits<float>::infinity();
  FPRect r;
  r.xMin = r.yMin = -inf;
  r.xMax = r.yMax = inf;
  return r;
}

// False only when the rectangles are apart; NaN sides count as meeting.
bool Meet(const FPRect& a, const FPRect& b) {
  return !(a.xMin > b.xMax || b.xMin > a.xMax || a.yMin > b.yMax || b.yMin > a.yMax);
}

// Empties the curve; CleanupTree then removes its node.
void DropSegments(CCurve* c) {
  DestroySegmentChain(c->firstSeg);
  c->firstSeg = nullptr;
}

// The two cleanups that MergeCurves starts with, done only for a curve that
// may have changed: cleaning a clean curve again changes nothing.
void Settle(Sibling& s, bool* ok) {
  if (!s.dirty) return;
  ForgetBoxes(s);
  CCurve* c = s.node->curve;
  // A curve whose size a merge told is noted as the cleanup walks it.
  std::optional<SegmentBoxNotes> notes;
  if (s.ends.last) notes.emplace(c, s.ends.count);
  CleanupWatcher* watcher = notes ? &*notes : nullptr;
  // A cleanup that ends on a pass that changed nothing has reached the
  // state every later cleanup keeps: the second would change nothing.
  int r = 0;
  for (int k = 0; k < 2; ++k) {
    r = Cleanup(c, &s.ends, watcher);
    if (r < 0) *ok = false;
    if (r == 0) break;
  }
  s.dirty = false;
  const int count = s.ends.last ? s.ends.count : -1;
  s.ends = ListEnds();
  if (notes && notes->Failed()) *ok = false;
  if (!HasSegments(s.node)) return;
  // A settled curve is noted at once: the same walk gives its reach.
  s.boxes = notes && r == 0 ? notes->Take(ok) : NoteSegmentBoxes(c, ok, count);
  s.reach = s.boxes ? Widened(NotedHull(*s.boxes)) : Reach(c);
}

// Appends the chain's nodes to the list and moves *tail to the last of them.
bool AddSiblings(ScratchArray<Sibling>& list, CCurveGroup* chain, bool dirty, CCurveGroup** tail) {
  for (CCurveGroup* n = chain; n; n = n->next) {
    const FPRect reach = HasSegments(n) ? Reach(n->curve) : FPRect();
    if (!list.Push(Sibling{n, reach, dirty, nullptr, ListEnds()})) return false;
    *tail = n;
  }
  return true;
}

// One pair as MergeCurves sees it; returns whether they crossed. A pair can
// trace the same outline, or cross once both are clean, only when their
// widened hulls meet; other pairs are only cleaned.
int MergePair(ScratchArray<Sibling>& list, int i, int j, CCurveGroup** tail, bool* ok) {
  Sibling* s = list.Data();
  // Clean curves whose hulls stay apart neither trace the same outline nor
  // cross, and cleaning them again would change nothing.
  if (!s[i].dirty && !s[j].dirty && !Meet(s[i].reach, s[j].reach)) return 0;
  if (!HasSegments(s[i].node) || !HasSegments(s[j].node)) return 0;
  CCurve* g = s[i].node->curve;
  CCurve* h = s[j].node->curve;
  // Curves whose noted segment counts differ cannot trace the same outline.
  const bool countsDiffer =
      s[i].boxes && s[j].boxes && NotedSegmentCount(*s[i].boxes) != NotedSegmentCount(*s[j].boxes);
  if (!countsDiffer && Meet(s[i].reach, s[j].reach) && TraceSameOutline(g, h, kCoincidence)) {
    ForgetBoxes(s[j]);
    s[j].ends = ListEnds();
    DropSegments(h);
    return 0;
  }
  Settle(s[i], ok);
  Settle(s[j], ok);
  if (!*ok || !Meet(s[i].reach, s[j].reach)) return 0;
  NoteBoxes(s[i], ok);
  NoteBoxes(s[j], ok);
  if (!*ok) return 0;
  int crossed = 0;
  ListEnds ends[2];
  CCurveGroup* loops = MergeCleanCurves(g, h, s[i].boxes, s[j].boxes, &crossed, ok, ends);
  if (crossed) {
    for (int k = 0; k < 2; ++k) {
      Sibling& m = s[k == 0 ? i : j];
      ForgetBoxes(m);
      m.dirty = true;
      m.reach = Everywhere();
      m.ends = ends[k];
    }
  }
  if (loops) {
    (*tail)->AppendSiblings(loops);
    if (!AddSiblings(list, loops, false, tail)) *ok = false;
  }
  return crossed;
}

}  // namespace

CCurveGroup* ResolveSiblingOverlaps(CCurveGroup* chain, bool* ok) {
  if (!chain) return nullptr;
  chain->Flatten();
  ScratchArray<Sibling> list;
  CCurveGroup* tail = nullptr;
  if (!list.Init(chain->CountNodes()) || !AddSiblings(list, chain, true, &tail)) {
    *ok = false;
    return CleanupTree(chain, ok);
  }
  int rounds = 0;
  for (int i = 0; i < list.Count() && *ok;) {
    int anyCrossed = 0;
    for (int j = i + 1; j < list.Count() && *ok; ++j) anyCrossed |= MergePair(list, i, j, &tail, ok);
    if (anyCrossed && ++rounds < kMaxMergeRounds) continue;
    ++i;
    rounds = 0;
  }
  for (int i = 0; i < list.Count(); ++i) ForgetBoxes(list.Data()[i]);
  return CleanupTree(chain, ok);
}
