// Edges of the scan converter. Coordinates are in raster space: x grows to
// the right, the scanline index y grows with document y (scanline 0 is the
// bottom of the shape). An edge starts at its first scanline and stays
// active for `count` scanlines; advancing it moves x to the next scanline.
//
// Boundary edges open and close filled spans (even-odd); the others only
// split spans so that colour is interpolated between them.
#pragma once

#include <cstdint>

#include "base/block_object.h"

class ScanEdge : public CBlockObject {
 public:
  int count = 0;      // scanlines the edge is still active for
  float x = 0;        // where the edge crosses the current scanline
  float y = 0;        // current scanline
  float dx = 0;       // change of x per scanline
  float depth = 0;    // the owning curve's depth
  std::uint32_t color = 0;  // the owning curve's colour, 0xAABBGGRR
  int boundary = 0;   // 1 for a boundary edge
  ScanEdge* next = nullptr;
  ScanEdge* previous = nullptr;

  ScanEdge() = default;
  virtual ~ScanEdge() = default;

  // Moves the edge on to scanline t (t above the current scanline).
  virtual void AdvanceTo(int t);
  // Once advanced to its last scanline, moves x on to where the followed
  // line or arc ends. A straight edge is there already.
  virtual void FollowToEnd() {}
  // An unlinked copy; null when allocation fails.
  virtual ScanEdge* Copy() const;

 protected:
  ScanEdge(const ScanEdge&) = default;
};

// A quadratic arc followed by forward differencing: the arc is sampled in
// `steps` equal parameter steps and x is read off the chord between the last
// two samples around the scanline.
class QuadScanEdge : public ScanEdge {
 public:
  float cx = 0, cy = 0;      // current arc sample
  float px = 0, py = 0;      // previous arc sample
  float ddx1 = 0, ddy1 = 0;  // first differences
  float ddx2 = 0, ddy2 = 0;  // second differences
  int steps = 0;             // sub-steps left

  QuadScanEdge() = default;
  // The arc from (x0, y0) through control (qx, qy) to (x1, y1), y0 < y1,
  // sampled in `subSteps` steps.
  void SetArc(float x0, float y0, float qx, float qy, float x1, float y1, int subSteps);

  void AdvanceTo(int t) override;
  // Walks the rest of the arc: near the top of a curve its end is truncated
  // to a scanline below the arc's highest point, so the arc crosses that
  // last scanline before it ends and runs along it to its end point.
  void FollowToEnd() override;
  ScanEdge* Copy() const override;

 protected:
  QuadScanEdge(const QuadScanEdge&) = default;
};

// Colour channels carried as floats with their change per scanline, and the
// change of depth per scanline. On every scanline step the channels move on,
// are clamped to 0..255 and stored, truncated, as the edge's colour.
struct ScanShading {
  float red = 0, green = 0, blue = 0;
  float dRed = 0, dGreen = 0, dBlue = 0;
  float dDepth = 0;

  // Shading from colour `from` to colour `to` over `count` scanlines.
  void Between(std::uint32_t from, std::uint32_t to, float depthFrom, float depthTo, int count,
               ScanEdge* edge);
  // One scanline step of the colour and depth of `edge`.
  void Step(ScanEdge* edge);
};

class ShadedScanEdge : public ScanEdge {
 public:
  ScanShading shading;

  ShadedScanEdge() = default;
  void AdvanceTo(int t) override;
  ScanEdge* Copy() const override;

 protected:
  ShadedScanEdge(const ShadedScanEdge&) = default;
};

class ShadedQuadScanEdge : public QuadScanEdge {
 public:
  ScanShading shading;

  ShadedQuadScanEdge() = default;
  void AdvanceTo(int t) override;
  ScanEdge* Copy() const override;

 protected:
  ShadedQuadScanEdge(const ShadedQuadScanEdge&) = default;
};

// Destroys a chain of edges linked through `next`.
void DestroyEdgeChain(ScanEdge* first);
