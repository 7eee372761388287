// CMatrix3D: a 3D affine transform in the row-vector convention, p' = p * M,
// so that in a product A * B the transform A is applied first. Rows 0..2 of m
// are the images of the x, y and z unit vectors; trans is the translation.
// The default constructor leaves the values unset.
#pragma once

#include <cstdio>

#include "geometry/matrix.h"
#include "geometry/point.h"

class CMatrix3D {
 public:
  float m[3][3];
  RPoint3 trans;

  CMatrix3D() = default;

  // 3x3 identity and zero translation.
  void Identity();
  static CMatrix3D MakeIdentity();

  // trans += v: the translation applied after the transform.
  void Translate(const RPoint3& v) { trans += v; }
  // trans += v * m: the translation applied before the transform.
  void PreTranslate(const RPoint3& v);
  // All of m and trans multiplied by s.
  void Scale(float s);
  // Column j of m and trans[j] multiplied by s[j].
  void Scale(const RPoint3& s);
  // Post-multiply by a rotation about the x, y or z axis (radians).
  void RotateX(float angle);
  void RotateY(float angle);
  void RotateZ(float angle);
  // Transposes m; trans unchanged.
  void Transpose();

  // Inverts in place through Crout LU decomposition of the 4x4 form. Returns 0
  // and leaves the matrix unchanged when a row's largest absolute entry has
  // FloatSign 0 (singular); 1 otherwise.
  int Invert();
  // The inverse (a copy of this matrix when it is singular as above).
  CMatrix3D Inverse() const;

  // The 4x4 row-major form: rows of m with a fourth column of 0, then trans, 1.
  void Expand(float out[16]) const;
  // m from the first three columns of the first three rows, trans from the
  // first three values of the fourth row.
  void Set(const float in[16]);

  RPoint3 GetTranslation() const { return trans; }
  void SetTranslation(const RPoint3& t) { trans = t; }
  RPoint3 GetXDir() const { return RPoint3(m[0][0], m[0][1], m[0][2]); }
  RPoint3 GetYDir() const { return RPoint3(m[1][0], m[1][1], m[1][2]); }
  RPoint3 GetZDir() const { return RPoint3(m[2][0], m[2][1], m[2][2]); }
  // A copy with trans = 0.
  CMatrix3D GetRotation() const;

  // Angles in radians of the transformed axes (see the .cpp).
  float GetPitch() const;
  float GetYaw() const;
  float GetRoll() const;

  // Re-orthonormalises the rows (X, Y kept in their plane, Z = X x Y).
  void MakeSquare();
  // 1 when the rows form a right-handed orthonormal frame.
  int IsSquare() const;
  // 1 when all twelve values compare equal with FloatCompare.
  int IsEqual(const CMatrix3D& o) const;
  // 1 when m equals the upper-left 3x3 of in and trans its fourth row.
  int IsEqual(const float in[16]) const;
  // 1 when trans is zero and m is the identity, within the tolerance.
  int IsIdentity() const;

  // Viewing transform: maps a world point p to (p - position) in the frame
  // Z = dir, X = up x Z, Y = Z x X.
  static CMatrix3D MakeDirUpMatrix(const RPoint3& position, const RPoint3& dir, const RPoint3& up);
  // MakeDirUpMatrix with an up vector perpendicular to dir chosen from an
  // axis; the identity when |dir| has FloatSign 0.
  static CMatrix3D MakeDirMatrix(const RPoint3& position, const RPoint3& dir);
  // Rotation by angle about axis; the identity when FloatSign(angle) is 0.
  static CMatrix3D MakeRotationMatrix(const RPoint3& axis, float angle);
  // Rotation about from x to by the angle between them.
  static CMatrix3D MakeRotationMatrix(const RPoint3& from, const RPoint3& to);

  // The 2D part: a = m00, b = m01, c = m10, d = m11, tx, ty = trans.x, trans.y.
  CMatrix Make2D() const;

  // i = 4*row + column. Rows 0..2 address m (column 3 addresses the first
  // entry of the following row, trans.x after row 2); any other i addresses
  // trans through RPoint3::operator[] with i - 12.
  float& operator[](long i);
  const float& operator[](long i) const;

  // Four lines "%f %f %f\n": rows m[0], m[1], m[2], then trans. Returns false
  // on a stream error.
  bool Write(std::FILE* f) const;
  // Reads the four lines back. On a malformed or short file returns false and
  // leaves the matrix unchanged.
  bool Read(std::FILE* f);
};

// The product, a applied first: m = a.m * b.m, trans = a.trans * b.m + b.trans.
CMatrix3D operator*(const CMatrix3D& a, const CMatrix3D& b);
