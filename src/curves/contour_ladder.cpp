/*
 * Offsets each rung from the rung before and chains the rungs as siblings, each rung's depth being
 * the running sum of the steps; an allocation failure discards everything built so far.
 */
#include "curves/contour_ladder.h"

#include "curves/curve_group.h"
#include "curves/offset.h"

CCurveGroup* BuildContourLadder(const CCurveGroup* forest, float step, int count) {
  if (count < 1 || !forest) return nullptr;
  CCurveGroup* ladder = nullptr;
  const CCurveGroup* previous = forest;
  float depth = step;
  for (int k = 0; k < count; ++k) {
    bool ok = true;
    CCurveGroup* rung = OffsetGroup(previous, step, &ok);
    if (!ok) {
      delete ladder;
      return nullptr;
    }
    // An empty offset ends the ladder early, and the rungs built before it are kept.
    if (!rung) break;
    rung->SetDepth(depth);
    depth += step;
    if (ladder) {
      ladder->AppendSiblings(rung);
    } else {
      ladder = rung;
    }
    previous = rung;
  }
  return ladder;
}
