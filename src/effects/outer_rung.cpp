#include "effects/outer_rung.h"

#include <cmath>

#include "curves/contour_ladder.h"
#include "curves/curve_group.h"
#include "curves/outline_union.h"
#include "geometry/tolerance.h"

namespace {

// The boundary flag of the scan converter's segments.
constexpr unsigned kBoundarySegment = 4;

// A loop of a rung narrower than this on average (twice its area over its
// length) is a counter that growing the shape closed: its two sides, kept a
// few hundredths apart by the rounding and the joins of the offset, would
// draw as a dash. A tenth of a unit is a tenth of a pixel at unit scale.
constexpr float kClosedCounterWidth = 0.1f;

bool HasOutline(const CCurveGroup* node) { return node->curve && node->curve->firstSeg; }

}  // namespace

int RungsToReach(int distance) { return distance > 1 ? (distance + 1) / 2 : 1; }

bool AppendMarkedLadder(CCurveGroup* g, float step, int rungs, bool wholeForest, float* deepest) {
  g->SetDepth(0.0f);
  CCurveGroup* ladder = BuildContourLadder(g, step, rungs);
  if (!ladder) return false;
  ladder->Flatten();
  *deepest = DeepestDepth(ladder);
  g->AppendSiblings(ladder);
  MarkDeepestRung(g, *deepest, wholeForest);
  return true;
}

float DeepestDepth(const CCurveGroup* forest) {
  float deepest = 0.0f;
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    if (HasOutline(n)) deepest = std::fmax(deepest, std::fabs(n->curve->depth));
  }
  return deepest;
}

bool OnDeepestRung(const CCurveGroup* node, float deepest) {
  return HasOutline(node) && FloatCompare(std::fabs(node->curve->depth), deepest) >= 0;
}

void MarkDeepestRung(CCurveGroup* chain, float deepest, bool wholeForest) {
  for (CCurveGroup* n = chain; n; n = wholeForest ? NextInForest(n, chain) : n->next) {
    if (OnDeepestRung(n, deepest)) n->curve->SetSegmentFlags(kBoundarySegment);
  }
}

CCurveGroup* KeepDeepestRung(CCurveGroup* forest, float deepest) {
  forest->Flatten();
  CCurveGroup* kept = nullptr;
  CCurveGroup* tail = nullptr;
  CCurveGroup* n = forest->Root();
  while (n) {
    CCurveGroup* following = n->next;
    n->Unlink();  // flattened: the node has no children
    if (!OnDeepestRung(n, deepest) || MeanWidth(*n->curve) < kClosedCounterWidth) {
      delete n;
    } else {
      if (tail) n->InsertAfter(tail);
      else kept = n;
      tail = n;
    }
    n = following;
  }
  return kept;
}
