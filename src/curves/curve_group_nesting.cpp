// Building the forest by containment (holes under their outlines, islands
// under their holes) and the orientation rules that depend on the nesting.
#include <cstdint>

#include "curves/curve_group.h"
#include "curves/growable_array.h"

namespace {

// What the containment test needs of a node's curve besides its segments.
struct CurveFacts {
  const CCurveGroup* node;
  FPRect hull;
  RPoint2 sample;    // FirstCurveSample, when `sampled`
  bool sampled;
  bool closed;
  RayBands* bands;   // of a closed curve, when they pay
};

// Whether one node lies inside another: the other has a closed curve that
// contains this node's curve. A rebuild tests every new node against the
// nodes placed so far, so it first notes each curve's hull, closure, first
// sample and ray bands in a table found by node address. A test then
// rejects a curve whose first sample lies off the other's hull as
// ContainsCurve would, without touching either curve, and the curves it
// cannot reject are tested against the segments near their samples only.
// Without a table the facts are found from the curves at each test, with the
// same results.
class Containment {
 public:
  Containment() = default;
  Containment(const Containment&) = delete;
  Containment& operator=(const Containment&) = delete;
  ~Containment() { Forget(); }

  // Notes the facts of every node of a flat chain; false (no table) when an
  // allocation fails.
  bool Note(CCurveGroup* chain) {
    const int count = chain->CountNodes();
    if (!facts_.Init(count) || !Index(count)) return false;
    bool ok = true;
    for (CCurveGroup* n = chain; n && ok; n = n->next) {
      CurveFacts f{n, FPRect(), RPoint2(), false, false, nullptr};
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
    if (!ok) {
      Forget();
      return false;
    }
    for (int i = 0; i < facts_.Count(); ++i) slots_.Data()[Probe(facts_.Data()[i].node)] = i;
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

 private:
  // An open-addressed table of indices into facts_, at most half full, with
  // -1 in the free slots; the slot count is a power of two.
  bool Index(int count) {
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

  const CurveFacts* Find(const CCurveGroup* n) const {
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
void TakePlace(const Containment& test, CCurveGroup* p, CCurveGroup* n, CCurveGroup* container) {
  CCurveGroup* const chainParent = n->parent;
  CCurveGroup* survivor = n->prev;
  CCurveGroup* later = n->next;
  n->Unlink();
  p->AddChildren(n);
  while (later) {
    CCurveGroup* following = later->next;
    if (test.IsInside(later, p)) {
      later->Unlink();
      later->InsertBefore(p->firstChild);
      later->parent = p;
      p->firstChild = later;
    } else if (!survivor) {
      survivor = later;
    }
    later = following;
  }
  if (survivor) {
    CCurveGroup* head = HeadOf(survivor);
    p->InsertBefore(head);
  } else {
    p->next = p->prev = nullptr;
  }
  p->parent = chainParent;
  if (container) container->firstChild = p;
}

// Places p into the forest of `placed` (see InsertByContainment).
void Insert(const Containment& test, CCurveGroup* placed, CCurveGroup* p) {
  CCurveGroup* container = nullptr;
  CCurveGroup* n = HeadOf(placed);
  while (n) {
    if (test.IsInside(p, n)) {
      p->parent = n;
      if (!n->firstChild) {
        n->firstChild = p;
        p->next = p->prev = nullptr;
        return;
      }
      container = n;
      n = n->firstChild;
      continue;
    }
    if (test.IsInside(n, p)) {
      TakePlace(test, p, n, container);
      return;
    }
    n = n->next;
  }
  if (!container) {
    p->InsertAfter(placed);
    return;
  }
  p->InsertBefore(container->firstChild);
  container->firstChild = p;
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

void CCurveGroup::InsertByContainment(CCurveGroup* p) { Insert(Containment(), this, p); }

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
