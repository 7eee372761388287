// Crossings: the places where an outline passes through itself or through
// another outline (as opposed to merely touching it), and the splitting of
// segments so that every crossing lies exactly on a vertex of both outlines.
#pragma once

#include "base/block_object.h"
#include "curves/cleanup.h"
#include "geometry/point.h"
#include "geometry/rect.h"

class CCurve;
class CCurveSeg;

// One crossing point, in a singly linked list that its builder owns.
struct Crossing : public CBlockObject {
  float tA;
  float tB;
  RPoint2 pointA;  // end point of segA once split
  RPoint2 pointB;  // end point of segB once split
  CCurveSeg* segA;
  CCurveSeg* segB;
  Crossing* next;
};

// Frees every record of the list.
void DestroyCrossings(Crossing* list);

// Direction of travel arriving at t of the segment (the previous segment's at
// t = 0, wrapping round a closed curve). Returns 0 without output when there
// is no previous segment.
int TangentBefore(const CCurveSeg* seg, float t, float* dx, float* dy);
// Direction of travel leaving t of the segment (the next segment's at t = 1,
// wrapping round a closed curve). Returns 0 without output when there is none.
int TangentAfter(const CCurveSeg* seg, float t, float* dx, float* dy);

// 1 when the outlines pass through each other at this intersection, 0 when
// they only touch or run along each other.
int IsCrossing(const CCurveSeg* a, float tA, const CCurveSeg* b, float tB);

// Crossings of the curve with itself. Cubics that run back along their chord
// are split first. Null when there are none, or on allocation failure (then
// *ok becomes false; splits already made stay).
Crossing* FindSelfCrossings(CCurve* curve, bool* ok);
// Crossings between two curves; null when there are none or on allocation
// failure (*ok false).
Crossing* FindCrossings(CCurve* curve, CCurve* other, bool* ok);

// The boxes of one curve's segments, noted once and sorted along x, for a
// curve that meets many others while it does not change: each search for
// crossings then looks only at the boxes near the other curve instead of
// walking the whole list again.
struct SegmentBoxes;
// Null when an allocation fails (*ok false) and when a box is not finite
// (such curves are searched the plain way).
// `count`, when known, is the number of segments (saves a walk).
SegmentBoxes* NoteSegmentBoxes(const CCurve* curve, bool* ok, int count = -1);
void DestroySegmentBoxes(SegmentBoxes* boxes);

// Notes the boxes of a curve's segments as a cleanup walks it, so that a
// curve that is cleaned and then noted is walked once for both. `expected`
// is about the number of segments.
class SegmentBoxNotes final : public CleanupWatcher {
 public:
  SegmentBoxNotes(const CCurve* curve, int expected);
  SegmentBoxNotes(const SegmentBoxNotes&) = delete;
  SegmentBoxNotes& operator=(const SegmentBoxNotes&) = delete;
  ~SegmentBoxNotes();
  void Restart() override;
  void Leave(CCurveSeg* s) override;
  // After a cleanup that returned 0: the notes of the cleaned curve, as
  // NoteSegmentBoxes would make them; null when an allocation failed (*ok
  // false) or a box is not finite.
  SegmentBoxes* Take(bool* ok);
  // Whether an allocation for the notes failed (at any walk).
  bool Failed() const { return failed_; }

 private:
  const CCurve* curve_;
  SegmentBoxes* notes_ = nullptr;
  bool failed_ = false;
};
// The number of segments the curve had when its boxes were noted.
int NotedSegmentCount(const SegmentBoxes& boxes);
// The curve's hull (CCurve::GetHullBounds) when its boxes were noted.
FPRect NotedHull(const SegmentBoxes& boxes);
// The rectangle round every noted box: FindCrossings with the noted boxes
// finds nothing between two curves whose spans stay apart.
FPRect NotedSpan(const SegmentBoxes& boxes);
// The curve's last segment when its boxes were noted. Splits since then put
// the new last segment after it.
CCurveSeg* NotedLastSegment(const SegmentBoxes& boxes);
// Asks the cache for every noted segment (see segment_prefetch.h), for a
// walk of the curve that follows at once; the notes must still hold.
void PrefetchNotedSegments(const SegmentBoxes& boxes);
// FindCrossings with the noted boxes of both curves, which must not have
// changed since they were noted; the same list.
Crossing* FindCrossings(CCurve* curve, CCurve* other, const SegmentBoxes& curveBoxes,
                        const SegmentBoxes& otherBoxes, bool* ok);

// Splits segments so that every crossing ends both its segments, and makes
// the two ends identical. Records that cannot be placed on a vertex (the
// start of an open curve) are dropped from the list. Returns 0 on allocation
// failure (splits already made stay).
int SplitAtCrossings(Crossing** list);
