// Small curve groups for rasteriser tests: rectangles and circles made of
// quadratic arcs, nested as outline and hole (or inner contour).
#pragma once

#include <cmath>
#include <cstdint>
#include <new>

#include "curves/curve.h"
#include "curves/curve_group.h"

// A closed circle of eight quadratic arcs, counter-clockwise.
inline CCurve* MakeCircleCurve(float cx, float cy, float r, std::uint32_t colour) {
  CCurve* c = new (std::nothrow) CCurve;
  if (!c) return nullptr;
  c->color = colour;
  c->start = RPoint2(cx + r, cy);
  const float k = 3.14159265f / 4.0f;
  const float rc = r / std::cos(k / 2.0f);  // control radius of a 45-degree arc
  for (int i = 0; i < 8; ++i) {
    CQuadSeg* q = new (std::nothrow) CQuadSeg;
    if (!q) {
      delete c;
      return nullptr;
    }
    float mid = k * (float(i) + 0.5f), end = k * float(i + 1);
    q->ctrl = RPoint2(cx + rc * std::cos(mid), cy + rc * std::sin(mid));
    q->end = RPoint2(cx + r * std::cos(end), cy + r * std::sin(end));
    if (i == 7) q->end = c->start;
    c->AppendSegment(q);
  }
  return c;
}

inline CCurve* MakeRectCurve(float x0, float y0, float x1, float y1, std::uint32_t colour) {
  CCurve* c = new (std::nothrow) CCurve;
  if (!c) return nullptr;
  c->color = colour;
  c->start = RPoint2(x0, y0);
  if (!c->LineTo(x1, y0) || !c->LineTo(x1, y1) || !c->LineTo(x0, y1) || !c->LineTo(x0, y0)) {
    delete c;
    return nullptr;
  }
  return c;
}

// A node holding `outer`, with `inner` (when given) as its only child.
inline CCurveGroup* MakeNested(CCurve* outer, CCurve* inner = nullptr) {
  CCurveGroup* g = new (std::nothrow) CCurveGroup;
  g->SetCurve(outer);
  if (inner) {
    CCurveGroup* child = new (std::nothrow) CCurveGroup;
    child->SetCurve(inner);
    g->AddChildren(child);
  }
  return g;
}
