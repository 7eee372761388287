/*
 * Operations on 3D affine transforms kept as a 3x3 linear part plus a translation row, with points
 * as row vectors. Rotations post-multiply in place. The frame builders compose each other:
 * MakeRotationMatrix conjugates a z rotation by the frame from MakeDirMatrix, which picks an up
 * vector and calls MakeDirUpMatrix. Invert works on the 4x4 form from Expand and writes back
 * through Set. Comparisons use the FloatCompare and FloatSign helpers, and Write and Read exchange
 * four text lines.
 */
#include "geometry/matrix3d.h"

#include <cmath>

#include "base/text_io.h"

namespace {

void CosSin(float angle, float* cs, float* sn) {
  *cs = static_cast<float>(std::cos(static_cast<double>(angle)));
  *sn = static_cast<float>(std::sin(static_cast<double>(angle)));
}

// Sign of an angle from the given component of w x ref: negative when the
// component is positive.
float SignedAngle(const RPoint3& w, const RPoint3& ref, int component) {
  const float angle = w.Angle(ref);
  // Example for GetPitch: w = (0, wy, wz) crossed with (0, 0, 1) has x component wy, so a z axis
  // tilted toward +y gives a negative pitch.
  return w.Cross(ref)[component] > 0.0f ? -angle : angle;
}

}  // namespace

void CMatrix3D::Identity() {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r][c] = r == c ? 1.0f : 0.0f;
  trans.Clear();
}

CMatrix3D CMatrix3D::MakeIdentity() {
  CMatrix3D r;
  r.Identity();
  return r;
}

// p * result = (p + v) * m + trans, since only the linear part of m acts on v.
void CMatrix3D::PreTranslate(const RPoint3& v) { trans += v.TransformVect(*this); }

void CMatrix3D::Scale(float s) {
  for (auto& row : m)
    for (float& e : row) e *= s;
  trans *= s;
}

void CMatrix3D::Scale(const RPoint3& s) {
  for (int j = 0; j < 3; ++j) {
    // Same as post-multiplying by diag(s): s = (2, 1, 1) doubles every x output, translation
    // included.
    for (int r = 0; r < 3; ++r) m[r][j] *= s[j];
    trans[j] *= s[j];
  }
}

// Each rotation acts on every row of m and on trans alike: the row is a
// transformed axis (or the translation) and gets rotated afterwards.
void CMatrix3D::RotateX(float angle) {
  float cs, sn;
  CosSin(angle, &cs, &sn);
  auto rot = [&](float& y, float& z) {
    // Example: angle pi/2 maps the y component of a row to z, so the row (0, 1, 0) becomes (0, 0,
    // 1).
    const float ny = y * cs - z * sn, nz = y * sn + z * cs;
    y = ny;
    z = nz;
  };
  for (auto& row : m) rot(row[1], row[2]);
  rot(trans.y, trans.z);
}

void CMatrix3D::RotateY(float angle) {
  float cs, sn;
  CosSin(angle, &cs, &sn);
  auto rot = [&](float& x, float& z) {
    const float nx = x * cs + z * sn, nz = z * cs - x * sn;
    x = nx;
    z = nz;
  };
  for (auto& row : m) rot(row[0], row[2]);
  rot(trans.x, trans.z);
}

void CMatrix3D::RotateZ(float angle) {
  float cs, sn;
  CosSin(angle, &cs, &sn);
  auto rot = [&](float& x, float& y) {
    const float nx = x * cs - y * sn, ny = x * sn + y * cs;
    x = nx;
    y = ny;
  };
  for (auto& row : m) rot(row[0], row[1]);
  rot(trans.x, trans.y);
}

void CMatrix3D::Transpose() {
  for (int r = 0; r < 3; ++r)
    for (int c = r + 1; c < 3; ++c) {
      const float t = m[r][c];
      m[r][c] = m[c][r];
      m[c][r] = t;
    }
}

// Crout's LU decomposition with implicit partial pivoting of the 4x4 form,
// followed by one back-substitution per unit column. Two departures from the
// textbook: a row whose largest absolute entry has FloatSign 0 makes the
// matrix singular (left unchanged), and an exactly zero pivot becomes 0.0001.
int CMatrix3D::Invert() {
  constexpr int n = 4;
  float a[n][n];
  Expand(&a[0][0]);

  float vv[n];  // implicit scaling of each row
  for (int i = 0; i < n; ++i) {
    float big = 0.0f;
    for (int j = 0; j < n; ++j) {
      const float t = std::fabs(a[i][j]);
      if (t > big) big = t;
    }
    // This return comes before any member is written, which is what leaves the matrix unchanged
    // when it is singular.
    if (FloatSign(big) == 0) return 0;
    vv[i] = 1.0f / big;
  }

  int indx[n];
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      float sum = a[i][j];
      for (int k = 0; k < i; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
    }
    float big = 0.0f;
    int imax = j;
    for (int i = j; i < n; ++i) {
      float sum = a[i][j];
      for (int k = 0; k < j; ++k) sum -= a[i][k] * a[k][j];
      a[i][j] = sum;
      const float dum = vv[i] * std::fabs(sum);
      if (dum >= big) {  // ">=": the last row with the largest scaled value
        big = dum;
        imax = i;
      }
    }
    if (j != imax) {
      for (int k = 0; k < n; ++k) {
        const float t = a[imax][k];
        a[imax][k] = a[j][k];
        a[j][k] = t;
      }
      // vv[j] is not read again, so only the swapped-in row's scale needs to move.
      vv[imax] = vv[j];
    }
    indx[j] = imax;
    if (a[j][j] == 0.0f) a[j][j] = kFloatTolerance;
    if (j != n - 1) {
      const float dum = 1.0f / a[j][j];
      for (int i = j + 1; i < n; ++i) a[i][j] *= dum;
    }
  }

  float inv[n][n];
  for (int col = 0; col < n; ++col) {
    float b[n] = {0.0f, 0.0f, 0.0f, 0.0f};
    b[col] = 1.0f;
    // ii marks the first nonzero entry of the permuted b; forward substitution starts there and
    // skips the leading zeros.
    int ii = -1;
    for (int i = 0; i < n; ++i) {
      const int ip = indx[i];
      float sum = b[ip];
      b[ip] = b[i];
      if (ii >= 0) {
        for (int j = ii; j < i; ++j) sum -= a[i][j] * b[j];
      } else if (sum != 0.0f) {
        ii = i;
      }
      b[i] = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
      float sum = b[i];
      for (int j = i + 1; j < n; ++j) sum -= a[i][j] * b[j];
      // Back substitution against the upper triangle; the zero-pivot replacement above keeps this
      // divisor nonzero.
      b[i] = sum / a[i][i];
    }
    for (int i = 0; i < n; ++i) inv[i][col] = b[i];
  }
  // Set keeps only the first three columns, so the fourth column of the inverse, (0, 0, 0, 1) for
  // an affine input, is dropped.
  Set(&inv[0][0]);
  return 1;
}

CMatrix3D CMatrix3D::Inverse() const {
  CMatrix3D r = *this;
  r.Invert();
  return r;
}

void CMatrix3D::Expand(float out[16]) const {
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) out[4 * r + c] = m[r][c];
    // The zero fourth column makes (x, y, z, 1) times this form reproduce the affine map, with w
    // staying 1.
    out[4 * r + 3] = 0.0f;
  }
  out[12] = trans.x;
  out[13] = trans.y;
  out[14] = trans.z;
  out[15] = 1.0f;
}

void CMatrix3D::Set(const float in[16]) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r][c] = in[4 * r + c];
  trans = RPoint3(in[12], in[13], in[14]);
}

CMatrix3D CMatrix3D::GetRotation() const {
  CMatrix3D r = *this;
  r.trans.Clear();
  return r;
}

float CMatrix3D::GetPitch() const {
  const RPoint3 ref(0.0f, 0.0f, 1.0f);
  // TransformVect ignores trans, so only the linear part tilts the reference axis; zeroing x keeps
  // the projection in the y-z plane.
  RPoint3 w = ref.TransformVect(*this);
  w.x = 0.0f;
  return SignedAngle(w, ref, 0);
}

float CMatrix3D::GetYaw() const {
  const RPoint3 ref(0.0f, 0.0f, 1.0f);
  RPoint3 w = ref.TransformVect(*this);
  w.y = 0.0f;
  // The cross product's y component is -wx, so a z axis tilted toward +x gives a positive yaw.
  return SignedAngle(w, ref, 1);
}

float CMatrix3D::GetRoll() const {
  const RPoint3 ref(0.0f, 1.0f, 0.0f);
  RPoint3 w = ref.TransformVect(*this);
  w.z = 0.0f;
  // The cross product's z component is wx, so a y axis tilted toward +x gives a negative roll.
  return SignedAngle(w, ref, 2);
}

void CMatrix3D::MakeSquare() {
  RPoint3 x = GetXDir(), y = GetYDir();
  x.Normalize();
  y.Normalize();
  RPoint3 z = x.Cross(y);
  z.Normalize();
  // Recomputing y from z and x makes it perpendicular to x while x keeps its direction; trans is
  // not touched. Parallel X and Y give a zero Z, which Normalize clears, and then a zero Y.
  y = z.Cross(x);
  x.Expand(m[0]);
  y.Expand(m[1]);
  z.Expand(m[2]);
}

int CMatrix3D::IsSquare() const {
  const RPoint3 x = GetXDir(), y = GetYDir(), z = GetZDir();
  if (FloatCompare(x.Mag(), 1.0f) != 0 || FloatCompare(y.Mag(), 1.0f) != 0 ||
      FloatCompare(z.Mag(), 1.0f) != 0)
    return 0;
  auto root = [](float v) { return v > 0.0f ? std::sqrt(v) : 0.0f; };
  // Each triple product is 1 for a right-handed orthonormal frame; a left-handed one gives -1,
  // which root maps to 0, so the test fails.
  if (FloatCompare(root(x.Cross(y).Dot(z)), 1.0f) != 0) return 0;
  if (FloatCompare(root(y.Cross(z).Dot(x)), 1.0f) != 0) return 0;
  if (FloatCompare(root(z.Cross(x).Dot(y)), 1.0f) != 0) return 0;
  return 1;
}

int CMatrix3D::IsEqual(const CMatrix3D& o) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      if (FloatCompare(m[r][c], o.m[r][c]) != 0) return 0;
  return trans == o.trans ? 1 : 0;
}

int CMatrix3D::IsEqual(const float in[16]) const {
  CMatrix3D o;
  o.Set(in);
  return IsEqual(o);
}

int CMatrix3D::IsIdentity() const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      const int ok = r == c ? FloatCompare(m[r][c], 1.0f) : FloatSign(m[r][c]);
      if (ok != 0) return 0;
    }
  return (FloatSign(trans.x) == 0 && FloatSign(trans.y) == 0 && FloatSign(trans.z) == 0) ? 1 : 0;
}

CMatrix3D CMatrix3D::MakeDirUpMatrix(const RPoint3& position, const RPoint3& dir, const RPoint3& up) {
  RPoint3 z = dir;
  z.Normalize();
  RPoint3 x = up.Cross(z);
  x.Normalize();
  const RPoint3 y = z.Cross(x);
  CMatrix3D r;
  x.Expand(r.m[0]);
  y.Expand(r.m[1]);
  z.Expand(r.m[2]);
  r.trans.Clear();
  // After transposing, the axes are columns, so p * r yields the dot products of p with x, y and
  // z, that is, p's coordinates in the frame.
  r.Transpose();
  r.PreTranslate(-position);
  return r;
}

CMatrix3D CMatrix3D::MakeDirMatrix(const RPoint3& position, const RPoint3& dir) {
  const float len = dir.Mag();
  if (FloatSign(len) == 0) return MakeIdentity();
  const RPoint3 n = dir / len;
  // Picks the axis less aligned with n; up = (n x axis) x n is that axis's component perpendicular
  // to n. For dir = (0, 0, 1) the x axis is picked and up comes out as (1, 0, 0).
  const RPoint3 axis = std::fabs(n.y) >= std::fabs(n.x) ? RPoint3(1.0f, 0.0f, 0.0f) : RPoint3(0.0f, 1.0f, 0.0f);
  RPoint3 up = n.Cross(axis).Cross(n);
  up.Normalize();
  return MakeDirUpMatrix(position, n, up);
}

CMatrix3D CMatrix3D::MakeRotationMatrix(const RPoint3& axis, float angle) {
  if (FloatSign(angle) == 0) return MakeIdentity();
  CMatrix3D f = MakeDirMatrix(RPoint3(0.0f, 0.0f, 0.0f), axis);
  // g is taken before RotateZ, so the result is f * Rz * f^-1: into the axis frame, rotate about
  // z, back out.
  const CMatrix3D g = f.Inverse();
  f.RotateZ(angle);
  return f * g;
}

CMatrix3D CMatrix3D::MakeRotationMatrix(const RPoint3& from, const RPoint3& to) {
  return MakeRotationMatrix(from.Cross(to), from.Angle(to));
}

CMatrix CMatrix3D::Make2D() const { return CMatrix(m[0][0], m[0][1], m[1][0], m[1][1], trans.x, trans.y); }

float& CMatrix3D::operator[](long i) {
  if (i >= 0 && i < 12) {
    // Examples: i = 3 gives flat 3, m[1][0]; i = 7 gives 6, m[2][0]; i = 11 gives 9, trans.x.
    const long flat = (i / 4) * 3 + i % 4;  // column 3 runs into the next row
    return flat < 9 ? m[flat / 3][flat % 3] : trans.x;
  }
  return trans[i - 12];
}

const float& CMatrix3D::operator[](long i) const { return const_cast<CMatrix3D&>(*this)[i]; }

bool CMatrix3D::Write(std::FILE* f) const {
  for (const auto& row : m)
    if (!WriteFloat3Line(f, row[0], row[1], row[2])) return false;
  return WriteFloat3Line(f, trans.x, trans.y, trans.z);
}

bool CMatrix3D::Read(std::FILE* f) {
  float v[4][3];
  for (auto& row : v)
    if (!ReadFloat3(f, &row[0], &row[1], &row[2])) return false;
  // All four lines are read into v before any member is written, so a short read leaves the matrix
  // intact.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m[r][c] = v[r][c];
  trans = RPoint3(v[3]);
  return true;
}

CMatrix3D operator*(const CMatrix3D& a, const CMatrix3D& b) {
  CMatrix3D r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
  // a's translation passes through b's linear part, then b's translation is added.
  r.trans = a.trans.TransformVect(b) + b.trans;
  return r;
}
