/*
 * Composes, inverts and applies affine transforms in the row-vector form of affine.h, and checks
 * them for non-finite values.
 */
#include "hostapp/affine.h"

#include <cmath>

Affine Compose(const Affine& m, const Affine& n) {
  Affine r;
  r.a = m.a * n.a + m.b * n.c;
  r.b = m.a * n.b + m.b * n.d;
  r.c = m.c * n.a + m.d * n.c;
  r.d = m.c * n.b + m.d * n.d;
  // The first transform's translation passes through the second one's linear part. For example, a
  // shift of tx 1 followed by a scale of 2 gives r.tx = 2.
  r.tx = m.tx * n.a + m.ty * n.c + n.tx;
  r.ty = m.tx * n.b + m.ty * n.d + n.ty;
  return r;
}

bool Invert(const Affine& m, Affine* inverse) {
  double det = m.a * m.d - m.b * m.c;
  // A zero or non-finite determinant means there is no inverse.
  if (!std::isfinite(det) || det == 0.0) return false;
  Affine r;
  r.a = m.d / det;
  r.b = -m.b / det;
  r.c = -m.c / det;
  r.d = m.a / det;
  r.tx = -(m.tx * r.a + m.ty * r.c);
  r.ty = -(m.tx * r.b + m.ty * r.d);
  // A tiny determinant can overflow the inverse. On any failure, *inverse is left as it was.
  if (!IsFiniteAffine(r)) return false;
  *inverse = r;
  return true;
}

void Apply(const Affine& m, double x, double y, double* xOut, double* yOut) {
  *xOut = m.a * x + m.c * y + m.tx;
  *yOut = m.b * x + m.d * y + m.ty;
}

bool IsFiniteAffine(const Affine& m) {
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty);
}
