// FPRect: axis-aligned float bounds (xMin, xMax, yMin, yMax), document
// coordinates y-up. tagFRECT is the same four values in window-rectangle
// order (left, top, right, bottom).
//
// Two sentinel states: the default constructor sets all four fields to the
// largest finite float (bounds not computed yet; NOT neutral for Union),
// while SetEmpty gives the empty rectangle that any Union replaces.
//
// Corner numbering (GetPoint, Rotate, Transform, outlines), i mod 4:
// 0 (xMin, yMax), 1 (xMin, yMin), 2 (xMax, yMin), 3 (xMax, yMax).
#pragma once

#include "geometry/matrix.h"
#include "geometry/point.h"

struct tagFRECT {
  float left, top, right, bottom;
};

class FPRect {
 public:
  float xMin, xMax, yMin, yMax;

  // All four fields the largest finite float (3.4028235e38).
  FPRect();
  // InitToPoint(x1, y1) then Union(x2, y2): corners in any order.
  FPRect(float x1, float y1, float x2, float y2);
  // Bounds of the n >= 1 points (xs[i], ys[i]).
  FPRect(const float* xs, const float* ys, int n);

  // xMin = yMin = +FLT_MAX, xMax = yMax = -FLT_MAX.
  void SetEmpty();
  // left = xMin, top = yMin, right = xMax, bottom = yMax.
  void GetRect(tagFRECT* r) const;
  void InitToPoint(const RPoint2& p) { InitToPoint(p.x, p.y); }
  void InitToPoint(float x, float y) {
    xMin = xMax = x;
    yMin = yMax = y;
  }
  // 1 when the rectangles do not touch, with the tolerance 0.0001.
  int IsDisjoint(const FPRect& o) const;
  // Widens each side to the other's (exact comparisons).
  void Union(const FPRect& o);
  void Union(const FPRect* o) { Union(*o); }
  // Widens to contain the point; each bound compared independently.
  void Union(const RPoint2& p) { Union(p.x, p.y); }
  void Union(float x, float y);
  // Bounds of the four corners rotated about the origin (radians).
  void Rotate(float angle);
  // Bounds of the four corners mapped by m.
  void Transform(const CMatrix& m);
  // Corner i mod 4; a negative i is taken modulo 4 into 0..3.
  RPoint2 GetPoint(int i) const;
  // Moves every side inward by d (negative enlarges); crossed sides swap.
  void Inset(float d) { Inset(d, d); }
  void Inset(float dx, float dy);
  void Offset(const RPoint2& p) { Offset(p.x, p.y); }
  void Offset(float dx, float dy) {
    xMin += dx;
    xMax += dx;
    yMin += dy;
    yMax += dy;
  }
  RPoint2 GetCenter() const { return RPoint2((xMin + xMax) * 0.5f, (yMin + yMax) * 0.5f); }
  float GetWidth() const { return xMax - xMin; }
  float GetHeight() const { return yMax - yMin; }
  // 1 when the point is inside or on an edge (exact comparisons), else 0.
  int ContainsPoint(const RPoint2& p) const {
    return (xMin <= p.x && p.x <= xMax && yMin <= p.y && p.y <= yMax) ? 1 : 0;
  }
};

// True when all four coordinates are finite numbers (neither sentinel of the
// default constructor nor an infinity or NaN).
bool IsFinite(const FPRect& r);
