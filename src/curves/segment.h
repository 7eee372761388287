// Curve segments: the straight segment (CCurveSeg, also the base class), the
// quadratic Bézier (CQuadSeg) and the cubic Bézier (CCubicSeg).
//
// A segment stores only its end point and control points; its start is the
// end of the previous segment, or the owning curve's start for the first one.
// Every geometric question asked of a stretch of outline is a virtual
// operation here, so callers never switch on the kind.
#pragma once

#include <cstdio>

#include "base/block_object.h"
#include "geometry/matrix.h"
#include "geometry/point.h"
#include "geometry/rect.h"

class CCurve;
class ScanEdge;

// Segment kinds (the `type` field).
enum : int { kStraightSeg = 0, kQuadSeg = 1, kCubicSeg = 2 };

// Bits of the `flags` field.
enum : unsigned {
  kSegBevelJoin = 1,  // straight segment inserted as a bevel join by offsetting
  kSegVisited = 2,    // visited mark of loop rebuilding
  kSegBoundary = 4,   // handed to the scan-conversion edges
};

// Object codes of the curve-group text format.
enum : int {
  kCodeEndOfList = -1,
  kCodeGroupNode = 1,
  kCodeCurve = 2,
  kCodeStraight = 3,
  kCodeQuad = 4,
  kCodeCubic = 5,
};

class CCurveSeg : public CBlockObject {
 public:
  int type;
  unsigned flags;
  RPoint2 end;
  CCurveSeg* next;
  CCurveSeg* prev;
  CCurve* curve;
  ScanEdge* edge;  // first scan-conversion edge; owned and cleared by the rasteriser

  CCurveSeg();
  CCurveSeg(float x, float y);
  virtual ~CCurveSeg();

  CCurveSeg(const CCurveSeg&) = delete;
  CCurveSeg& operator=(const CCurveSeg&) = delete;

  // Copy of every field with the links (next, prev, curve) cleared; null when
  // allocation fails.
  virtual CCurveSeg* Clone() const;
  // Bounds of the control polygon.
  virtual void GetHullBounds(FPRect& r) const;
  // Tight bounds of the segment itself.
  virtual void GetBounds(FPRect& r) const;
  // 1 with *t where dy/dt vanishes on the segment, 0 when it is monotonic in y.
  virtual int YExtremumParam(float startY, float* t) const;
  // Splits the x and y coordinate lists of the segment at t (the start given
  // explicitly). Straight: pairs in [0..1] of each array; quadratic: triples.
  // Returns the y of the split point.
  virtual float SplitCoords(float t, float startX, float startY, float leftX[3], float leftY[3],
                            float rightX[3], float rightY[3]) const;
  virtual void Transform(const CMatrix& m);
  // Point at t; either output may be null.
  virtual void Evaluate(float t, float* x, float* y) const;
  virtual void Derivative(float t, RPoint2& d) const;
  virtual void Tangent(float t, float* dx, float* dy) const;
  virtual void SecondDerivative(float t, RPoint2& d2) const;
  virtual float Length() const;
  // Splits at t; the second part is a new segment linked after this one.
  // Returns 1, or 0 when allocation fails (nothing changed then).
  virtual int SplitAt(float t);
  // Splits a cubic where it first runs back along its chord. Returns 0 only
  // when a needed allocation fails; straight and quadratic segments return 1.
  virtual int SplitAtReversal();
  // Intersections with another segment: the count (at most 2) and the
  // parameters on both; tThis and tOther need room for 2.
  virtual int Intersect(const CCurveSeg* other, float tThis[], float tOther[]) const;
  virtual int IsStraight() const;
  virtual void ReverseControls();
  // Direction of travel in y just before and just after t: -1, 0 or +1.
  // "Before" is negated, so a vertex where the curve keeps its y direction
  // gives different values before and after.
  virtual int YDirectionBefore(float t) const;
  virtual int YDirectionAfter(float t) const;
  // New unlinked segment offset by d to the left; the offset start point goes
  // to the outputs. Null on allocation failure.
  virtual CCurveSeg* OffsetCopy(float d, float* startX, float* startY) const;
  // Point at distance d to the left of t, and the derivative of that offset curve.
  virtual void OffsetPoint(float t, float d, RPoint2& point, RPoint2& tangent) const;
  // Scan-conversion edges of the segment mapped by `device`, and of the rungs
  // cast from its start; sets `edge` to the first. Null when the segment
  // spans no scanline and casts no rung. *ok becomes false when an allocation
  // failed (the chain then holds the edges made so far). Defined with the
  // rasteriser (raster/scan_edges.cpp).
  virtual ScanEdge* MakeScanEdges(const CMatrix& device, bool* ok);
  // Same shape one degree higher (straight to quadratic, quadratic to cubic);
  // null for a cubic or on allocation failure.
  virtual CCurveSeg* ElevateDegree() const;
  // The segment as four cubic control points.
  virtual void GetCubicControls(RPoint2 pts[4]) const;
  // This segment's term of twice the signed area of its curve.
  virtual float AreaTerm() const;
  // Text record: code, version, flags and points. Read starts after the code.
  virtual bool Write(std::FILE* f) const;
  virtual bool Read(std::FILE* f);

  void GetStart(float* x, float* y) const;
  // The end of the previous segment, else the curve's start, else (0, 0).
  // Inline: every walk of a list asks it of every segment.
  RPoint2 GetStart() const { return prev ? prev->end : StartOfList(); }
  // The start, the control points of its kind and the end, in order; returns
  // their number (2 to 4). The segment lies in their hull.
  int GetControlPoints(RPoint2 pts[4]) const;
  void EvaluatePoint(float t, RPoint2& p) const;
  RPoint2 DerivativePoint(float t) const;
  RPoint2 OffsetPointOnly(float t, float d) const;

  // List operations of the owning curve.
  void InsertAfter(CCurveSeg* p);
  void InsertBefore(CCurveSeg* p);
  CCurveSeg* Unlink();

 protected:
  // Shared body of Clone: copies flags and end; links and the transient edge
  // pointer stay clear.
  void CopyFieldsFrom(const CCurveSeg& other);
  // Writes code, version, flags and the given points.
  bool WriteRecord(std::FILE* f, int code, const RPoint2* pts, int count) const;
  // Reads version, flags and `count` points into the given slots.
  bool ReadRecord(std::FILE* f, RPoint2* const* pts, int count);

 private:
  // GetStart of the first segment of a list.
  RPoint2 StartOfList() const;
};

class CQuadSeg : public CCurveSeg {
 public:
  RPoint2 ctrl;

  CQuadSeg();

  CCurveSeg* Clone() const override;
  void GetHullBounds(FPRect& r) const override;
  void GetBounds(FPRect& r) const override;
  int YExtremumParam(float startY, float* t) const override;
  float SplitCoords(float t, float startX, float startY, float leftX[3], float leftY[3],
                    float rightX[3], float rightY[3]) const override;
  void Transform(const CMatrix& m) override;
  void Evaluate(float t, float* x, float* y) const override;
  void Derivative(float t, RPoint2& d) const override;
  void Tangent(float t, float* dx, float* dy) const override;
  void SecondDerivative(float t, RPoint2& d2) const override;
  float Length() const override;
  int SplitAt(float t) override;
  int IsStraight() const override;
  int YDirectionBefore(float t) const override;
  int YDirectionAfter(float t) const override;
  CCurveSeg* OffsetCopy(float d, float* startX, float* startY) const override;
  ScanEdge* MakeScanEdges(const CMatrix& device, bool* ok) override;
  CCurveSeg* ElevateDegree() const override;
  void GetCubicControls(RPoint2 pts[4]) const override;
  float AreaTerm() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;

  // x and y of start, control and end.
  void GetCoordArrays(float x[3], float y[3]) const;
  void EvaluatePoint(float t, RPoint2& p) const;
  // Splits at the y-extremum when it lies strictly inside (0, 1): this segment
  // keeps the left half. Returns 0 only on allocation failure.
  int SplitAtYExtremum();
  // Splits where the derivative is perpendicular to the direction d.
  // Returns 0 only on allocation failure.
  int SplitAtDirectionExtremum(const RPoint2& d);

 private:
  // Polynomial form A·t² + B·t + S of the segment.
  void Coefficients(RPoint2& a, RPoint2& b, RPoint2& s) const;
  // Keeps [0, t] here and links a new quadratic for [t, 1] after this one.
  int SplitWithNew(float t, unsigned newFlags);
};

class CCubicSeg : public CCurveSeg {
 public:
  RPoint2 ctrl1;
  RPoint2 ctrl2;

  CCubicSeg();
  // The start is not stored; it is accepted for symmetry with the control points.
  CCubicSeg(const RPoint2& start, const RPoint2& c1, const RPoint2& c2, const RPoint2& e);

  CCurveSeg* Clone() const override;
  void GetHullBounds(FPRect& r) const override;
  void GetBounds(FPRect& r) const override;
  void Transform(const CMatrix& m) override;
  void Evaluate(float t, float* x, float* y) const override;
  void Derivative(float t, RPoint2& d) const override;
  void Tangent(float t, float* dx, float* dy) const override;
  void SecondDerivative(float t, RPoint2& d2) const override;
  float Length() const override;
  int SplitAt(float t) override;
  int SplitAtReversal() override;
  int IsStraight() const override;
  void ReverseControls() override;
  CCurveSeg* OffsetCopy(float d, float* startX, float* startY) const override;
  CCurveSeg* ElevateDegree() const override;
  void GetCubicControls(RPoint2 pts[4]) const override;
  float AreaTerm() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;

  // Start, both controls and end.
  void GetControlPoints(RPoint2 pts[4]) const;
  void GetCoordArrays(float x[4], float y[4]) const;
  // Chain of new unlinked straight or quadratic segments that follows the
  // cubic within `tolerance`; null on allocation failure.
  CCurveSeg* ToQuadratics(float tolerance) const;
  // Splits at every y-extremum inside (0, 1) so each part is monotonic in y.
  // Returns 0 only on allocation failure (splits already made stay).
  int SplitAtYExtrema();

 private:
  // Polynomial form A·t³ + B·t² + Cc·t + S of the segment.
  void Coefficients(RPoint2& a, RPoint2& b, RPoint2& c, RPoint2& s) const;
};

// Destroys a chain of segments linked through `next` (no recursion).
void DestroySegmentChain(CCurveSeg* first);
