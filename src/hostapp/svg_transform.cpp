/*
 * Parses an SVG transform list into one affine matrix. A scanner reads each function name and its
 * parenthesised numbers, and Function turns them into a matrix. Each new matrix is composed ahead
 * of the running total, so the last function in the list applies first. The result is written only
 * when the whole text parses and the total is finite.
 */
#include "hostapp/svg_transform.h"

#include <cmath>

#include "hostapp/svg_number.h"

namespace {

constexpr double kTransformPi = 3.14159265358979323846;

// The transform one function names, or false.
bool Function(std::string_view name, const double* v, int n, Affine* out) {
  Affine m;
  if (name == "matrix" && n == 6) {
    m = Affine{v[0], v[1], v[2], v[3], v[4], v[5]};
  } else if (name == "translate" && (n == 1 || n == 2)) {
    m.tx = v[0];
    // translate with one number moves along x only, so "translate(5)" gives tx 5, ty 0.
    m.ty = n == 2 ? v[1] : 0;
  } else if (name == "scale" && (n == 1 || n == 2)) {
    m.a = v[0];
    // scale with one number is uniform, so "scale(2)" sets both a and d to 2.
    m.d = n == 2 ? v[1] : v[0];
  } else if (name == "rotate" && (n == 1 || n == 3)) {
    // SVG angles are in degrees, so 90 becomes pi/2.
    double r = v[0] * kTransformPi / 180;
    Affine rot{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
    if (n == 3) {
      // About (cx, cy): move it to the origin, rotate, move back.
      m = Compose(Compose(Affine{1, 0, 0, 1, -v[1], -v[2]}, rot), Affine{1, 0, 0, 1, v[1], v[2]});
    } else {
      m = rot;
    }
  } else if (name == "skewX" && n == 1) {
    m.c = std::tan(v[0] * kTransformPi / 180);
  } else if (name == "skewY" && n == 1) {
    m.b = std::tan(v[0] * kTransformPi / 180);
  } else {
    return false;
  }
  *out = m;
  // *out is written before the finiteness check, but ParseSvgTransform returns false as soon as
  // this does.
  return IsFiniteAffine(m);
}

}  // namespace

bool ParseSvgTransform(std::string_view text, Affine* result) {
  SvgScanner s(text);
  Affine total;
  s.SkipSpace();
  while (!s.AtEnd()) {
    std::string_view name = s.Word();
    s.SkipSpace();
    if (name.empty() || !s.Consume('(')) return false;
    double v[6];
    int n = 0;
    s.SkipSpace();
    while (!s.Consume(')')) {
      // n is checked before it is incremented, so a seventh number is refused instead of being
      // stored past the end of v.
      if (n == 6 || !s.Number(&v[n++])) return false;
      s.SkipSeparator();
    }
    Affine m;
    if (!Function(name, v, n, &m)) return false;
    // "A B" applies B first, then A.
    total = Compose(m, total);
    s.SkipSeparator();
  }
  if (!IsFiniteAffine(total)) return false;
  *result = total;
  return true;
}
