// Small shapes for the curve tests.
#pragma once

#include <initializer_list>

#include "curves/curve.h"
#include "curves/curve_group.h"

// A closed polygon through the points, back to the first.
inline CCurve* MakePolygon(std::initializer_list<RPoint2> pts) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = *pts.begin();
  for (auto it = pts.begin() + 1; it != pts.end(); ++it) c->LineTo(it->x, it->y);
  c->LineTo(c->start.x, c->start.y);
  return c;
}

// Axis-aligned square, counter-clockwise unless clockwise is set.
inline CCurve* MakeSquare(float x0, float y0, float size, bool clockwise = false) {
  const float x1 = x0 + size, y1 = y0 + size;
  return clockwise ? MakePolygon({{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}})
                   : MakePolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline CCurveGroup* NodeWith(CCurve* c) {
  CCurveGroup* n = new (std::nothrow) CCurveGroup();
  n->SetCurve(c);
  return n;
}

// A segment appended to a curve that starts at `start`, so that GetStart works.
template <class Seg>
Seg* Attach(CCurve& c, const RPoint2& start, Seg* seg) {
  c.start = start;
  c.AppendSegment(seg);
  return seg;
}

inline CQuadSeg* NewQuad(const RPoint2& ctrl, const RPoint2& end) {
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  q->ctrl = ctrl;
  q->end = end;
  return q;
}

inline CCubicSeg* NewCubic(const RPoint2& c1, const RPoint2& c2, const RPoint2& end) {
  return new (std::nothrow) CCubicSeg(RPoint2(0, 0), c1, c2, end);
}
