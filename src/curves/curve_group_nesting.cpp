// Building the forest by containment (holes under their outlines, islands
// under their holes) and the orientation rules that depend on the nesting.
#include "curves/curve_group.h"

namespace {

// B lies inside A: A has a closed curve that contains B's curve.
bool IsInside(const CCurveGroup* b, const CCurveGroup* a) {
  return a->curve && a->curve->IsClosed() && b->curve && a->curve->ContainsCurve(b->curve) == 0;
}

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
void TakePlace(CCurveGroup* p, CCurveGroup* n, CCurveGroup* container) {
  CCurveGroup* const chainParent = n->parent;
  CCurveGroup* survivor = n->prev;
  CCurveGroup* later = n->next;
  n->Unlink();
  p->AddChildren(n);
  while (later) {
    CCurveGroup* following = later->next;
    if (IsInside(later, p)) {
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

}  // namespace

void CCurveGroup::InsertByContainment(CCurveGroup* p) {
  CCurveGroup* container = nullptr;
  CCurveGroup* n = HeadOf(this);
  while (n) {
    if (IsInside(p, n)) {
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
    if (IsInside(n, p)) {
      TakePlace(p, n, container);
      return;
    }
    n = n->next;
  }
  if (!container) {
    p->InsertAfter(this);
    return;
  }
  p->InsertBefore(container->firstChild);
  container->firstChild = p;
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

// The nodes still to be placed are taken out of the chain first, so each
// insertion only meets nodes that are already placed.
CCurveGroup* CCurveGroup::RebuildByContainment() {
  Flatten();
  CCurveGroup* root = Root();
  CCurveGroup* pending = root->next;
  root->next = nullptr;
  if (pending) pending->prev = nullptr;
  while (pending) {
    CCurveGroup* n = pending;
    pending = n->next;
    if (pending) pending->prev = nullptr;
    n->next = n->prev = nullptr;
    n->parent = nullptr;
    root->InsertByContainment(n);
    root = root->Root();
  }
  return root;
}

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
