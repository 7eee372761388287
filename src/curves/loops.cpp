#include "curves/loops.h"

#include "curves/cleanup.h"
#include "curves/crossings.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"

namespace {

// Largest distance between corresponding control points of two curves that
// still trace the same outline: one step of the hundredths grid that offsets
// are rounded to.
constexpr float kCoincidence = 0.01f;

// How often one node of ResolveSiblingOverlaps is merged again after its
// merges found crossings. Nudged joints can touch again; without a bound two
// curves could be merged back and forth for ever.
constexpr int kMaxMergeRounds = 8;

// Links the last segment of a closed curve back to the first and takes the
// list away from the curve. Returns the head of an open list (its loops have
// an end that no crossing reaches), or null for a ring.
CCurveSeg* DetachAsRing(CCurve* c) {
  CCurveSeg* first = c->firstSeg;
  if (!first) return nullptr;
  c->ClearSegmentFlags(kSegVisited);
  const bool closed = c->IsClosed();
  c->firstSeg = nullptr;
  if (!closed) return first;
  CCurveSeg* last = first;
  while (last->next) last = last->next;
  last->next = first;
  first->prev = last;
  return nullptr;
}

RPoint2 UnitTangentAt(const CCurveSeg* s, float t) {
  RPoint2 d;
  s->Tangent(t, &d.x, &d.y);
  d.Normalize();
  return d;
}

// Moves the joint at seg's end a little towards the inside of its turn, so
// that the two joints made at one crossing come apart.
void NudgeJoint(CCurveSeg* seg) {
  if (!seg->next) return;
  RPoint2 turn = UnitTangentAt(seg->next, 0.0f) - UnitTangentAt(seg, 1.0f);
  if (FloatSign(turn.Mag()) == 0) return;
  turn.Normalize(kCrossingNudge);
  seg->end += turn;
}

// a continues with b's old successor and b with a's.
void ExchangeSuccessors(CCurveSeg* a, CCurveSeg* b) {
  CCurveSeg* an = a->next;
  CCurveSeg* bn = b->next;
  a->next = bn;
  if (bn) bn->prev = a;
  b->next = an;
  if (an) an->prev = b;
}

// Where the loops of one Relink go.
struct LoopSink {
  CCurve* curve;
  CCurve* other;
  RPoint2 curveStart;  // starts before relinking, for lists without a predecessor
  RPoint2 otherStart;
  bool curveTaken = false;
  bool otherTaken = false;
  CCurveGroup* head = nullptr;
  CCurveGroup* tail = nullptr;
};

bool GiveToNewNode(LoopSink& sink, CCurveSeg* loop, const RPoint2& start) {
  CCurveGroup* node = NewLoopNode(*sink.curve, start, loop);
  if (!node) return false;
  AppendNode(&sink.head, &sink.tail, node);
  return true;
}

// Cuts the ring just before seg and hands the loop that starts there to its
// owner: the given curves first, then new nodes.
void TakeLoop(LoopSink& sink, CCurveSeg* seg, bool firstSide, bool* ok) {
  CCurveSeg* p = seg->prev;
  RPoint2 start = seg->curve == sink.curve ? sink.curveStart : sink.otherStart;
  if (p) {
    start = p->end;
    p->next = nullptr;
    seg->prev = nullptr;
  }
  for (CCurveSeg* s = seg; s; s = s->next) s->flags |= kSegVisited;
  CCurve* owner = nullptr;
  if (firstSide && !sink.curveTaken) {
    owner = sink.curve;
    sink.curveTaken = true;
  } else if (!firstSide && sink.other && !sink.otherTaken) {
    owner = sink.other;
    sink.otherTaken = true;
  }
  if (!owner && GiveToNewNode(sink, seg, start)) return;
  if (!owner) {
    // No node for this loop: keep its segments with the curve so none is lost.
    *ok = false;
    if (sink.curve->firstSeg) {
      sink.curve->AppendSegments(seg);
      return;
    }
    owner = sink.curve;
    sink.curveTaken = true;
  }
  owner->start = start;
  owner->SetSegments(seg);
}

bool HasSegments(const CCurveGroup* node) { return node->curve && node->curve->firstSeg; }

// Empties the curve; CleanupTree then removes its node.
void DropSegments(CCurve* c) {
  DestroySegmentChain(c->firstSeg);
  c->firstSeg = nullptr;
}

}  // namespace

namespace {

bool SameSegment(const CCurveSeg* a, const CCurveSeg* b, float tolerance) {
  RPoint2 pa[4];
  RPoint2 pb[4];
  a->GetCubicControls(pa);
  b->GetCubicControls(pb);
  for (int i = 0; i < 4; ++i) {
    if (pa[i].Distance(pb[i]) > tolerance) return false;
  }
  return true;
}

// The segment after s round its closed curve.
const CCurveSeg* NextInRing(const CCurveSeg* s) { return s->next ? s->next : s->curve->firstSeg; }

// Whether n segments from a on and from b on (round their rings) match.
bool SameRun(const CCurveSeg* a, const CCurveSeg* b, int n, float tolerance) {
  for (int k = 0; k < n; ++k, a = NextInRing(a), b = NextInRing(b)) {
    if (!SameSegment(a, b, tolerance)) return false;
  }
  return true;
}

}  // namespace

CCurveGroup* NewLoopNode(const CCurve& like, const RPoint2& start, CCurveSeg* chain) {
  CCurve* c = new (std::nothrow) CCurve();
  CCurveGroup* node = c ? new (std::nothrow) CCurveGroup() : nullptr;
  if (!node) {
    delete c;
    return nullptr;
  }
  c->color = like.color;
  c->depth = like.depth;
  c->start = start;
  c->SetSegments(chain);
  node->SetCurve(c);
  return node;
}

void AppendNode(CCurveGroup** head, CCurveGroup** tail, CCurveGroup* node) {
  if (*tail) {
    node->InsertAfter(*tail);
  } else {
    *head = node;
  }
  *tail = node;
}

bool TraceSameOutline(const CCurve* a, const CCurve* b, float tolerance) {
  const int n = a->SegmentCount();
  if (n == 0 || n != b->SegmentCount() || !a->IsClosed() || !b->IsClosed()) return false;
  for (const CCurveSeg* s = b->firstSeg; s; s = s->next) {
    if (SameRun(a->firstSeg, s, n, tolerance)) return true;
  }
  return false;
}

CCurveGroup* Relink(Crossing* list, CCurve* curve, CCurve* other, bool* ok) {
  if (!list) return nullptr;
  LoopSink sink{curve, other, curve->start, other ? other->start : RPoint2(0, 0)};
  CCurveSeg* openHeads[2] = {DetachAsRing(curve), other ? DetachAsRing(other) : nullptr};
  for (Crossing* r = list; r; r = r->next) {
    ExchangeSuccessors(r->segA, r->segB);
    NudgeJoint(r->segA);
    NudgeJoint(r->segB);
  }
  for (Crossing* r = list; r; r = r->next) {
    if (!(r->segA->flags & kSegVisited)) TakeLoop(sink, r->segA, true, ok);
    if (!(r->segB->flags & kSegVisited)) TakeLoop(sink, r->segB, false, ok);
  }
  // Pieces of open curves that begin before their first crossing.
  for (int k = 0; k < 2; ++k) {
    if (openHeads[k] && !(openHeads[k]->flags & kSegVisited)) TakeLoop(sink, openHeads[k], k == 0, ok);
  }
  return sink.head;
}

CCurveGroup* ResolveSelfCrossings(CCurve* curve, bool* ok) {
  Crossing* list = FindSelfCrossings(curve, ok);
  if (!list) return nullptr;
  CCurveGroup* loops = nullptr;
  if (SplitAtCrossings(&list)) {
    loops = Relink(list, curve, nullptr, ok);
  } else {
    *ok = false;
  }
  DestroyCrossings(list);
  return loops;
}

CCurveGroup* MergeCurves(CCurve* curve, CCurve* other, int* crossed, bool* ok) {
  *crossed = 0;
  for (int k = 0; k < 2; ++k) {
    if (Cleanup(curve) < 0 || Cleanup(other) < 0) {
      *ok = false;
      return nullptr;
    }
  }
  Crossing* list = FindCrossings(curve, other, ok);
  if (!list) return nullptr;
  *crossed = 1;
  CCurveGroup* loops = nullptr;
  if (SplitAtCrossings(&list)) {
    loops = Relink(list, curve, other, ok);
  } else {
    *ok = false;
  }
  DestroyCrossings(list);
  return loops ? CleanupTree(loops, ok) : nullptr;
}

void ResolveSelfCrossingsTree(CCurveGroup* chain, bool* ok) {
  CCurveGroup* loops = nullptr;
  for (CCurveGroup* n = chain; n; n = NextInForest(n, chain)) {
    if (!n->curve) continue;
    CCurveGroup* found = ResolveSelfCrossings(n->curve, ok);
    if (!found) continue;
    if (loops) {
      loops->AppendSiblings(found);
    } else {
      loops = found;
    }
  }
  if (loops) chain->AppendSiblings(loops);
}

CCurveGroup* ResolveSiblingOverlaps(CCurveGroup* chain, bool* ok) {
  if (!chain) return nullptr;
  chain->Flatten();
  int rounds = 0;
  for (CCurveGroup* g = chain; g && *ok;) {
    int anyCrossed = 0;
    for (CCurveGroup* h = g->next; h && *ok; h = h->next) {
      if (!HasSegments(g) || !HasSegments(h)) continue;
      if (TraceSameOutline(g->curve, h->curve, kCoincidence)) {
        DropSegments(h->curve);
        continue;
      }
      int crossed = 0;
      CCurveGroup* loops = MergeCurves(g->curve, h->curve, &crossed, ok);
      if (loops) chain->AppendSiblings(loops);
      anyCrossed |= crossed;
    }
    if (anyCrossed && ++rounds < kMaxMergeRounds) continue;
    g = g->next;
    rounds = 0;
  }
  return CleanupTree(chain, ok);
}
