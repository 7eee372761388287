// CCurveGroup: links, forest walks, bounds, copying and the operations that
// apply one curve operation to every curve of a forest.
#include "curves/curve_group.h"

#include <cmath>

namespace {

// Destroys a forest (n, its subtree, its following siblings with theirs)
// without recursion: the parent links serve as the stack of nodes whose
// remaining siblings are still to be destroyed.
void DestroyForest(CCurveGroup* n) {
  // The walk climbs parent links until it reaches null, so the first node's parent is cleared
  // here; otherwise the climb would continue into the real parent and destroy nodes outside this
  // forest.
  if (!n) return;
  n->parent = nullptr;
  while (n) {
    if (CCurveGroup* child = n->firstChild) {
      // Clearing firstChild means that when the walk climbs back to n, n counts as childless and
      // is deleted.
      n->firstChild = nullptr;
      child->parent = n;
      n = child;
      continue;
    }
    CCurveGroup* up = n->parent;
    CCurveGroup* following = n->next;
    // With next cleared, n's destructor does not start a second walk over the siblings that this
    // loop still has to visit.
    n->next = nullptr;
    delete n;  // childless and without siblings now: its destructor stops here
    // The sibling inherits the node to climb to once its own chain is gone. For top-level siblings
    // that node is null, so the walk ends after the last of them.
    if (following) following->parent = up;
    n = following ? following : up;
  }
}

// Copies only the node's curve and none of its links. A source without a curve gives an empty
// node. A failed curve copy also yields null, so callers see it as an allocation failure.
CCurveGroup* NewNodeCopying(const CCurveGroup& src) {
  CCurveGroup* node = new (std::nothrow) CCurveGroup();
  if (!node || !src.curve) return node;
  CCurve* c = src.curve->Copy();
  if (!c) {
    delete node;
    return nullptr;
  }
  node->SetCurve(c);
  return node;
}

template <class Fn>
void ForEachCurve(CCurveGroup* top, Fn fn) {
  // fn runs before the successor is computed, so it may change curves but must not relink or
  // delete n.
  for (CCurveGroup* n = top; n; n = NextInForest(n, top)) {
    if (n->curve) fn(*n->curve);
  }
}

template <class Fn>
void ForEachCurve(const CCurveGroup* top, Fn fn) {
  for (const CCurveGroup* n = top; n; n = NextInForest(n, top)) {
    if (n->curve) fn(*n->curve);
  }
}

}  // namespace

// Takes n's first child if it has one. Otherwise it climbs from n to the first node with a
// following sibling. It stops at top's parent so it never leaves top's forest. Example: with top
// A, A's child C and A's sibling B, C leads to A and then to B. From B the climb reaches the stop
// and returns null.
const CCurveGroup* NextInForest(const CCurveGroup* n, const CCurveGroup* top, bool skipChildren) {
  if (!skipChildren && n->firstChild) return n->firstChild;
  const CCurveGroup* stop = top->parent;
  while (n && n != stop) {
    if (n->next) return n->next;
    n = n->parent;
  }
  return nullptr;
}

CCurveGroup* NextInForest(CCurveGroup* n, const CCurveGroup* top, bool skipChildren) {
  return const_cast<CCurveGroup*>(NextInForest(static_cast<const CCurveGroup*>(n), top, skipChildren));
}

CCurveGroup::CCurveGroup()
    : parent(nullptr), next(nullptr), prev(nullptr), curve(nullptr), sortKey(0), firstChild(nullptr) {}

// Deleting a node also destroys every following sibling. A node removed from a chain is therefore
// unlinked first, as RemoveMisoriented does before its delete.
CCurveGroup::~CCurveGroup() {
  delete curve;
  DestroyForest(firstChild);
  DestroyForest(next);
}

FPRect CCurveGroup::GetHullBounds() const {
  FPRect r;
  GetHullBounds(r);
  return r;
}

// Follows only next links, so children are left out. Nodes without a curve are skipped, and r
// stays empty if none of the nodes holds one.
void CCurveGroup::GetHullBounds(FPRect& r) const {
  r.SetEmpty();
  for (const CCurveGroup* n = this; n; n = n->next) {
    if (n->curve) r.Union(n->curve->GetHullBounds());
  }
}

FPRect CCurveGroup::GetBounds() const {
  FPRect r;
  GetBounds(r);
  return r;
}

void CCurveGroup::GetBounds(FPRect& r) const {
  r.SetEmpty();
  ForEachCurve(this, [&r](const CCurve& c) { r.Union(c.GetBounds()); });
}

// The node takes ownership, since the destructor deletes curve. A curve it replaces is not deleted
// here.
void CCurveGroup::SetCurve(CCurve* c) {
  curve = c;
  if (c) c->group = this;
}

// On false the new curve is not owned by any node and stays with the caller.
bool CCurveGroup::AddCurve(CCurve* c) {
  if (!curve) {
    SetCurve(c);
    return true;
  }
  CCurveGroup* node = new (std::nothrow) CCurveGroup();
  if (!node) return false;
  node->SetCurve(c);
  AppendSibling(node, 0);
  return true;
}

void CCurveGroup::AppendSibling(CCurveGroup* node, int byContainment) {
  if (byContainment) {
    InsertByContainment(node);
    return;
  }
  CCurveGroup* last = this;
  while (last->next) last = last->next;
  node->InsertAfter(last);
}

// Every spliced node gets this chain's parent. The chain is walked once to its end, so the cost
// grows with both chains.
void CCurveGroup::AppendSiblings(CCurveGroup* chain) {
  if (!chain) return;
  CCurveGroup* last = this;
  while (last->next) last = last->next;
  last->next = chain;
  chain->prev = last;
  for (CCurveGroup* n = chain; n; n = n->next) n->parent = parent;
}

void CCurveGroup::AddChildren(CCurveGroup* chain) {
  if (!chain) return;
  if (firstChild) {
    firstChild->AppendSiblings(chain);
    return;
  }
  firstChild = chain;
  chain->prev = nullptr;
  for (CCurveGroup* n = chain; n; n = n->next) n->parent = this;
}

// p's parent's firstChild is not updated when p was the first child. Insert and TakePlace set
// firstChild themselves after calling this.
void CCurveGroup::InsertBefore(CCurveGroup* p) {
  parent = p->parent;
  next = p;
  prev = p->prev;
  if (prev) prev->next = this;
  p->prev = this;
}

void CCurveGroup::InsertAfter(CCurveGroup* p) {
  parent = p->parent;
  prev = p;
  next = p->next;
  if (next) next->prev = this;
  p->next = this;
}

// A first child hands the parent's firstChild to its next sibling. The node's own children stay
// attached to it.
CCurveGroup* CCurveGroup::Unlink() {
  CCurveGroup* oldParent = parent;
  if (prev) {
    prev->next = next;
  } else if (parent && parent->firstChild == this) {
    parent->firstChild = next;
  }
  if (next) next->prev = prev;
  next = prev = parent = nullptr;
  return oldParent;
}

CCurveGroup* CCurveGroup::Root() {
  CCurveGroup* n = this;
  while (n->parent) n = n->parent;
  while (n->prev) n = n->prev;
  return n;
}

int CCurveGroup::CountNodes() const {
  int count = 0;
  for (const CCurveGroup* n = this; n; n = NextInForest(n, this)) ++count;
  return count;
}

int CCurveGroup::CountSegments() const {
  int count = 0;
  ForEachCurve(this, [&count](const CCurve& c) { count += c.SegmentCount(); });
  return count;
}

// Walks the source forest and builds the copy alongside it, node by node.
CCurveGroup* CCurveGroup::Copy() const {
  CCurveGroup* head = NewNodeCopying(*this);
  if (!head) return nullptr;
  const CCurveGroup* src = this;
  CCurveGroup* dst = head;
  // Depth counts levels below the starting chain. The climb at the loop's end stops at that chain
  // and never walks into this node's parent. dst mirrors src, because each child copy was attached
  // with AddChildren.
  int depth = 0;
  for (;;) {
    if (src->firstChild) {
      CCurveGroup* child = NewNodeCopying(*src->firstChild);
      if (!child) break;
      dst->AddChildren(child);
      src = src->firstChild;
      dst = child;
      ++depth;
      continue;
    }
    while (!src->next && depth > 0) {
      src = src->parent;
      dst = dst->parent;
      --depth;
    }
    // Example: for A with child C, then sibling B, the copies are A', C' under A', then B' after
    // A'. The loop returns once B has no child and no sibling at depth 0.
    if (!src->next) return head;
    CCurveGroup* sibling = NewNodeCopying(*src->next);
    if (!sibling) break;
    sibling->InsertAfter(dst);
    src = src->next;
    dst = sibling;
  }
  // The head's destructor frees everything linked so far, including its children and siblings.
  delete head;
  return nullptr;
}

void CCurveGroup::Transform(const CMatrix& m) {
  ForEachCurve(this, [&m](CCurve& c) { c.Transform(m); });
}

void CCurveGroup::Transform(const float m[6]) { Transform(CMatrix(m[0], m[1], m[2], m[3], m[4], m[5])); }

void CCurveGroup::Transform(const CMatrix3D& m) { Transform(m.Make2D()); }

void CCurveGroup::SetColor(std::uint32_t color) {
  ForEachCurve(this, [color](CCurve& c) { c.color = color; });
}

void CCurveGroup::SetDepth(float depth) {
  ForEachCurve(this, [depth](CCurve& c) { c.depth = depth; });
}

void CCurveGroup::SetSegmentFlags(unsigned mask) {
  ForEachCurve(this, [mask](CCurve& c) { c.SetSegmentFlags(mask); });
}

void CCurveGroup::Reverse() {
  ForEachCurve(this, [](CCurve& c) { c.Reverse(); });
}

void CCurveGroup::RoundCoordinates() {
  ForEachCurve(this, [](CCurve& c) { c.RoundCoordinates(); });
}

bool CCurveGroup::ElevateQuadratics() {
  bool ok = true;
  // The call comes before && so every curve is still processed after an earlier failure.
  ForEachCurve(this, [&ok](CCurve& c) { ok = c.ElevateQuadratics() && ok; });
  return ok;
}

bool CCurveGroup::SplitAtYExtrema() {
  bool ok = true;
  ForEachCurve(this, [&ok](CCurve& c) { ok = c.SplitAtYExtrema() && ok; });
  return ok;
}

bool CCurveGroup::SplitAtDirectionExtrema(const RPoint2& d) {
  bool ok = true;
  ForEachCurve(this, [&ok, &d](CCurve& c) { ok = c.SplitAtDirectionExtrema(d) && ok; });
  return ok;
}

float CCurveGroup::MaxAbsDepth() const {
  float most = 0;
  // fmax returns the other operand when one is NaN, so NaN depths do not change the result. The
  // result is 0 when there are no curves.
  ForEachCurve(this, [&most](const CCurve& c) { most = std::fmax(most, std::fabs(c.depth)); });
  return most;
}

CCurveGroup* CCurveGroup::FromRect(const FPRect& r) {
  CCurveGroup* node = new (std::nothrow) CCurveGroup();
  CCurve* c = new (std::nothrow) CCurve();
  if (!node || !c) {
    delete node;
    delete c;
    return nullptr;
  }
  node->SetCurve(c);
  c->start = r.GetPoint(0);
  for (int i = 1; i <= 4; ++i) {
    const RPoint2 corner = r.GetPoint(i);
    // The node owns c after SetCurve, so deleting the node also frees the partly built curve.
    if (!c->LineTo(corner.x, corner.y)) {
      delete node;
      return nullptr;
    }
  }
  return node;
}
