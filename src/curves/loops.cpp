#include "curves/loops.h"

#include "curves/cleanup.h"
#include "curves/crossings.h"
#include "curves/curve.h"
#include "curves/curve_ends.h"
#include "curves/curve_group.h"
#include "curves/segment.h"

namespace {

// Links the last segment of a closed curve back to the first and takes the
// list away from the curve. The last segment is looked for from `from` on
// (from the first when null). Returns the head of an open list (its loops
// have an end that no crossing reaches), or null for a ring.
CCurveSeg* DetachAsRing(CCurve* c, CCurveSeg* from) {
  CCurveSeg* first = c->firstSeg;
  if (!first) return nullptr;
  CCurveSeg* last = from ? from : first;
  while (last->next) last = last->next;
  const bool closed = EndsMeet(first, last);
  c->firstSeg = nullptr;
  if (!closed) return first;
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
  ListEnds ends[2] = {};  // of the loops that `curve` and `other` take
  SegmentRoster* rosters[2] = {};  // of the same loops, when asked for
  bool rosterFailed = false;
};

// The roster that lists the segments `owner` takes, if any.
SegmentRoster* RosterOf(const LoopSink& sink, const CCurve* owner) {
  if (owner == sink.curve) return sink.rosters[0];
  if (owner == sink.other) return sink.rosters[1];
  return nullptr;
}

// Gives the loop to `owner`, marking its segments taken in the same walk
// (and listing them in its roster); returns the loop's ends.
ListEnds Adopt(LoopSink& sink, CCurve* owner, const RPoint2& start, CCurveSeg* loop) {
  owner->start = start;
  owner->firstSeg = loop;
  loop->prev = nullptr;
  SegmentRoster* roster = RosterOf(sink, owner);
  ListEnds ends;
  for (CCurveSeg* s = loop; s; s = s->next) {
    s->flags |= kSegVisited;
    s->curve = owner;
    if (roster && !roster->segments.Push(s)) sink.rosterFailed = true;
    ends.last = s;
    ++ends.count;
  }
  return ends;
}

// Notes the ends of a loop that one of the given curves took.
void NoteEnds(LoopSink& sink, const CCurve* owner, const ListEnds& ends) {
  if (owner == sink.curve) sink.ends[0] = ends;
  if (owner == sink.other) sink.ends[1] = ends;
}

// The curve that takes the next loop found from one side: the given curves
// first, then a new node's (null when none can be made).
CCurve* LoopOwner(LoopSink& sink, bool firstSide) {
  if (firstSide && !sink.curveTaken) {
    sink.curveTaken = true;
    return sink.curve;
  }
  if (!firstSide && sink.other && !sink.otherTaken) {
    sink.otherTaken = true;
    return sink.other;
  }
  CCurveGroup* node = NewLoopNode(*sink.curve, RPoint2(0, 0), nullptr);
  if (!node) return nullptr;
  AppendNode(&sink.head, &sink.tail, node);
  return node->curve;
}

// Cuts the ring just before seg and hands the loop that starts there to its
// owner (see LoopOwner).
void TakeLoop(LoopSink& sink, CCurveSeg* seg, bool firstSide, bool* ok) {
  CCurveSeg* p = seg->prev;
  RPoint2 start = seg->curve == sink.curve ? sink.curveStart : sink.otherStart;
  if (p) {
    start = p->end;
    p->next = nullptr;
    seg->prev = nullptr;
  }
  if (CCurve* owner = LoopOwner(sink, firstSide)) {
    NoteEnds(sink, owner, Adopt(sink, owner, start, seg));
    return;
  }
  // No node for this loop: keep its segments with the curve so none is lost.
  *ok = false;
  if (!sink.curve->firstSeg) {
    sink.curveTaken = true;
    NoteEnds(sink, sink.curve, Adopt(sink, sink.curve, start, seg));
    return;
  }
  for (CCurveSeg* s = seg; s; s = s->next) s->flags |= kSegVisited;
  sink.curve->AppendSegments(seg);
  sink.ends[0] = ListEnds();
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

// The number of segments of both curves, or 0 when the counts differ. The
// lists are walked side by side, so a short curve against a long one costs
// only the short one's length.
int CommonSegmentCount(const CCurve* a, const CCurve* b) {
  int n = 0;
  const CCurveSeg* s = a->firstSeg;
  const CCurveSeg* t = b->firstSeg;
  for (; s && t; s = s->next, t = t->next) ++n;
  return s || t ? 0 : n;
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
  const int n = CommonSegmentCount(a, b);
  if (n == 0 || !a->IsClosed() || !b->IsClosed()) return false;
  for (const CCurveSeg* s = b->firstSeg; s; s = s->next) {
    if (SameRun(a->firstSeg, s, n, tolerance)) return true;
  }
  return false;
}

namespace {

// Clears the taken mark of every segment that Relink asks about: the
// segments of the crossings and the heads of open lists. Marks on other
// segments are never read.
void ClearMarksAsked(Crossing* list, CCurveSeg* const openHeads[2]) {
  for (Crossing* r = list; r; r = r->next) {
    r->segA->flags &= ~kSegVisited;
    r->segB->flags &= ~kSegVisited;
  }
  for (int k = 0; k < 2; ++k) {
    if (openHeads[k]) openHeads[k]->flags &= ~kSegVisited;
  }
}

}  // namespace

CCurveGroup* Relink(Crossing* list, CCurve* curve, CCurve* other, bool* ok, ListEnds ends[2],
                    SegmentRoster* const rosters[2]) {
  if (!list) return nullptr;
  LoopSink sink{curve, other, curve->start, other ? other->start : RPoint2(0, 0)};
  if (rosters) {
    sink.rosters[0] = rosters[0];
    sink.rosters[1] = rosters[1];
  }
  CCurveSeg* openHeads[2] = {DetachAsRing(curve, ends ? ends[0].last : nullptr),
                             other ? DetachAsRing(other, ends ? ends[1].last : nullptr) : nullptr};
  ClearMarksAsked(list, openHeads);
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
  if (ends) {
    ends[0] = sink.ends[0];
    ends[1] = sink.ends[1];
  }
  if (sink.rosterFailed) *ok = false;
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

namespace {

// Rosters for both curves of a merge, each with room for every segment of
// both and the splits at the crossings; null (*ok false) when one cannot be
// made.
void MakeRosters(const Crossing* list, const SegmentBoxes& curveBoxes, const SegmentBoxes& otherBoxes,
                 SegmentRoster* rosters[2], bool* ok) {
  int room = NotedSegmentCount(curveBoxes) + NotedSegmentCount(otherBoxes);
  for (const Crossing* r = list; r; r = r->next) room += 2;
  for (int k = 0; k < 2; ++k) {
    rosters[k] = new (std::nothrow) SegmentRoster();
    if (!rosters[k] || !rosters[k]->segments.Init(room)) {
      delete rosters[k];
      rosters[k] = nullptr;
      *ok = false;
    }
  }
}

}  // namespace

CCurveGroup* MergeCurves(CCurve* curve, CCurve* other, int* crossed, bool* ok) {
  *crossed = 0;
  for (int k = 0; k < 2; ++k) {
    if (Cleanup(curve) < 0 || Cleanup(other) < 0) {
      *ok = false;
      return nullptr;
    }
  }
  return MergeCleanCurves(curve, other, crossed, ok);
}

CCurveGroup* MergeCleanCurves(CCurve* curve, CCurve* other, int* crossed, bool* ok) {
  return MergeCleanCurves(curve, other, nullptr, nullptr, crossed, ok);
}

CCurveGroup* MergeCleanCurves(CCurve* curve, CCurve* other, const SegmentBoxes* curveBoxes,
                              const SegmentBoxes* otherBoxes, int* crossed, bool* ok, ListEnds ends[2],
                              SegmentRoster* rosters[2]) {
  *crossed = 0;
  if (rosters) rosters[0] = rosters[1] = nullptr;
  const bool noted = curveBoxes && otherBoxes;
  Crossing* list = noted ? FindCrossings(curve, other, *curveBoxes, *otherBoxes, ok) : FindCrossings(curve, other, ok);
  if (!list) return nullptr;
  *crossed = 1;
  CCurveGroup* loops = nullptr;
  // The segments last when the boxes were noted are still in the lists:
  // splits only add segments after them.
  ListEnds known[2];
  if (noted) {
    // The relink walks both curves at once: fetch their segments together.
    PrefetchNotedSegments(*curveBoxes);
    PrefetchNotedSegments(*otherBoxes);
    known[0].last = NotedLastSegment(*curveBoxes);
    known[1].last = NotedLastSegment(*otherBoxes);
  }
  if (noted && rosters) MakeRosters(list, *curveBoxes, *otherBoxes, rosters, ok);
  if (SplitAtCrossings(&list)) {
    loops = Relink(list, curve, other, ok, known, rosters);
    if (ends) {
      ends[0] = known[0];
      ends[1] = known[1];
    }
  } else {
    *ok = false;
  }
  DestroyCrossings(list);
  return loops ? CleanupTree(loops, ok) : nullptr;
}

void ResolveSelfCrossingsTree(CCurveGroup* chain, bool* ok) {
  CCurveGroup* loops = nullptr;
  CCurveGroup* tail = nullptr;  // so that appending does not walk the loops found so far
  for (CCurveGroup* n = chain; n; n = NextInForest(n, chain)) {
    if (!n->curve) continue;
    CCurveGroup* found = ResolveSelfCrossings(n->curve, ok);
    if (!found) continue;
    if (tail) {
      tail->AppendSiblings(found);
    } else {
      loops = found;
    }
    for (tail = found; tail->next; tail = tail->next) {
    }
  }
  if (loops) chain->AppendSiblings(loops);
}
