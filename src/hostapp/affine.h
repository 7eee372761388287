// A 2D affine transform in double precision, row-vector convention:
// (x, y) maps to (a x + c y + tx, b x + d y + ty). The SVG side keeps its
// transforms in this form so that nested transforms lose nothing before the
// document's single-precision coordinates are taken.
#pragma once

struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// First `first`, then `then`.
Affine Compose(const Affine& first, const Affine& then);
// False when the transform is singular or not finite.
bool Invert(const Affine& m, Affine* inverse);
void Apply(const Affine& m, double x, double y, double* xOut, double* yOut);
bool IsFiniteAffine(const Affine& m);
