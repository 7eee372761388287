/*
 * Moves scan-conversion edges from scanline to scanline. Straight edges step x by dx, and
 * quadratic arcs walk forward differences and read x off a chord. The shaded variants step colour
 * and depth before their geometry moves. Copy makes nothrow copies, and DestroyEdgeChain frees a
 * chain linked through next.
 */
#include "raster/scan_edge.h"

#include <algorithm>
#include <new>

#include "geometry/tolerance.h"
#include "raster/pixel.h"

void ScanEdge::AdvanceTo(int t) {
  // Steps one whole scanline at a time, so a t at or below y changes nothing; y=3, dx=0.5, t=5
  // takes two steps and adds 1.0 to x.
  while (y < float(t)) {
    y += 1.0f;
    x += dx;
  }
}

ScanEdge* ScanEdge::Copy() const { return new (std::nothrow) ScanEdge(*this); }

void QuadScanEdge::SetArc(float x0, float y0, float qx, float qy, float x1, float y1,
                          int subSteps) {
  x = cx = px = x0;
  y = cy = py = y0;
  steps = subSteps;
  // Forward differences of P(s) = A s^2 + B s + P0 at step h:
  // first h B + h^2 A, second 2 h^2 A, with A = P0 - 2Q + P1, B = 2(Q - P0).
  float h = 1.0f / float(subSteps);
  float ax = x0 - 2.0f * qx + x1, ay = y0 - 2.0f * qy + y1;
  ddx1 = 2.0f * h * (qx - x0) + h * h * ax;
  ddy1 = 2.0f * h * (qy - y0) + h * h * ay;
  ddx2 = 2.0f * h * h * ax;
  ddy2 = 2.0f * h * h * ay;
}

void QuadScanEdge::AdvanceTo(int t) {
  float target = float(t);
  while (FloatCompare(cy, target) < 0) {
    px = cx;
    py = cy;
    cy += ddy1;
    ddy1 += ddy2;
    cx += ddx1;
    ddx1 += ddx2;
    // When the sub-step budget runs out, cy is snapped to the target, so the walk ends on the
    // scanline even if the differences fall short of it.
    if (--steps <= 0) {
      cy = target;
      break;
    }
  }
  // x where the chord between the last two samples crosses the scanline.
  if (cy != py) x = px + (target - py) / (cy - py) * (cx - px);
  y = target;
}

void QuadScanEdge::FollowToEnd() {
  for (; steps > 0; --steps) {
    cy += ddy1;
    ddy1 += ddy2;
    cx += ddx1;
    ddx1 += ddx2;
  }
  x = cx;
}

ScanEdge* QuadScanEdge::Copy() const { return new (std::nothrow) QuadScanEdge(*this); }

void ScanShading::Between(std::uint32_t from, std::uint32_t to, float depthFrom, float depthTo,
                          int count, ScanEdge* edge) {
  // A count of zero or less divides by 1 instead.
  float n = float(std::max(count, 1));
  red = float(ColourChannel(from, 0));
  green = float(ColourChannel(from, 1));
  blue = float(ColourChannel(from, 2));
  dRed = (float(ColourChannel(to, 0)) - red) / n;
  dGreen = (float(ColourChannel(to, 1)) - green) / n;
  dBlue = (float(ColourChannel(to, 2)) - blue) / n;
  dDepth = (depthTo - depthFrom) / n;
  edge->color = from;
  edge->depth = depthFrom;
}

void ScanShading::Step(ScanEdge* edge) {
  red = std::clamp(red + dRed, 0.0f, 255.0f);
  green = std::clamp(green + dGreen, 0.0f, 255.0f);
  blue = std::clamp(blue + dBlue, 0.0f, 255.0f);
  // Alpha is kept from the edge's current colour; only red, green and blue are shaded.
  edge->color = MakeColour(int(red), int(green), int(blue), ColourChannel(edge->color, 3));
  edge->depth += dDepth;
}

namespace {

// One shading step per scanline between the edge's scanline and t.
void StepShading(ScanShading& shading, ScanEdge* edge, int t) {
  // Reads y before the geometry moves it, which is why both shaded AdvanceTo methods step the
  // shading first; y=2, t=5 gives three steps.
  for (int s = int(edge->y); s < t; ++s) shading.Step(edge);
}

}  // namespace

void ShadedScanEdge::AdvanceTo(int t) {
  StepShading(shading, this, t);
  ScanEdge::AdvanceTo(t);
}

ScanEdge* ShadedScanEdge::Copy() const { return new (std::nothrow) ShadedScanEdge(*this); }

void ShadedQuadScanEdge::AdvanceTo(int t) {
  StepShading(shading, this, t);
  QuadScanEdge::AdvanceTo(t);
}

ScanEdge* ShadedQuadScanEdge::Copy() const { return new (std::nothrow) ShadedQuadScanEdge(*this); }

void DestroyEdgeChain(ScanEdge* first) {
  while (first) {
    ScanEdge* next = first->next;
    delete first;
    first = next;
  }
}
