// Picking the deepest rung out of a contour ladder. The blur and the offset
// effect append an outward (or inward) ladder to the shape and want only its
// last rung: as the boundary of the fill, or as the resulting shape. A curve
// belongs to that rung when it has segments and its absolute depth is at
// least the deepest depth of the ladder (tolerant comparison).
#pragma once

class CCurveGroup;

// Rungs of spacing 2 that reach a distance: half of it rounded up, at least 1.
int RungsToReach(int distance);

// Sets the shape `g` to depth 0, builds its ladder of `rungs` contours at
// `step`, flattens the ladder onto g's top-level chain and marks its deepest
// rung as the fill boundary (on the top-level chain, or in the whole forest).
// The deepest depth goes to *deepest. False, with g as it was apart from its
// depth, when no ladder could be built.
bool AppendMarkedLadder(CCurveGroup* g, float step, int rungs, bool wholeForest, float* deepest);

// Largest absolute depth over the curves of the forest that have segments;
// 0 for none.
float DeepestDepth(const CCurveGroup* forest);

// True when the node's curve belongs to the rung at depth `deepest`.
bool OnDeepestRung(const CCurveGroup* node, float deepest);

// Sets the boundary flag on every segment of the curves that belong to the
// deepest rung: only on the top-level chain, or in the whole forest.
void MarkDeepestRung(CCurveGroup* chain, float deepest, bool wholeForest);

// Flattens the forest and keeps, in order, the nodes on the deepest rung
// except loops with no width left (counters that closed); every other node
// is destroyed. Returns the head of the kept chain, or null
// when nothing is kept (then the whole forest is destroyed).
CCurveGroup* KeepDeepestRung(CCurveGroup* forest, float deepest);
