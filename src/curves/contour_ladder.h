// A ladder of contours: successive offsets of a shape, each rung the offset
// of the one before, carrying its distance from the source outline as depth.
#pragma once

class CCurveGroup;

// Up to `count` rungs, each OffsetGroup(previous rung, step), chained as
// siblings in order; rung k has depth k·step (summed in single precision).
// Stops early when an offset leaves nothing. Null when count < 1, when the
// first offset leaves nothing, or when an allocation fails. The input is
// not changed.
CCurveGroup* BuildContourLadder(const CCurveGroup* forest, float step, int count);
