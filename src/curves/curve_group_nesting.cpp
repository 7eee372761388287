// Building the forest by containment (holes under their outlines, islands
// under their holes) and the orientation rules that depend on the nesting.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "curves/box_index.h"
#include "curves/curve_group.h"
#include "curves/growable_array.h"

namespace {

// What the containment test needs of a node's curve besides its segments,
// and where the node stands in the forest being built.
struct CurveFacts {
  CCurveGroup* node;
  FPRect hull;
  RPoint2 sample;    // FirstCurveSample, when `sampled`
  bool sampled;
  bool closed;
  RayBands* bands;   // of a closed curve, when they pay
  bool placed;       // in the forest already
  std::int64_t rank; // ascending along every sibling chain of placed nodes
};

// Whether a test between the two nodes' curves can answer "inside" either
// way: one is closed and the other's first sample is not off its hull. The
// others are rejected by ContainsCurve at its first sample.
bool MayNest(const CurveFacts& a, const CurveFacts& b) {
  return (a.closed && b.sampled && !OutsideHull(b.sample.x, b.sample.y, a.hull)) ||
         (b.closed && a.sampled && !OutsideHull(a.sample.x, a.sample.y, b.hull));
}

// A box holding every point that MayNest can find near a node's curve: its
// hull, grown by more than the tolerance and the rounding of the hull test,
// when it is closed, and its first sample. Empty when the node can nest with
// nothing; all NaN, which every query finds, when a coordinate is not finite
// (the sum of them all tells, and so do huge ones, which only costs time).
FPRect ReachOf(const CurveFacts& f) {
  const FPRect& h = f.hull;
  FPRect r;
  r.SetEmpty();
  float sum = 0;
  if (f.closed) {
    const float grow = 0.001f + 1e-5f * std::fmax(std::fmax(std::fabs(h.xMin), std::fabs(h.xMax)),
                                                  std::fmax(std::fabs(h.yMin), std::fabs(h.yMax)));
    r = FPRect(h.xMin - grow, h.yMin - grow, h.xMax + grow, h.yMax + grow);
    sum += h.xMin + h.xMax + h.yMin + h.yMax;
  }
  if (f.sampled) {
    r.Union(f.sample.x, f.sample.y);
    sum += f.sample.x + f.sample.y;
  }
  sum += r.xMin + r.xMax + r.yMin + r.yMax;
  if (!std::isfinite(sum)) r.xMin = r.xMax = r.yMin = r.yMax = NAN;
  return r;
}

// A placed node that may nest with the node being inserted.
struct Candidate {
  const CCurveGroup* parent;
  std::int64_t rank;
  CCurveGroup* node;
};

bool CandidateBefore(const Candidate& a, const Candidate& b) {
  if (a.parent != b.parent) return std::less<const CCurveGroup*>()(a.parent, b.parent);
  return a.rank < b.rank;
}

// Whether one node lies inside another: the other has a closed curve that
// contains this node's curve. A rebuild tests every new node against the
// nodes placed so far, so it first notes each curve's hull, closure, first
// sample and ray bands in a table found by node address. A test then
// rejects a curve whose first sample lies off the other's hull as
// ContainsCurve would, without touching either curve, and the curves it
// cannot reject are tested against the segments near their samples only.
//
// With the table, an insertion does not walk the chains either: an index of
// the nodes' reach boxes gives the nodes that may nest with the new one, and
// the walk of a chain visits those of them in the chain, in chain order, by
// ranks kept ascending along every chain as nodes are placed and moved. Every
// node it passes over would have been rejected, so it meets the same first
// match as the whole walk.
//
// Without a table the facts are found from the curves at each test and the
// chains are walked node by node, with the same results.
class Containment {
 public:
  Containment() = default;
  Containment(const Containment&) = delete;
  Containment& operator=(const Containment&) = delete;
  ~Containment() { Forget(); }

  // Notes the facts of every node of a flat chain, the first of it placed;
  // false (no table) when an allocation fails.
  bool Note(CCurveGroup* chain) {
    const int count = chain->CountNodes();
    if (!facts_.Init(count) || !MakeSlots(count)) return false;
    bool ok = true;
    for (CCurveGroup* n = chain; n && ok; n = n->next) {
      CurveFacts f{n, FPRect(), RPoint2(), false, false, nullptr, n == chain, 0};
      if (n->curve) {
        f.hull = n->curve->GetHullBounds();
        f.sampled = FirstCurveSample(*n->curve, &f.sample);
        f.closed = n->curve->IsClosed();
        if (f.closed) f.bands = NoteRayBands(*n->curve, f.hull, &ok);
      }
      if (!facts_.Push(f)) {
        DestroyRayBands(f.bands);
        ok = false;
      }
    }
    ScratchArray<FPRect> reach;
    ok = ok && reach.Init(count) && found_.Init(count) && candidates_.Init(count);
    for (int i = 0; ok && i < count; ++i) reach.Push(ReachOf(facts_.Data()[i]));
    if (!ok || !boxes_.Build(reach.Data(), count)) {
      Forget();
      return false;
    }
    for (int i = 0; i < count; ++i) slots_.Data()[Probe(facts_.Data()[i].node)] = i;
    return true;
  }

  // B lies inside A.
  bool IsInside(const CCurveGroup* b, const CCurveGroup* a) const {
    if (!a->curve || !b->curve) return false;
    const CurveFacts* fa = Find(a);
    if (!fa) return a->curve->IsClosed() && a->curve->ContainsCurve(b->curve) == 0;
    if (!fa->closed) return false;
    const CurveFacts* fb = Find(b);
    if (fb && (!fb->sampled || OutsideHull(fb->sample.x, fb->sample.y, fa->hull))) return false;
    return a->curve->ContainsCurve(b->curve, fa->hull, fa->bands) == 0;
  }

  // Gathers the placed nodes that may nest with p, before p is inserted.
  void Seek(const CCurveGroup* p) {
    candidates_.Truncate(0);
    const CurveFacts* fp = Find(p);
    if (!fp) return;
    found_.Truncate(0);
    boxes_.Query(ReachOf(*fp), &found_);
    for (int k = 0; k < found_.Count(); ++k) {
      const CurveFacts& f = facts_.Data()[found_.Data()[k]];
      if (f.placed && MayNest(*fp, f)) candidates_.Push(Candidate{f.node->parent, f.rank, f.node});
    }
    std::sort(candidates_.Data(), candidates_.Data() + candidates_.Count(), CandidateBefore);
  }

  // The first node of the chain that starts at `head` under `container`
  // which the walk must test: the head itself without a table, else the
  // first candidate of the chain, null when there is none.
  CCurveGroup* First(CCurveGroup* head, const CCurveGroup* container) {
    if (facts_.Count() == 0) return head;
    const Candidate* begin = candidates_.Data();
    const Candidate* end = begin + candidates_.Count();
    const Candidate* c = std::lower_bound(begin, end, Candidate{container, INT64_MIN, nullptr}, CandidateBefore);
    cursor_ = int(c - begin);
    return c != end && c->parent == container ? c->node : nullptr;
  }

  // The node after n that the walk must test.
  CCurveGroup* Next(CCurveGroup* n) {
    if (facts_.Count() == 0) return n->next;
    const Candidate* c = candidates_.Data() + ++cursor_;
    return cursor_ < candidates_.Count() && c->parent == c[-1].parent ? c->node : nullptr;
  }

  // n is placed at the head of its chain.
  void PlaceFirst(const CCurveGroup* n) {
    if (CurveFacts* f = Find(n)) {
      f->placed = true;
      f->rank = --lowestRank_;
    }
  }

  // n is placed second in its chain, after `head`.
  void PlaceSecond(const CCurveGroup* n, const CCurveGroup* head) {
    CurveFacts* f = Find(n);
    CurveFacts* h = Find(head);
    if (!f || !h) return;
    f->placed = true;
    f->rank = h->rank;
    h->rank = --lowestRank_;
  }

 private:
  // An open-addressed table of indices into facts_, at most half full, with
  // -1 in the free slots; the slot count is a power of two.
  bool MakeSlots(int count) {
    int slots = 16;
    while (slots < 2 * count) slots *= 2;
    if (!slots_.Init(slots)) return false;
    for (int k = 0; k < slots; ++k) slots_.Push(-1);
    mask_ = unsigned(slots - 1);
    return true;
  }

  // The slot that holds n, or the free slot where it would go: linear
  // probing from a multiplicative hash of the address.
  unsigned Probe(const CCurveGroup* n) const {
    const std::uint64_t key = reinterpret_cast<std::uintptr_t>(n);
    unsigned k = unsigned((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    for (int i = slots_.Data()[k]; i >= 0 && facts_.Data()[i].node != n; i = slots_.Data()[k]) k = (k + 1) & mask_;
    return k;
  }

  CurveFacts* Find(const CCurveGroup* n) const {
    if (facts_.Count() == 0) return nullptr;
    const int i = slots_.Data()[Probe(n)];
    return i >= 0 ? &facts_.Data()[i] : nullptr;
  }

  void Forget() {
    for (int k = 0; k < facts_.Count(); ++k) DestroyRayBands(facts_.Data()[k].bands);
    facts_.Truncate(0);
  }

  ScratchArray<CurveFacts> facts_;
  ScratchArray<int> slots_;
  unsigned mask_ = 0;
  BoxIndex boxes_;
  ScratchArray<int> found_;
  ScratchArray<Candidate> candidates_;  // of the node being inserted
  int cursor_ = 0;                      // the candidate the walk is at
  std::int64_t lowestRank_ = 0;
};

CCurveGroup* HeadOf(CCurveGroup* n) {
  while (n->prev) n = n->prev;
  return n;
}

// Successor of n in a pre-order walk that may skip n's children, tracking the
// depth below the starting chain; null when the walk is over.
CCurveGroup* NextTracked(CCurveGroup* n, bool enterChildren, int* depth) {
  if (enterChildren && n->firstChild) {
    ++*depth;
    return n->firstChild;
  }
  while (!n->next) {
    if (*depth == 0) return nullptr;
    n = n->parent;
    --*depth;
  }
  return n->next;
}

// p, which contains n, takes n's place in its chain under `container` (null
// at the level of the walked chain): n and every later sibling inside p move
// into p's child chain.
// Only the later siblings that the walk offers (every one without a table,
// else the candidates after n) can lie inside p. `chainHead` is the head of
// n's chain, which stays the head unless it is n itself.
void TakePlace(Containment& test, CCurveGroup* p, CCurveGroup* n, CCurveGroup* container,
               CCurveGroup* chainHead) {
  CCurveGroup* const chainParent = n->parent;
  CCurveGroup* const before = n->prev;
  CCurveGroup* stay = n->next;  // the first later sibling that has not moved into p
  CCurveGroup* later = test.Next(n);
  n->Unlink();
  p->AddChildren(n);
  while (later) {
    CCurveGroup* following = test.Next(later);
    if (test.IsInside(later, p)) {
      if (later == stay) stay = later->next;
      later->Unlink();
      later->InsertBefore(p->firstChild);
      later->parent = p;
      p->firstChild = later;
      test.PlaceFirst(later);
    }
    later = following;
  }
  if (CCurveGroup* head = before ? chainHead : stay) {
    p->InsertBefore(head);
  } else {
    p->next = p->prev = nullptr;
  }
  p->parent = chainParent;
  if (container) container->firstChild = p;
  test.PlaceFirst(p);
}

// Places p into the forest of `placed` (see InsertByContainment).
void Insert(Containment& test, CCurveGroup* placed, CCurveGroup* p) {
  test.Seek(p);
  CCurveGroup* container = nullptr;
  CCurveGroup* head = HeadOf(placed);
  CCurveGroup* n = test.First(head, nullptr);
  while (n) {
    if (test.IsInside(p, n)) {
      p->parent = n;
      if (!n->firstChild) {
        n->firstChild = p;
        p->next = p->prev = nullptr;
        test.PlaceFirst(p);
        return;
      }
      container = n;
      head = n->firstChild;
      n = test.First(head, n);
      continue;
    }
    if (test.IsInside(n, p)) {
      TakePlace(test, p, n, container, head);
      return;
    }
    n = test.Next(n);
  }
  if (!container) {
    p->InsertAfter(placed);
    test.PlaceSecond(p, placed);
    return;
  }
  p->InsertBefore(container->firstChild);
  container->firstChild = p;
  test.PlaceFirst(p);
}

// The nodes still to be placed are taken out of the chain first, so each
// insertion only meets nodes that are already placed. With `ok` the curves'
// facts are noted first (*ok false when that fails).
CCurveGroup* Rebuild(CCurveGroup* chain, bool* ok) {
  chain->Flatten();
  CCurveGroup* root = chain->Root();
  Containment test;
  if (ok && !test.Note(root)) *ok = false;
  CCurveGroup* pending = root->next;
  root->next = nullptr;
  if (pending) pending->prev = nullptr;
  while (pending) {
    CCurveGroup* n = pending;
    pending = n->next;
    if (pending) pending->prev = nullptr;
    n->next = n->prev = nullptr;
    n->parent = nullptr;
    Insert(test, root, n);
    root = root->Root();
  }
  return root;
}

}  // namespace

void CCurveGroup::InsertByContainment(CCurveGroup* p) {
  Containment plain;
  Insert(plain, this, p);
}

void CCurveGroup::Flatten() {
  CCurveGroup* tail = this;
  while (tail->next) tail = tail->next;
  for (CCurveGroup* n = HeadOf(this); n; n = n->next) {
    CCurveGroup* children = n->firstChild;
    if (!children) continue;
    n->firstChild = nullptr;
    tail->next = children;
    children->prev = tail;
    for (CCurveGroup* c = children; c; c = c->next) {
      c->parent = parent;
      tail = c;
    }
  }
}

CCurveGroup* CCurveGroup::RebuildByContainment() { return Rebuild(this, nullptr); }

CCurveGroup* CCurveGroup::RebuildByContainment(bool* ok) { return Rebuild(this, ok); }

void CCurveGroup::NormalizeOrientation() {
  int depth = 0;
  for (CCurveGroup* n = this; n;) {
    const bool closed = n->curve && n->curve->IsClosed();
    if (closed) {
      const int wanted = (depth % 2 == 0) ? 1 : -1;
      if (FloatSign(n->curve->SignedArea()) != wanted) n->curve->Reverse();
    }
    n = NextTracked(n, closed, &depth);
  }
}

CCurveGroup* CCurveGroup::RemoveMisoriented(int sign) {
  CCurveGroup* before = prev;
  CCurveGroup* firstKept = nullptr;
  int depth = 0;
  for (CCurveGroup* n = this; n;) {
    const bool closed = n->curve && n->curve->IsClosed();
    const int wanted = (depth % 2 == 0) ? sign : -sign;
    const bool keep = !closed || FloatSign(n->curve->SignedArea()) == wanted;
    const int nodeDepth = depth;
    CCurveGroup* following = NextTracked(n, closed && keep, &depth);
    if (!keep) {
      n->Unlink();
      delete n;
    } else if (nodeDepth == 0 && !firstKept) {
      firstKept = n;
    }
    n = following;
  }
  if (before) return HeadOf(before);
  return firstKept;
}
