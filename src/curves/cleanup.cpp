#include "curves/cleanup.h"

#include <cmath>

#include "curves/curve.h"
#include "curves/curve_ends.h"
#include "curves/curve_group.h"
#include "curves/segment.h"

namespace {

constexpr int kMaxPasses = 100;
constexpr int kMaxWalks = 5;

// Unlinks and destroys seg; returns its old successor.
CCurveSeg* RemoveSegment(CCurveSeg* seg) {
  CCurveSeg* next = seg->Unlink();
  delete seg;
  return next;
}

// Puts the chain (linked through next) in seg's place and destroys seg.
// Returns the last segment of the chain.
CCurveSeg* ReplaceSegment(CCurveSeg* seg, CCurveSeg* chain) {
  CCurveSeg* after = seg;
  while (chain) {
    CCurveSeg* next = chain->next;
    chain->next = chain->prev = nullptr;
    chain->InsertAfter(after);
    after = chain;
    chain = next;
  }
  RemoveSegment(seg);
  return after;
}

// Replaces seg by a straight segment to its end; null on allocation failure.
CCurveSeg* Straighten(CCurveSeg* seg) {
  CCurveSeg* line = new (std::nothrow) CCurveSeg(seg->end.x, seg->end.y);
  if (!line) return nullptr;
  line->flags = seg->flags;
  return ReplaceSegment(seg, line);
}

// Whether the outline turns straight back where s meets n.
bool FoldsBack(const CCurveSeg* s, const CCurveSeg* n) {
  RPoint2 out, in;
  s->Tangent(1.0f, &out.x, &out.y);
  n->Tangent(0.0f, &in.x, &in.y);
  out.Normalize();
  in.Normalize();
  return FloatCompare(out * in, -1.0f) == 0;
}

// Whether halving the segment makes progress: at huge coordinates the middle
// point can round onto an end, and splitting would never finish.
bool CanHalve(const CCurveSeg* s, const RPoint2& p, float length) {
  if (!(length > kMaxSegmentLength) || !std::isfinite(length)) return false;
  RPoint2 mid;
  s->EvaluatePoint(0.5f, mid);
  return !(mid.x == p.x && mid.y == p.y) && !(mid.x == s->end.x && mid.y == s->end.y);
}

// What one step of the walk did: the segment to examine next (s itself to
// examine it again), whether the curve changed, and failure.
struct Step {
  CCurveSeg* next;
  int changed;  // 1 changed, 0 not, -1 allocation failure
};

// The control point a curved segment leaves its start towards; null for a
// straight segment.
RPoint2* FirstControl(CCurveSeg* s) {
  if (s->type == kQuadSeg) return &static_cast<CQuadSeg*>(s)->ctrl;
  if (s->type == kCubicSeg) return &static_cast<CCubicSeg*>(s)->ctrl1;
  return nullptr;
}

Step CleanStraight(CCurve* c, CCurveSeg* s, CCurveSeg* n, const RPoint2& p, bool* headTouched) {
  if (p.Distance(s->end) < kMinSegmentLength) return {RemoveSegment(s), 1};
  if (!n || !FoldsBack(s, n)) return {s->next, 0};
  RPoint2* lead = FirstControl(n);
  if (lead && p.Distance(s->end) < lead->Distance(s->end)) {
    // A short spike into a curve: n comes back along s, so s's start lies on
    // n's first tangent line short of its control point. n starts there
    // instead and keeps its shape; moving its control point onto the spike's
    // tip would flatten all of n into its chord.
    if (n == c->firstSeg) {
      c->start = p;
      *headTouched = true;
    }
    return {RemoveSegment(s), 1};
  }
  if (lead) {
    *lead = s->end;
  } else {
    // A straight fold: s runs directly to where n ends.
    s->end = n->end;
    if (n == c->firstSeg) *headTouched = true;
    RemoveSegment(n);
  }
  return {s->next, 1};
}

Step CleanQuad(CCurveSeg* s, const RPoint2& p) {
  const RPoint2 ctrl = static_cast<CQuadSeg*>(s)->ctrl;
  const bool degenerate = FloatSign(ctrl.Distance(p)) == 0 || FloatSign(ctrl.Distance(s->end)) == 0 ||
                          s->IsStraight();
  if (!degenerate && FloatSign(p.Distance(s->end)) == 0) {
    // A closed one-segment loop: halve it, or drop it when it is tiny.
    if (ctrl.Distance(p) < kMinSegmentLength) return {RemoveSegment(s), 1};
    if (!s->SplitAt(0.5f)) return {nullptr, -1};
    return {s, 1};
  }
  // A curved quadratic that the outline turns straight back from stays
  // curved: its chord would cut across the bend by up to its sagitta.
  if (!degenerate) return {s->next, 0};
  CCurveSeg* line = Straighten(s);
  return {line ? line->next : nullptr, line ? 1 : -1};
}

Step CleanCubic(CCurveSeg* s) {
  RPoint2 d0, d1;
  s->Derivative(0.0f, d0);
  s->Derivative(1.0f, d1);
  if (FloatSign(d0.Mag()) != 0 && FloatSign(d1.Mag()) != 0) return {s->next, 0};
  CCurveSeg* chain = static_cast<CCubicSeg*>(s)->ToQuadratics(0.1f);
  if (!chain) return {nullptr, -1};
  return {ReplaceSegment(s, chain)->next, 1};
}

bool IsTinyStraight(const CCurveSeg* s) {
  return s->type == kStraightSeg && s->GetStart().Distance(s->end) < kMinSegmentLength;
}

// What a cleanup walk finds of the list it leaves: its ends and whether a
// straight segment after the first is too short. The first one's length
// depends on the curve's start, which may still move.
struct Survey {
  ListEnds ends;
  bool tinyAfterFirst = false;
  CleanupWatcher* watcher = nullptr;
};

// Surveys the segments that the walk has left behind, from the one after
// *left up to `stop`. A step changes its own segment and the next one, so a
// segment the walk is past stays as it is, except the head, which the step
// at the last segment of a closed curve can change: the survey holds only
// while the head is untouched.
void SurveyLeft(const CCurve* c, const CCurveSeg* stop, CCurveSeg** left, Survey* found) {
  for (CCurveSeg* s = *left ? (*left)->next : c->firstSeg; s && s != stop; s = s->next) {
    if (s != c->firstSeg && !found->tinyAfterFirst && IsTinyStraight(s)) found->tinyAfterFirst = true;
    found->ends.last = s;
    ++found->ends.count;
    if (found->watcher) found->watcher->Leave(s);
    *left = s;
  }
}

// One walk over the segments; returns 1 changed, 0 not, -1 failure. Unless
// the head was touched, *found surveys the list as the walk leaves it.
int CleanupWalk(CCurve* c, bool closed, bool* headTouched, Survey* found) {
  int changed = 0;
  CCurveSeg* s = c->firstSeg;
  CCurveSeg* left = nullptr;
  while (s) {
    const RPoint2 p = s->GetStart();
    const float length = p.Distance(s->end);
    if (CanHalve(s, p, length)) {
      if (!s->SplitAt(0.5f)) return -1;
      changed = 1;
      continue;
    }
    CCurveSeg* n = s->next ? s->next : (closed ? c->firstSeg : nullptr);
    if (n == s) n = nullptr;
    Step step{s->next, 0};
    if (s->type == kStraightSeg) {
      step = CleanStraight(c, s, n, p, headTouched);
    } else if (s->type == kQuadSeg) {
      step = CleanQuad(s, p);
    } else {
      step = CleanCubic(s);
    }
    if (step.changed < 0) return -1;
    changed |= step.changed;
    if (!*headTouched) SurveyLeft(c, step.next, &left, found);
    s = step.next;
  }
  return changed;
}

// Drops the zero-length segments at both ends of the list; *last is its
// last segment before and after. Returns whether there were any.
bool TrimZeroLengthEnds(CCurve* c, CCurveSeg** last) {
  bool removed = false;
  while (c->firstSeg && FloatSign(c->firstSeg->Length()) == 0) {
    if (c->firstSeg == *last) *last = nullptr;
    RemoveSegment(c->firstSeg);
    removed = true;
  }
  while (*last && FloatSign((*last)->Length()) == 0) {
    CCurveSeg* before = (*last)->prev;
    RemoveSegment(*last);
    *last = before;
    removed = true;
  }
  return removed;
}

// One pass over a curve that was closed (or not) when it began; leaves its
// list's ends in *ends, so that the next pass need not walk to its last
// segment (the count is left unknown when the pass trimmed an end).
int Pass(CCurve* curve, bool closed, ListEnds* ends, CleanupWatcher* watcher) {
  int changed = 0;
  for (int walk = 0; walk < kMaxWalks; ++walk) {
    bool headTouched = false;
    Survey found;
    found.watcher = watcher;
    if (watcher) watcher->Restart();
    const int r = CleanupWalk(curve, closed, &headTouched, &found);
    if (r < 0) return -1;
    changed |= r;
    if (headTouched) {
      // The walk reached back to the head: survey the list anew.
      CCurveSeg* left = nullptr;
      found = Survey();
      found.watcher = watcher;
      if (watcher) watcher->Restart();
      SurveyLeft(curve, nullptr, &left, &found);
    }
    *ends = found.ends;
    // A fold removed at the head can leave the closing point elsewhere.
    if (closed && curve->firstSeg && !EndsMeet(curve->firstSeg, ends->last)) curve->start = ends->last->end;
    const bool tiny = found.tinyAfterFirst || (curve->firstSeg && IsTinyStraight(curve->firstSeg));
    if (!headTouched && !tiny) break;
  }
  if (TrimZeroLengthEnds(curve, &ends->last)) changed = 1;
  return changed;
}

bool EndsClosed(const CCurve* c, const CCurveSeg* last) { return c->firstSeg && EndsMeet(c->firstSeg, last); }

}  // namespace

int CleanupPass(CCurve* curve) {
  ListEnds ends;
  return Pass(curve, curve->IsClosed(), &ends, nullptr);
}

int Cleanup(CCurve* curve) {
  ListEnds ends;
  return Cleanup(curve, &ends);
}

int Cleanup(CCurve* curve, ListEnds* ends, CleanupWatcher* watcher) {
  if (!ends->last) ends->last = curve->LastSegment();
  int r = 0;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    r = Pass(curve, EndsClosed(curve, ends->last), ends, watcher);
    if (r <= 0) break;
  }
  if (r != 0) *ends = ListEnds();
  return r;
}

CCurveGroup* CleanupTree(CCurveGroup* chain, bool* ok) {
  CCurveGroup* head = nullptr;
  CCurveGroup* tail = nullptr;
  while (chain) {
    CCurveGroup* node = chain;
    chain = node->next;
    node->Unlink();
    if (node->firstChild) {
      CCurveGroup* kids = CleanupTree(node->firstChild, ok);
      if (kids) node->AddChildren(kids);
    }
    if (node->curve && Cleanup(node->curve) < 0) *ok = false;
    if (!node->curve || !node->curve->firstSeg) {
      delete node;
      continue;
    }
    if (tail) {
      node->InsertAfter(tail);
    } else {
      head = node;
    }
    tail = node;
  }
  return head;
}

CCurveGroup* DropEmptyNodes(CCurveGroup* chain) {
  CCurveGroup* head = chain;
  for (CCurveGroup* n = chain; n;) {
    CCurveGroup* following = n->next;
    if (!n->curve || !n->curve->firstSeg) {
      if (n == head) head = following;
      n->Unlink();
      delete n;
    }
    n = following;
  }
  return head;
}
