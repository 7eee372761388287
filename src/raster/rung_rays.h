// The vertical rays that a rung casts from a top or bottom vertex of a curve
// to find the nearest other curve straight above or below it, and an index of
// the forest's curves and segments by their x extent that lets the rays pass
// over everything far to the side of the vertex.
#pragma once

#include "curves/growable_array.h"
#include "geometry/point.h"

class CCurve;
class CCurveGroup;
class CCurveSeg;

struct RayHit {
  const CCurve* curve = nullptr;
  float y = 0;
  float distance = 0;
};

class RungIndex {
 public:
  // Notes every curve of the forest that starts at the head of group's chain
  // and every segment by the x extent of its control points, and lists them
  // in bands over x: the curves of each chain and the segments of each curve.
  // False when an allocation failed. A forest with a coordinate that is not
  // finite gets no notes: the rays then walk every candidate. Called once.
  bool Note(const CCurveGroup* group);

  // The nearest crossing of the candidates' curves with the vertical rays
  // from v, up to `reach` long, in the order the plain walk takes them (see
  // CastRays); false when the notes do not cover the ray.
  bool Cast(const CCurve* own, const RPoint2& v, float reach, RayHit* best) const;

 private:
  struct SegNote {
    const CCurveSeg* seg;
    float lo, hi;  // smallest and largest control point x
  };
  struct NodeNote {
    const CCurveGroup* node;
    float lo, hi;  // smallest and largest control point x of its curve
    int firstSeg, segCount;
    int segBands;    // run of bands over its segments, -1 when it has none
    int childBands;  // run of bands over its child chain's curves, -1 when none
  };
  // A run of bands over x: band k lists, in their order, the members whose
  // noted extent widened by `reach_` meets [left + k·width, left + (k+1)·width).
  struct BandRun {
    float left, width;
    int count;
    int first;  // band k is members_[bounds_[first + k]] up to members_[bounds_[first + k + 1]]
    int BandOf(float x) const;
  };
  struct Extent {
    int member;
    float lo, hi;
  };

  bool NoteNodes(const CCurveGroup* head, int nodes, int segs);
  bool MakeSlots();
  const NodeNote* Find(const CCurveGroup* n) const;
  unsigned Probe(const CCurveGroup* n) const;
  bool NoteChain(const CCurveGroup* head, int* run);
  bool AddRun(int* run);
  void NearestOnNoted(const NodeNote& note, const CCurve* own, const RPoint2& v, float reach,
                      RayHit* best) const;
  void NearestInChain(int run, const CCurve* own, const RPoint2& v, float reach, RayHit* best) const;

  bool noted_ = false;
  float size_ = 0;   // the largest |x| of any control point
  float reach_ = 0;  // how far beyond its extent a member is listed
  int topBands_ = -1;
  ScratchArray<NodeNote> nodes_;  // in pre-order
  ScratchArray<SegNote> segs_;    // each curve's in order, curve after curve
  ScratchArray<BandRun> runs_;
  ScratchArray<int> bounds_;
  ScratchArray<int> members_;  // indices into segs_ or nodes_
  ScratchArray<int> slots_;    // open-addressed table of indices into nodes_, -1 when free
  unsigned mask_ = 0;
  ScratchArray<Extent> extents_;  // of the run being made
  ScratchArray<int> cursor_;      // of the run being made
};

// The nearest crossing of the vertical rays from v (a vertex of `own`), up to
// `reach` long, with the candidates in order: the parent's curve, the
// children's curves, then the curves of own's node and its siblings. A
// crossing of own at distance 0 is the vertex itself and does not count. The
// index, when given, passes over the candidates far to the side.
RayHit CastRays(const CCurve* own, const RPoint2& v, float reach, const RungIndex* index);
