// Loop rebuilding at crossings: a self-crossing curve becomes separate simple
// loops, and two overlapping curves become the outlines of their union and of
// their overlap. Also the forest-wide forms of both, and the outline of the
// region a forest fills.
#pragma once

#include "base/block_object.h"
#include "curves/growable_array.h"
#include "geometry/point.h"

struct Crossing;
struct SegmentBoxes;
struct ListEnds;
class CCurve;
class CCurveGroup;
class CCurveSeg;

// Distance by which the two new joints at a crossing are moved apart, so the
// rebuilt loops no longer touch.
inline constexpr float kCrossingNudge = 0.01f;

// The segments of the loop a curve took at a relink, in list order, for a
// caller that walks the curve again soon (see segment_prefetch.h).
struct SegmentRoster : public CBlockObject {
  ScratchArray<CCurveSeg*> segments;
};

// Rebuilds loops at the crossings of the list, which must come from
// SplitAtCrossings on `curve` (and `other`, when given). The first loop found
// from a first-side segment becomes `curve`'s list, the first found from a
// second-side segment becomes `other`'s; every other loop comes back as a new
// node of the returned chain, which the caller owns. On allocation failure
// *ok becomes false and loops that found no node are appended to `curve`, so
// no segment is lost.
// With `ends`, ends[0] and ends[1] name a segment of `curve` and of `other`
// from which the last one is looked for (null: from the first), and come
// back as the ends of the loops that `curve` and `other` took (unknown when
// a loop could not be given a node).
// With `rosters`, the segments of the loops that `curve` and `other` take
// are appended to rosters[0] and rosters[1] (either may be null); when one
// cannot grow, *ok becomes false.
CCurveGroup* Relink(Crossing* list, CCurve* curve, CCurve* other, bool* ok, ListEnds ends[2] = nullptr,
                    SegmentRoster* const rosters[2] = nullptr);

// Separates the loops of a self-crossing curve: the curve keeps one and the
// others come back as a chain of new nodes; null when nothing crosses.
CCurveGroup* ResolveSelfCrossings(CCurve* curve, bool* ok);

// Merges two crossing curves: one becomes the outline of their union, the
// other the outline of their overlap; any further loops come back as new,
// cleaned nodes. *crossed is 1 when the curves crossed at all.
CCurveGroup* MergeCurves(CCurve* curve, CCurve* other, int* crossed, bool* ok);
// MergeCurves for curves that are clean already (Cleanup would change
// nothing): the same result without cleaning them again.
CCurveGroup* MergeCleanCurves(CCurve* curve, CCurve* other, int* crossed, bool* ok);
// The same with the noted segment boxes of both curves (see
// NoteSegmentBoxes); without them (null) the curves are searched afresh.
// With `ends`, they come back as the ends of both curves' lists when the
// curves crossed. With `rosters` too, rosters[0] and rosters[1] come back
// as the rosters of both curves when they crossed, for the caller to
// destroy (see Relink), and null otherwise.
CCurveGroup* MergeCleanCurves(CCurve* curve, CCurve* other, const SegmentBoxes* curveBoxes,
                              const SegmentBoxes* otherBoxes, int* crossed, bool* ok, ListEnds ends[2] = nullptr,
                              SegmentRoster* rosters[2] = nullptr);

// ResolveSelfCrossings on every curve of the forest; the returned loops are
// appended at the end of the top-level chain.
void ResolveSelfCrossingsTree(CCurveGroup* chain, bool* ok);

// A new node holding a new curve with the colour and depth of `like` that
// starts at `start` and takes the segment chain; null (the chain untouched)
// when an allocation fails.
CCurveGroup* NewLoopNode(const CCurve& like, const RPoint2& start, CCurveSeg* chain);

// Appends the unlinked node to the chain of new nodes from *head to *tail.
void AppendNode(CCurveGroup** head, CCurveGroup** tail, CCurveGroup* node);

// Whether two closed curves trace the same outline in the same direction,
// segment for segment (every control point within `tolerance`), possibly from
// different starting vertices. Such curves have no transversal crossing, so
// merging cannot join them: the second would survive as a copy and count twice.
bool TraceSameOutline(const CCurve* a, const CCurve* b, float tolerance);

// Flattens the forest and merges every pair of crossing curves with
// MergeCurves; of curves that trace the same outline in the same direction
// (within 0.01) only the first stays. Returns the new head of the cleaned,
// flat chain. The curves keep the windings of the input: where two curves
// that run the same way overlap, the outline of the overlap stays as a curve
// of its own, wound twice. This suits oriented curves whose filled region is
// where the windings add up to more than 0 (offsets: an outline's offsets
// overlapping, a hole's offset biting into its outline), with the curves that
// do not bound that region dropped afterwards.
CCurveGroup* MergeSiblingPairs(CCurveGroup* chain, bool* ok);

// Flattens the forest and rebuilds it as the outline of the region it fills,
// as shapes are prepared for rendering (UniteOutlines by the nesting rule,
// after every curve is cleaned): overlapping curves become the outline of
// their union, whichever way they run, and a curve nested in another without
// crossing it stays a hole; of near copies only the first stays. Open curves
// are kept as they are, after the others. Returns the new head of the flat
// chain; on allocation failure *ok becomes false, the forest is destroyed and
// the result is null.
CCurveGroup* ResolveSiblingOverlaps(CCurveGroup* chain, bool* ok);
