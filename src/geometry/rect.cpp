/*
 * Builds and edits axis-aligned float bounds: constructors seed from one point and widen with
 * Union, while Rotate and Transform rebuild the bounds from the four mapped corners that GetPoint
 * numbers.
 */
#include "geometry/rect.h"

#include <cfloat>
#include <cmath>

FPRect::FPRect() : xMin(FLT_MAX), xMax(FLT_MAX), yMin(FLT_MAX), yMax(FLT_MAX) {}

FPRect::FPRect(float x1, float y1, float x2, float y2) {
  InitToPoint(x1, y1);
  Union(x2, y2);
}

// Reads xs[0] and ys[0] unconditionally, so n must be at least 1; n of 1 gives a zero-size
// rectangle.
FPRect::FPRect(const float* xs, const float* ys, int n) {
  InitToPoint(xs[0], ys[0]);
  for (int i = 1; i < n; ++i) Union(xs[i], ys[i]);
}

void FPRect::SetEmpty() {
  xMin = yMin = FLT_MAX;
  xMax = yMax = -FLT_MAX;
}

void FPRect::GetRect(tagFRECT* r) const {
  r->left = xMin;
  r->top = yMin;
  r->right = xMax;
  r->bottom = yMax;
}

int FPRect::IsDisjoint(const FPRect& o) const {
  // Edges closer than the tolerance count as touching, so rectangles 0.00005 apart give 0.
  if (FloatCompare(xMax, o.xMin) == -1) return 1;
  if (FloatCompare(xMin, o.xMax) == 1) return 1;
  if (FloatCompare(yMin, o.yMax) == 1) return 1;
  if (FloatCompare(yMax, o.yMin) == -1) return 1;
  return 0;
}

void FPRect::Union(const FPRect& o) {
  if (o.xMin < xMin) xMin = o.xMin;
  if (o.xMax > xMax) xMax = o.xMax;
  if (o.yMin < yMin) yMin = o.yMin;
  if (o.yMax > yMax) yMax = o.yMax;
}

void FPRect::Union(float x, float y) {
  // Independent tests, so a point also widens an empty rectangle on both sides.
  if (x < xMin) xMin = x;
  if (x > xMax) xMax = x;
  if (y < yMin) yMin = y;
  if (y > yMax) yMax = y;
}

void FPRect::Rotate(float angle) {
  CMatrix r;
  r.SetRotation(angle);
  Transform(r);
}

void FPRect::Transform(const CMatrix& m) {
  FPRect out;
  // Seeded with InitToPoint, since Union on the default sentinel would keep xMax and yMax at the
  // largest float.
  out.InitToPoint(GetPoint(0) * m);
  for (int i = 1; i < 4; ++i) out.Union(GetPoint(i) * m);
  *this = out;
}

RPoint2 FPRect::GetPoint(int i) const {
  // Wraps negative indices: i = -1 gives -1 % 4 = -1, plus 4 is 3, so corner 3.
  switch (((i % 4) + 4) % 4) {
    case 0: return RPoint2(xMin, yMax);
    case 1: return RPoint2(xMin, yMin);
    case 2: return RPoint2(xMax, yMin);
    default: return RPoint2(xMax, yMax);
  }
}

void FPRect::Inset(float dx, float dy) {
  xMin += dx;
  xMax -= dx;
  yMin += dy;
  yMax -= dy;
  // Example: xMin 0 and xMax 2 inset by 3 become 3 and -1, swapped to [-1, 3].
  if (xMin > xMax) {
    const float t = xMin;
    xMin = xMax;
    xMax = t;
  }
  if (yMin > yMax) {
    const float t = yMin;
    yMin = yMax;
    yMax = t;
  }
}

bool IsFinite(const FPRect& r) {
  return std::isfinite(r.xMin) && std::isfinite(r.xMax) && std::isfinite(r.yMin) && std::isfinite(r.yMax);
}
