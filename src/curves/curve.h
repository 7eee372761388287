// A closed curve: a start point followed by a doubly linked list of segments.
// The curve owns its segments. It is closed when the last segment ends on the
// start within the tolerance; there is no separate closing segment.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/block_object.h"
#include "curves/segment.h"
#include "geometry/matrix.h"
#include "geometry/point.h"
#include "geometry/rect.h"
#include "geometry/tolerance.h"

class CCurveGroup;
class CView3D;
struct RayBands;

class CCurve : public CBlockObject {
 public:
  std::uint32_t color;  // 0xAABBGGRR
  RPoint2 start;
  float depth;          // signed distance from the source outline, for offset contours
  CCurveGroup* group;
  CCurveSeg* firstSeg;

  CCurve();
  virtual ~CCurve();

  CCurve(const CCurve&) = delete;
  CCurve& operator=(const CCurve&) = delete;

  virtual FPRect GetBounds() const;
  virtual void GetBounds(FPRect& r) const;
  // Direction of travel in y just before / after parameter t of `seg`,
  // walking to neighbouring segments while a segment gives 0.
  virtual int YDirectionBefore(const CCurveSeg* seg, float t) const;
  virtual int YDirectionAfter(const CCurveSeg* seg, float t) const;

  void AppendSegment(CCurveSeg* seg);
  void AppendSegments(CCurveSeg* chain);
  void SetSegments(CCurveSeg* chain);
  // Appends a straight segment to (x, y); false when allocation fails.
  bool LineTo(float x, float y);
  CCurveSeg* LastSegment() const;
  int SegmentCount() const;
  RPoint2 GetStart() const { return start; }
  void SetStart(const RPoint2& p) { start = p; }
  int IsClosed() const;
  FPRect GetHullBounds() const;
  void Transform(const CMatrix& m);
  // Deep copy; null on allocation failure.
  CCurve* Copy() const;
  // Twice the enclosed area, positive for counter-clockwise in a y-up frame.
  float SignedArea() const;
  void Reverse();
  void SetSegmentFlags(unsigned mask);
  void ClearSegmentFlags(unsigned mask);
  void RoundCoordinates();
  // 0 inside, 1 outside, 2 on the curve.
  int ContainsPoint(float x, float y) const;
  // 0 when `other` lies inside, 1 outside, 2 undecided (every sample on this curve).
  int ContainsCurve(const CCurve* other) const;
  // The same tests given this curve's GetHullBounds and, when made, its
  // NoteRayBands, for callers that test many points or curves against one
  // unchanged curve.
  int ContainsPoint(float x, float y, const FPRect& hull, const RayBands* bands = nullptr) const;
  int ContainsCurve(const CCurve* other, const FPRect& hull, const RayBands* bands = nullptr) const;
  // Copy with cubics replaced by quadratics; on a failure the copy holds what
  // was built so far (null only when the curve itself cannot be made).
  CCurve* CopyAsQuadratics(float tolerance) const;
  // The operations below return false when an allocation fails; the curve
  // stays a valid curve of the same shape.
  bool ElevateQuadratics();
  bool SplitAtYExtrema();
  bool SplitAtDirectionExtrema(const RPoint2& d);
  // Perspective projection of the curve at object depth z through the view.
  void ProjectToView(const CView3D& view, float z);

  bool Write(std::FILE* f) const;
  // Reads a curve record after its code: version, colour, start, depth, then
  // segment records until -1 (unknown codes are skipped). False when the
  // text is broken, an allocation fails, or more segments arrive than
  // *segmentBudget allows (the budget is decremented per segment; null means
  // no budget); the segments read so far stay.
  bool Read(std::FILE* f, long* segmentBudget = nullptr);
};

// A curve's segments sorted into horizontal bands, so that a point test
// looks only at the segments near the point's height instead of walking the
// whole curve. Null when an allocation fails (*ok becomes false) and when
// bands would not pay (a short curve, a coordinate that is not finite, or
// segments that reach across most bands); tests then walk the curve.
RayBands* NoteRayBands(const CCurve& curve, const FPRect& hull, bool* ok);
void DestroyRayBands(RayBands* bands);

// Whether (x, y) lies off the hull by more than the tolerance: the first
// step of ContainsPoint, which then answers 1 (outside) at once.
inline bool OutsideHull(float x, float y, const FPRect& hull) {
  return FloatCompare(x, hull.xMin) == -1 || FloatCompare(x, hull.xMax) == 1 ||
         FloatCompare(y, hull.yMin) == -1 || FloatCompare(y, hull.yMax) == 1;
}
// The point of `curve` that ContainsCurve tests first; false when the curve
// has no segments (ContainsCurve then answers 2).
bool FirstCurveSample(const CCurve& curve, RPoint2* p);
