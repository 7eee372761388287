// CMatrix: a 2D affine transform in the row-vector convention. A point maps as
// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
#pragma once

#include "geometry/point.h"

class CMatrix {
 public:
  float a, b, c, d, tx, ty;

  // The identity.
  CMatrix() : a(1.0f), b(0.0f), c(0.0f), d(1.0f), tx(0.0f), ty(0.0f) {}
  CMatrix(float a_, float b_, float c_, float d_, float tx_, float ty_)
      : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

  void SetIdentity() { *this = CMatrix(); }

  // The mapped point of (x, y).
  void Map(float x, float y, float& xOut, float& yOut) const {
    xOut = a * x + c * y + tx;
    yOut = b * x + d * y + ty;
  }
  void MapInPlace(float& x, float& y) const { Map(x, y, x, y); }
  // xy[0], xy[1] mapped in place.
  void MapInPlace(float* xy) const { MapInPlace(xy[0], xy[1]); }
  // int(x' + 0.5) and int(y' + 0.5), truncating toward zero. Values beyond
  // the int range saturate and NaN gives 0.
  void MapRounded(float x, float y, int& xOut, int& yOut) const;

  // Translation applied after the transform.
  void Translate(float dx, float dy) {
    tx += dx;
    ty += dy;
  }
  void Translate(const RPoint2& v) { Translate(v.x, v.y); }
  // Scaling applied after the transform: a, c, tx by sx; b, d, ty by sy.
  void Scale(float sx, float sy);
  // Counter-clockwise rotation in a y-up frame; translation cleared.
  void SetRotation(float angle);
};

// The point p mapped by m.
inline RPoint2 operator*(const RPoint2& p, const CMatrix& m) {
  RPoint2 r;
  m.Map(p.x, p.y, r.x, r.y);
  return r;
}
