// MergeSiblingPairs: every pair of curves of a flat chain merged where they
// cross. Only pairs whose hulls come near each other can cross or trace
// the same outline, so each curve's hull is kept with it and the other pairs
// are passed over without touching their segments: the work grows with the
// pairs that meet, not with the square of the curves. Each curve's segment
// boxes are noted too, until it changes, so that a long curve that meets
// many small ones is not walked again for each of them.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "curves/box_index.h"
#include "curves/cleanup.h"
#include "curves/crossings.h"
#include "curves/curve.h"
#include "curves/curve_ends.h"
#include "curves/curve_group.h"
#include "curves/growable_array.h"
#include "curves/loops.h"
#include "curves/segment_prefetch.h"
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
// list and the roster of its segments when a merge made them (until the
// curve is settled). What most pairs ask of the curve is kept here too, so
// that a pair that ends early does not reach for the node, the curve or
// the notes.
struct Sibling {
  CCurveGroup* node;
  FPRect reach;
  bool dirty;
  SegmentBoxes* boxes;
  ListEnds ends;
  SegmentRoster* roster;
  bool touched;  // changed or new since the reach index was built
  bool filled;   // the curve has segments
  int noted;     // NotedSegmentCount of the boxes, -1 without boxes
  FPRect span;   // NotedSpan of the boxes
  unsigned changes;  // how often a pair changed the curve
  // The last pair with an earlier sibling after which both were clean: that
  // sibling and the changes of both then (quietWith -1 before any).
  int quietWith;
  unsigned quietChanges[2];
};

bool HasSegments(const CCurveGroup* node) { return node->curve && node->curve->firstSeg; }

void SetBoxes(Sibling& s, SegmentBoxes* boxes) {
  s.boxes = boxes;
  s.noted = boxes ? NotedSegmentCount(*boxes) : -1;
  if (boxes) s.span = NotedSpan(*boxes);
}

void ForgetBoxes(Sibling& s) {
  DestroySegmentBoxes(s.boxes);
  SetBoxes(s, nullptr);
}

void ForgetRoster(Sibling& s) {
  delete s.roster;
  s.roster = nullptr;
}

// Notes the boxes of a clean curve unless they are noted already.
void NoteBoxes(Sibling& s, bool* ok) {
  if (!s.boxes) SetBoxes(s, NoteSegmentBoxes(s.node->curve, ok));
}

// A curve's hull widened into its reach.
FPRect Widened(FPRect hull) {
  hull.Inset(-(kReachMargin + kReachShare * std::max(hull.GetWidth(), hull.GetHeight())));
  return hull;
}

FPRect Reach(const CCurve* c) { return Widened(c->GetHullBounds()); }

Sibling NewSibling(CCurveGroup* n, bool dirty) {
  const bool filled = HasSegments(n);
  return Sibling{n, filled ? Reach(n->curve) : FPRect(), dirty, nullptr, ListEnds(), nullptr, false, filled, -1,
                 FPRect(), 0, -1, {0, 0}};
}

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

// A curve that a merge changed is settled only when a later pair reaches
// it, long after its segments left the cache. As the first cleanup walk
// leaves each segment, this asks for the one kAhead places further on in
// the roster (the list as the merge left it), so that the walk finds it in
// the cache; it hands every segment on to `inner`. Once a walk has removed
// segments the roster can lag behind the list, so an address fetched may
// be one the walk has freed: that costs one idle fetch, nothing more.
class RosterLookahead final : public CleanupWatcher {
 public:
  RosterLookahead(const SegmentRoster& roster, CleanupWatcher* inner) : roster_(roster), inner_(inner) {}

  void Restart() override {
    left_ = 0;
    if (++walks_ == 1) {
      for (int k = 0; k < kAhead; ++k) Fetch(k);
    }
    if (inner_) inner_->Restart();
  }

  void Leave(CCurveSeg* s) override {
    if (walks_ == 1) Fetch(left_ + kAhead);
    ++left_;
    if (inner_) inner_->Leave(s);
  }

 private:
  // Far enough ahead for a fetch from memory to arrive while the walk
  // cleans the segments before it.
  static constexpr int kAhead = 8;

  void Fetch(int k) const {
    if (k < roster_.segments.Count()) PrefetchSegment(roster_.segments.Data()[k]);
  }

  const SegmentRoster& roster_;
  CleanupWatcher* inner_;
  int left_ = 0;
  int walks_ = 0;
};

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
  std::optional<RosterLookahead> lookahead;
  if (s.roster) {
    lookahead.emplace(*s.roster, watcher);
    watcher = &*lookahead;
  }
  // A cleanup that ends on a pass that changed nothing has reached the
  // state every later cleanup keeps: the second would change nothing.
  int r = 0;
  for (int k = 0; k < 2; ++k) {
    r = Cleanup(c, &s.ends, watcher);
    if (r < 0) *ok = false;
    if (r == 0) break;
  }
  s.dirty = false;
  lookahead.reset();
  ForgetRoster(s);
  const int count = s.ends.last ? s.ends.count : -1;
  s.ends = ListEnds();
  if (notes && notes->Failed()) *ok = false;
  s.filled = HasSegments(s.node);
  if (!s.filled) return;
  // A settled curve is noted at once: the same walk gives its reach.
  SetBoxes(s, notes && r == 0 ? notes->Take(ok) : NoteSegmentBoxes(c, ok, count));
  s.reach = s.boxes ? Widened(NotedHull(*s.boxes)) : Reach(c);
}

// Appends the chain's nodes to the list and moves *tail to the last of them.
bool AddSiblings(ScratchArray<Sibling>& list, CCurveGroup* chain, bool dirty, CCurveGroup** tail) {
  for (CCurveGroup* n = chain; n; n = n->next) {
    if (!list.Push(NewSibling(n, dirty))) return false;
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
  if (!s[i].filled || !s[j].filled) return 0;
  CCurve* g = s[i].node->curve;
  CCurve* h = s[j].node->curve;
  // Curves whose noted segment counts differ cannot trace the same outline.
  const bool countsDiffer = s[i].noted >= 0 && s[j].noted >= 0 && s[i].noted != s[j].noted;
  if (!countsDiffer && Meet(s[i].reach, s[j].reach) && TraceSameOutline(g, h, kCoincidence)) {
    ForgetBoxes(s[j]);
    ForgetRoster(s[j]);
    s[j].ends = ListEnds();
    ++s[j].changes;
    DropSegments(h);
    s[j].filled = false;
    return 0;
  }
  Settle(s[i], ok);
  Settle(s[j], ok);
  if (!*ok || !Meet(s[i].reach, s[j].reach)) return 0;
  NoteBoxes(s[i], ok);
  NoteBoxes(s[j], ok);
  if (!*ok) return 0;
  // No box of one curve comes near the other's boxes: they do not cross.
  if (s[i].boxes && s[j].boxes && !Meet(s[i].span, s[j].span)) return 0;
  int crossed = 0;
  ListEnds ends[2];
  SegmentRoster* rosters[2];
  CCurveGroup* loops = MergeCleanCurves(g, h, s[i].boxes, s[j].boxes, &crossed, ok, ends, rosters);
  if (crossed) {
    for (int k = 0; k < 2; ++k) {
      Sibling& m = s[k == 0 ? i : j];
      ForgetBoxes(m);
      m.dirty = true;
      m.reach = Everywhere();
      m.ends = ends[k];
      ++m.changes;
      ForgetRoster(m);
      m.roster = rosters[k];
      m.filled = HasSegments(m.node);
    }
  }
  if (loops) {
    (*tail)->AppendSiblings(loops);
    if (!AddSiblings(list, loops, false, tail)) *ok = false;
  }
  return crossed;
}

// A pair's outcome depends on nothing but the two curves: a pair after
// which both were clean, visited again while neither has changed since,
// would do nothing. Rounds of merges visit a sibling's pairs again after
// each of its merges; those visited after its last merge are such pairs.
bool StillQuiet(const Sibling* s, int i, int j) {
  return s[j].quietWith == i && !s[i].dirty && !s[j].dirty && s[j].quietChanges[0] == s[i].changes &&
         s[j].quietChanges[1] == s[j].changes;
}

void NoteQuiet(Sibling* s, int i, int j) {
  if (s[i].dirty || s[j].dirty) return;
  s[j].quietWith = i;
  s[j].quietChanges[0] = s[i].changes;
  s[j].quietChanges[1] = s[j].changes;
}

// What a search for candidates looks at of a sibling.
struct Searched {
  bool dirty;
  FPRect reach;
};

Searched SearchedAs(const Sibling& s) { return Searched{s.dirty, s.reach}; }

// Bitwise, so that a NaN side that stays NaN is unchanged.
bool SearchedAlike(const Searched& a, const Sibling& s) {
  return a.dirty == s.dirty && std::memcmp(&a.reach, &s.reach, sizeof(FPRect)) == 0;
}

// The siblings that a pair with a clean sibling can do anything with: the
// dirty ones and those whose reach meets its reach. They are found without
// visiting the others: an index holds the reaches as they were when it was
// built (a dirty sibling's as everywhere), and the siblings touched since
// (changed, or new) are listed and looked through at every search. A search
// looks through every touched sibling and a build at every sibling, so the
// index is built again after about twice the square root of the siblings
// have been touched. The siblings found are marked in a bitmap, which gives
// them in ascending order without sorting them.
class MergeCandidates {
 public:
  explicit MergeCandidates(int dirty) : dirty_(dirty) {}

  // Whether searching pays: while most siblings are dirty, most pairs must
  // be visited anyway.
  bool Pay(const ScratchArray<Sibling>& list) const { return 2 * dirty_ <= list.Count(); }

  // Notes what a pair did to sibling k, which was `before`.
  bool Note(ScratchArray<Sibling>& list, int k, const Searched& before) {
    const Sibling& s = list.Data()[k];
    if (SearchedAlike(before, s)) return true;
    dirty_ += int(s.dirty) - int(before.dirty);
    return Touch(list, k);
  }

  // Notes a sibling that a pair added.
  bool NoteNew(ScratchArray<Sibling>& list, int k) {
    dirty_ += int(list.Data()[k].dirty);
    return Touch(list, k);
  }

  // Marks the siblings from `from` on that may meet the reach r, in place
  // of those marked before; false when an allocation fails.
  bool Find(ScratchArray<Sibling>& list, const FPRect& r, int from) {
    if (!index_ || touched_.Count() > MostTouched(list.Count())) {
      if (!Build(list)) return false;
    }
    if (!ClearMarks(list.Count())) return false;
    found_.Truncate(0);
    index_->Query(r, &found_);
    const Sibling* s = list.Data();
    for (int k = 0; k < found_.Count(); ++k) {
      const int m = found_.Data()[k];
      if (m >= from && !s[m].touched && (s[m].dirty || Meet(r, s[m].reach))) Mark(m);
    }
    for (int k = 0; k < touched_.Count(); ++k) {
      const int m = touched_.Data()[k];
      if (m >= from && (s[m].dirty || Meet(r, s[m].reach))) Mark(m);
    }
    return true;
  }

  // The first sibling from j on that the last Find marked; -1 when none is.
  int Next(int j) const {
    const uint64_t* word = marks_.Data();
    const int words = marks_.Count();
    int w = j >> 6;
    if (w >= words) return -1;
    uint64_t bits = word[w] & (~uint64_t(0) << (j & 63));
    while (!bits) {
      if (++w == words) return -1;
      bits = word[w];
    }
    return (w << 6) + std::countr_zero(bits);
  }

 private:
  static int MostTouched(int siblings) { return std::max(64, int(2.0 * std::sqrt(double(siblings)))); }

  // Clears the marks, with a word of marks for every 64 of the siblings;
  // false when the bitmap cannot grow to them.
  bool ClearMarks(int siblings) {
    for (int w = markedFrom_; w < marks_.Count(); ++w) marks_.Data()[w] = 0;
    markedFrom_ = marks_.Count();
    const int words = (siblings + 63) >> 6;
    if (!marks_.Data() && !marks_.Init(words)) return false;
    while (marks_.Count() < words) {
      if (!marks_.Push(0)) return false;
    }
    return true;
  }

  // Marks a sibling. A Find marks only siblings from its `from` on, so the
  // marks are cleared from the first marked word on.
  void Mark(int m) {
    markedFrom_ = std::min(markedFrom_, m >> 6);
    marks_.Data()[m >> 6] |= uint64_t(1) << (m & 63);
  }

  bool Touch(ScratchArray<Sibling>& list, int k) {
    Sibling& s = list.Data()[k];
    if (s.touched) return true;
    s.touched = true;
    if (!touched_.Data() && !touched_.Init(MostTouched(list.Count()) + 1)) return false;
    return touched_.Push(k);
  }

  bool Build(ScratchArray<Sibling>& list) {
    const int n = list.Count();
    Sibling* s = list.Data();
    ScratchArray<FPRect> reaches;
    if (!reaches.Init(n)) return false;
    for (int k = 0; k < n; ++k) {
      reaches.Push(s[k].dirty ? Everywhere() : s[k].reach);
      s[k].touched = false;
    }
    touched_.Truncate(0);
    index_.reset();
    found_.a.Release();
    index_.emplace();
    if (!index_->Build(reaches.Data(), n) || !found_.Init(n)) {
      index_.reset();
      return false;
    }
    return true;
  }

  int dirty_;
  std::optional<BoxIndex> index_;
  ScratchArray<int> found_;
  ScratchArray<int> touched_;
  ScratchArray<uint64_t> marks_;  // bit m of word m / 64: sibling m is marked
  int markedFrom_ = 0;            // words of marks_ before this one are 0
};

// The pairs of sibling i with every later sibling, in order. While i is
// clean, only the candidates are visited: every other pair would return at
// once, changing nothing. The candidates are found again whenever i changes.
int MergeWithLater(ScratchArray<Sibling>& list, int i, MergeCandidates& candidates, CCurveGroup** tail,
                   bool* ok) {
  int anyCrossed = 0;
  bool found = false;  // whether the marked candidates are i's as it is
  for (int j = i + 1; j < list.Count() && *ok; ++j) {
    const Sibling& si = list.Data()[i];
    if (!si.filled) break;
    if (!si.dirty && candidates.Pay(list)) {
      if (!found) {
        if (!candidates.Find(list, si.reach, j)) {
          *ok = false;
          break;
        }
        found = true;
      }
      j = candidates.Next(j);
      if (j < 0) break;
    }
    if (StillQuiet(list.Data(), i, j)) continue;
    const Searched before[2] = {SearchedAs(si), SearchedAs(list.Data()[j])};
    const int count = list.Count();
    const int crossed = MergePair(list, i, j, tail, ok);
    if (!crossed) NoteQuiet(list.Data(), i, j);
    anyCrossed |= crossed;
    bool noted = candidates.Note(list, i, before[0]) && candidates.Note(list, j, before[1]);
    for (int k = count; k < list.Count() && noted; ++k) noted = candidates.NoteNew(list, k);
    if (!noted) *ok = false;
    if (!SearchedAlike(before[0], list.Data()[i])) found = false;
  }
  return anyCrossed;
}

}  // namespace

CCurveGroup* MergeSiblingPairs(CCurveGroup* chain, bool* ok) {
  if (!chain) return nullptr;
  chain->Flatten();
  ScratchArray<Sibling> list;
  CCurveGroup* tail = nullptr;
  if (!list.Init(chain->CountNodes()) || !AddSiblings(list, chain, true, &tail)) {
    *ok = false;
    return CleanupTree(chain, ok);
  }
  MergeCandidates candidates(list.Count());
  int rounds = 0;
  for (int i = 0; i < list.Count() && *ok;) {
    const int anyCrossed = MergeWithLater(list, i, candidates, &tail, ok);
    if (anyCrossed && ++rounds < kMaxMergeRounds) continue;
    ++i;
    rounds = 0;
  }
  for (int i = 0; i < list.Count(); ++i) {
    ForgetBoxes(list.Data()[i]);
    ForgetRoster(list.Data()[i]);
  }
  return CleanupTree(chain, ok);
}
