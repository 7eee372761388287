// Offsetting: every point of an outline moved by a distance d along its left
// normal. With outer curves counter-clockwise and holes clockwise, a positive
// d shrinks the shape and a negative d grows it.
#pragma once

class CCurve;
class CCurveGroup;
class CCurveSeg;

// Offset segments meeting at a turn smaller than this cosine get no join.
inline constexpr float kJoinCosine = 0.996f;
// RemoveShortSegments only acts for distances up to this.
inline constexpr float kShortSegmentDistance = 2.0f;

// The offset of one curve as a chain of new nodes; null when the curve
// vanishes or, with *ok set false, when an allocation fails.
CCurveGroup* OffsetCurve(const CCurve* curve, float d, bool* ok);

// Removes the overlap at a corner where the last appended offset segment f
// follows a bevel: cuts the segment before the bevel and f at their crossing
// and removes what lies between. Returns the last segment of the curve, or
// null when a split cannot be allocated (the curve is then unchanged).
CCurveSeg* TrimJoin(CCurve* curve, CCurveSeg* f);

// Whether a segment shorter than |d| survives RemoveShortSegments: it goes
// when it meets a neighbour at a corner that the offset closes.
bool KeepSegment(const CCurveSeg* seg, float d);
// For |d| up to 2, removes the short segments at corners that the offset
// closes, then cleans the curve. Returns -1 on allocation failure.
int RemoveShortSegments(CCurve* curve, float d);

// Offsets every curve of the forest into one flat, cleaned chain; the
// offsets of a vanished curve's children are skipped.
CCurveGroup* OffsetForest(CCurveGroup* chain, float d, bool* ok);
// RemoveShortSegments on every curve of the forest, holes included; nodes
// whose curve becomes empty are destroyed with their subtrees. The forest must
// be oriented (outer curves counter-clockwise, holes clockwise), since which
// corners an offset closes depends on the direction of travel. Returns the
// remaining forest.
CCurveGroup* RemoveShortSegmentsForest(CCurveGroup* chain, float d, bool* ok);

// The offset of a whole curve group as a new forest (nested by containment,
// outer curves counter-clockwise); the input is not changed. Null when
// nothing is left or an allocation fails (then *ok, when given, is false).
CCurveGroup* OffsetGroup(const CCurveGroup* forest, float d, bool* ok = nullptr);
