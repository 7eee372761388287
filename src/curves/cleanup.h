// Tidying of curves: splits overlong segments, removes tiny ones and folds
// where the outline turns straight back, and straightens degenerate curved
// segments, so that offsetting and crossing detection see well-formed input.
#pragma once

struct ListEnds;
class CCurve;
class CCurveSeg;
class CCurveGroup;

// Longest segment a cleaned curve keeps; longer ones are halved.
inline constexpr float kMaxSegmentLength = 50.0f;
// Straight segments shorter than this are removed.
inline constexpr float kMinSegmentLength = 0.01f;

// One pass over the curve: 1 when it changed the curve, 0 when not, -1 when
// an allocation failed (the curve is then still a valid curve of the same
// shape, only partly cleaned).
int CleanupPass(CCurve* curve);
// Passes until one reports no change, at most 100; returns the last pass's
// result (-1 on allocation failure).
int Cleanup(CCurve* curve);
// Sees the segments of the list as each walk of a cleanup leaves them
// behind: Restart comes before each walk, then Leave for every segment, in
// the order of the list. When Cleanup returns 0, the segments seen since the
// last Restart are the cleaned list, as it stands: the last pass changed
// nothing.
class CleanupWatcher {
 public:
  virtual void Restart() = 0;
  virtual void Leave(CCurveSeg* s) = 0;

 protected:
  ~CleanupWatcher() = default;
};

// The same with the list's ends: a known last segment in `ends` is used
// instead of walking to it, and when the result is 0 `ends` holds the ends
// of the cleaned list (otherwise they are unknown). A watcher, when given,
// sees the segments as the walks leave them.
int Cleanup(CCurve* curve, ListEnds* ends, CleanupWatcher* watcher = nullptr);

// Cleans every curve of the forest and drops nodes whose curve ends up with no
// segments (or that have no curve), together with their subtrees. Returns the
// new head; *ok becomes false when an allocation failed (the forest is then
// still whole and valid).
CCurveGroup* CleanupTree(CCurveGroup* chain, bool* ok);

// Destroys the nodes of a flat chain that hold no curve or a curve without
// segments; returns the new head (null when none is left).
CCurveGroup* DropEmptyNodes(CCurveGroup* chain);
