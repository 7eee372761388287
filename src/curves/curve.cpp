// CCurve: the segment list, bounds, copying, reversal, area and the
// operations that rewrite segments of one kind into another.
#include "curves/curve.h"

#include <utility>

#include "curves/curve_ends.h"
#include "geometry/solve.h"

CCurve::CCurve() : color(0), start(0, 0), depth(0), group(nullptr), firstSeg(nullptr) {}

// Deleting a curve frees its whole segment chain, so Copy and CopyAsQuadratics can delete a
// half-built copy on failure and its segments go with it.
CCurve::~CCurve() { DestroySegmentChain(firstSeg); }

FPRect CCurve::GetBounds() const {
  FPRect r;
  GetBounds(r);
  return r;
}

void CCurve::GetBounds(FPRect& r) const {
  // The box starts at the start point, so a curve with no segments gets a box of that one point;
  // each segment then widens it by its own box.
  r.InitToPoint(start);
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    FPRect b;
    s->GetBounds(b);
    r.Union(b);
  }
}

// This is the same walk as GetBounds but with each segment's hull box (for a cubic, the box of its
// four control points).
FPRect CCurve::GetHullBounds() const {
  FPRect r;
  r.InitToPoint(start);
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    FPRect b;
    s->GetHullBounds(b);
    r.Union(b);
  }
  return r;
}

void CCurve::AppendSegment(CCurveSeg* seg) {
  // Both links are cleared first so that only this one segment is appended, even if it still
  // points into another chain.
  seg->next = seg->prev = nullptr;
  AppendSegments(seg);
}

void CCurve::AppendSegments(CCurveSeg* chain) {
  if (!chain) return;
  CCurveSeg* last = LastSegment();
  // An empty curve takes the chain as its first segments, and SetSegments marks each of them as
  // owned by this curve.
  if (!last) {
    SetSegments(chain);
    return;
  }
  last->next = chain;
  chain->prev = last;
  for (CCurveSeg* s = chain; s; s = s->next) s->curve = this;
}

void CCurve::SetSegments(CCurveSeg* chain) {
  firstSeg = chain;
  if (chain) chain->prev = nullptr;
  for (CCurveSeg* s = chain; s; s = s->next) s->curve = this;
}

bool CCurve::LineTo(float x, float y) {
  CCurveSeg* s = new (std::nothrow) CCurveSeg(x, y);
  if (!s) return false;
  AppendSegment(s);
  return true;
}

CCurveSeg* CCurve::LastSegment() const {
  CCurveSeg* s = firstSeg;
  while (s && s->next) s = s->next;
  return s;
}

int CCurve::SegmentCount() const {
  int n = 0;
  for (const CCurveSeg* s = firstSeg; s; s = s->next) ++n;
  return n;
}

// Returns 0 for a curve with no segments; otherwise it compares the end of the last segment with
// the start of the first.
int CCurve::IsClosed() const { return firstSeg ? EndsMeet(firstSeg, LastSegment()) : 0; }

int EndsMeet(const CCurveSeg* first, const CCurveSeg* last) {
  RPoint2 end, start;
  last->EvaluatePoint(1.0f, end);
  first->EvaluatePoint(0.0f, start);
  return FloatSign(end.Distance(start)) == 0;
}

void CCurve::Transform(const CMatrix& m) {
  m.MapInPlace(start.x, start.y);
  for (CCurveSeg* s = firstSeg; s; s = s->next) s->Transform(m);
}

CCurve* CCurve::Copy() const {
  CCurve* c = new (std::nothrow) CCurve();
  if (!c) return nullptr;
  c->color = color;
  c->start = start;
  c->depth = depth;
  CCurveSeg* tail = nullptr;
  // Clones are linked in order behind the tail; if a clone fails, the partial copy is deleted and
  // null is returned.
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    CCurveSeg* clone = s->Clone();
    if (!clone) {
      delete c;
      return nullptr;
    }
    if (tail) {
      clone->InsertAfter(tail);
    } else {
      c->AppendSegment(clone);
    }
    tail = clone;
  }
  return c;
}

// Summed about the centre of the hull, which keeps the products of the area
// terms small and their rounding error with them. Each term is taken on a
// stand-in moved to the centre, so the sum needs no allocation.
float CCurve::SignedArea() const {
  const RPoint2 centre = GetHullBounds().GetCenter();
  const CMatrix toCentre(1, 0, 0, 1, -centre.x, -centre.y);
  CCurve holder;  // gives each stand-in its start point
  double sum = 0;
  // The sum is kept in double and cast to float only once, after every term is added.
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    holder.start = s->GetStart() - centre;
    CCurveSeg line;
    CQuadSeg quad;
    CCubicSeg cubic;
    CCurveSeg* moved = &line;
    // A line uses the plain segment; only the end and the controls are copied, and Transform then
    // shifts all of them by minus the centre.
    if (s->type == kQuadSeg) {
      quad.ctrl = static_cast<const CQuadSeg*>(s)->ctrl;
      moved = &quad;
    } else if (s->type == kCubicSeg) {
      cubic.ctrl1 = static_cast<const CCubicSeg*>(s)->ctrl1;
      cubic.ctrl2 = static_cast<const CCubicSeg*>(s)->ctrl2;
      moved = &cubic;
    }
    moved->end = s->end;
    moved->Transform(toCentre);
    moved->curve = &holder;
    sum += moved->AreaTerm();
  }
  return float(sum);
}

void CCurve::Reverse() {
  if (!firstSeg) return;
  // The old last end is read before the walk overwrites the ends, because it becomes the new
  // start.
  const RPoint2 oldLast = LastSegment()->end;
  RPoint2 endOfPrevious = start;
  CCurveSeg* s = firstSeg;
  while (s) {
    CCurveSeg* following = s->next;
    // Each segment takes the end of the one before it (the curve's start for the first) and passes
    // its own old end on. For example, start P0 with ends P1, P2 becomes start P2 with ends P1,
    // P0.
    std::swap(s->end, endOfPrevious);
    s->ReverseControls();
    std::swap(s->next, s->prev);
    // The last segment the walk visits is left as the first.
    firstSeg = s;
    s = following;
  }
  start = oldLast;
}

void CCurve::SetSegmentFlags(unsigned mask) {
  for (CCurveSeg* s = firstSeg; s; s = s->next) s->flags |= mask;
}

void CCurve::ClearSegmentFlags(unsigned mask) {
  for (CCurveSeg* s = firstSeg; s; s = s->next) s->flags &= ~mask;
}

void CCurve::RoundCoordinates() {
  RoundToHundredths(start);
  for (CCurveSeg* s = firstSeg; s; s = s->next) {
    RoundToHundredths(s->end);
    if (s->type == kQuadSeg) {
      RoundToHundredths(static_cast<CQuadSeg*>(s)->ctrl);
    } else if (s->type == kCubicSeg) {
      RoundToHundredths(static_cast<CCubicSeg*>(s)->ctrl1);
      RoundToHundredths(static_cast<CCubicSeg*>(s)->ctrl2);
    }
  }
}

CCurve* CCurve::CopyAsQuadratics(float tolerance) const {
  CCurve* c = new (std::nothrow) CCurve();
  if (!c) return nullptr;
  c->color = color;
  c->start = start;
  c->depth = depth;
  CCurveSeg* tail = nullptr;
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    // A cubic may become a chain of several quadratics or lines, while any other segment is cloned
    // as one.
    CCurveSeg* part = s->type == kCubicSeg ? static_cast<const CCubicSeg*>(s)->ToQuadratics(tolerance)
                                           : s->Clone();
    if (!part) {
      delete c;
      return nullptr;
    }
    if (tail) {
      tail->next = part;
      part->prev = tail;
    } else {
      c->firstSeg = part;
    }
    // The walk goes to the end of the chain so that each new segment points at the copy and the
    // tail is its last segment.
    for (; part; part = part->next) {
      part->curve = c;
      tail = part;
    }
  }
  return c;
}

bool CCurve::ElevateQuadratics() {
  for (CCurveSeg* s = firstSeg; s; s = s->next) {
    if (s->type != kQuadSeg) continue;
    CCurveSeg* cubic = s->ElevateDegree();
    if (!cubic) return false;
    cubic->InsertAfter(s);
    s->Unlink();
    delete s;
    // Going on from the cubic resumes the walk at the segment after the replaced quadratic.
    s = cubic;
  }
  return true;
}

bool CCurve::SplitAtYExtrema() {
  for (CCurveSeg* s = firstSeg; s;) {
    // The next segment is read before splitting, so the pieces a split inserts are not visited
    // again.
    CCurveSeg* following = s->next;
    int ok = 1;
    if (s->type == kQuadSeg) ok = static_cast<CQuadSeg*>(s)->SplitAtYExtremum();
    if (s->type == kCubicSeg) ok = static_cast<CCubicSeg*>(s)->SplitAtYExtrema();
    // The walk stops at the first failed split, and splits already made stay.
    if (!ok) return false;
    s = following;
  }
  return true;
}

bool CCurve::SplitAtDirectionExtrema(const RPoint2& d) {
  for (CCurveSeg* s = firstSeg; s;) {
    CCurveSeg* following = s->next;
    int ok = 1;
    if (s->type == kQuadSeg) ok = static_cast<CQuadSeg*>(s)->SplitAtDirectionExtremum(d);
    if (s->type == kCubicSeg) ok = static_cast<CCubicSeg*>(s)->SplitAtYExtrema();
    if (!ok) return false;
    s = following;
  }
  return true;
}
