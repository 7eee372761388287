// Value types of the geometry: RPoint2 (2D point or vector), RPoint3 (3D point
// or vector) and HPoint3 (homogeneous 3D point), with their operators.
// The default constructors leave the components unset; every user assigns a
// value before reading one. Transforms use the row-vector convention
// p' = p * M (see geometry/matrix3d.h).
#pragma once

#include <cmath>

#include "geometry/tolerance.h"

class CMatrix3D;

// sqrt(sum) rounded to a float; 0 when the sum is not positive (this also
// covers NaN). Sums are carried in double so that large coordinates do not
// overflow before the root.
inline float GuardedRoot(double sum) { return sum > 0.0 ? static_cast<float>(std::sqrt(sum)) : 0.0f; }

// ---------------------------------------------------------------- RPoint2 ---
struct RPoint2 {
  float x, y;

  RPoint2() = default;
  RPoint2(float x_, float y_) : x(x_), y(y_) {}

  // Euclidean distance to p; 0 when the sum of squares is not positive.
  // Inline: the shape operations measure every segment they walk.
  float Distance(const RPoint2& p) const {
    const double dx = static_cast<double>(x) - p.x, dy = static_cast<double>(y) - p.y;
    return GuardedRoot(dx * dx + dy * dy);
  }
  // Length; 0 when the sum of squares is not positive.
  float Mag() const;
  float Dot(const RPoint2& p) const { return x * p.x + y * p.y; }
  // x * p.y - y * p.x, the z component of the 3D cross product.
  float Cross(const RPoint2& p) const { return x * p.y - y * p.x; }
  // Unsigned angle between the two vectors in radians, in [0, pi]; 0 when
  // either vector has a length of FloatSign 0.
  float Angle(const RPoint2& p) const;
  // Scales the vector to length len; a vector whose length has FloatSign 0
  // is left unchanged.
  void Normalize(float len = 1.0f);
};

inline RPoint2 operator+(const RPoint2& a, const RPoint2& b) { return RPoint2(a.x + b.x, a.y + b.y); }
inline RPoint2 operator-(const RPoint2& a, const RPoint2& b) { return RPoint2(a.x - b.x, a.y - b.y); }
inline RPoint2 operator-(const RPoint2& a) { return RPoint2(-a.x, -a.y); }
inline RPoint2 operator*(const RPoint2& a, float s) { return RPoint2(a.x * s, a.y * s); }
inline RPoint2 operator*(float s, const RPoint2& a) { return RPoint2(a.x * s, a.y * s); }
// Dot product.
inline float operator*(const RPoint2& a, const RPoint2& b) { return a.x * b.x + a.y * b.y; }
inline RPoint2& operator+=(RPoint2& a, const RPoint2& b) {
  a.x += b.x;
  a.y += b.y;
  return a;
}
inline RPoint2& operator-=(RPoint2& a, const RPoint2& b) {
  a.x -= b.x;
  a.y -= b.y;
  return a;
}
inline RPoint2& operator*=(RPoint2& a, float s) {
  a.x *= s;
  a.y *= s;
  return a;
}
// Multiplies by the reciprocal 1/s.
inline RPoint2& operator/=(RPoint2& a, float s) {
  const float r = 1.0f / s;
  a.x *= r;
  a.y *= r;
  return a;
}

// ---------------------------------------------------------------- RPoint3 ---
struct RPoint3 {
  float x, y, z;

  RPoint3() = default;
  RPoint3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  // Reads v[0], v[1], v[2].
  explicit RPoint3(const float* v) : x(v[0]), y(v[1]), z(v[2]) {}

  void Clear() { x = y = z = 0.0f; }
  // *out = this + *a.
  void Add(const RPoint3* a, RPoint3* out) const {
    out->x = x + a->x;
    out->y = y + a->y;
    out->z = z + a->z;
  }
  float Dot(const RPoint3& p) const { return x * p.x + y * p.y + z * p.z; }
  // Euclidean distance; 0 when the sum of squares is not positive.
  float Distance(const RPoint3& p) const;
  // hi + 11/32 mid + 1/4 lo of the sorted absolute coordinate differences.
  float DistApprox(const RPoint3* p) const;
  // Length; 0 when the sum of squares is not positive.
  float Mag() const;
  // Scales to length len; a vector whose length has FloatSign 0 becomes the
  // zero vector (unlike RPoint2::Normalize).
  void Normalize(float len = 1.0f);
  void Negate() {
    x = -x;
    y = -y;
    z = -z;
  }
  // this x p.
  RPoint3 Cross(const RPoint3& p) const {
    return RPoint3(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x);
  }
  // Unsigned angle in radians, in [0, pi]; 0 for a vector of FloatSign-0 length.
  float Angle(const RPoint3& p) const;
  // The point mapped by m, translation included (row vector times m).
  RPoint3 Transform(const CMatrix3D& m) const;
  // The direction mapped by m, translation left out.
  RPoint3 TransformVect(const CMatrix3D& m) const;
  // Writes x, y, z to out[0..2]; returns out.
  float* Expand(float* out) const {
    out[0] = x;
    out[1] = y;
    out[2] = z;
    return out;
  }
  // y for i == 1, z for i == 2, x for any other i.
  float& operator[](long i) { return i == 1 ? y : (i == 2 ? z : x); }
  const float& operator[](long i) const { return i == 1 ? y : (i == 2 ? z : x); }
};

// p * m: the point mapped by m (same as RPoint3::Transform).
RPoint3 operator*(const RPoint3& p, const CMatrix3D& m);
// q * m with q taken as (q.x, q.y, 0).
RPoint3 operator*(const RPoint2& q, const CMatrix3D& m);

inline RPoint3 operator+(const RPoint3& a, const RPoint3& b) { return RPoint3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline RPoint3 operator+(const RPoint3& a, const RPoint2& q) { return RPoint3(a.x + q.x, a.y + q.y, a.z); }
inline RPoint3 operator-(const RPoint3& a, const RPoint3& b) { return RPoint3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline RPoint3 operator-(const RPoint3& a) { return RPoint3(-a.x, -a.y, -a.z); }
// Dot product.
inline float operator*(const RPoint3& a, const RPoint3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline RPoint3 operator*(const RPoint3& a, float s) { return RPoint3(a.x * s, a.y * s, a.z * s); }
inline RPoint3 operator*(float s, const RPoint3& a) { return RPoint3(a.x * s, a.y * s, a.z * s); }
// Divides each component by s.
inline RPoint3 operator/(const RPoint3& a, float s) { return RPoint3(a.x / s, a.y / s, a.z / s); }
// Equal when FloatCompare is 0 for x, y and z alike.
inline bool operator==(const RPoint3& a, const RPoint3& b) {
  return FloatCompare(a.x, b.x) == 0 && FloatCompare(a.y, b.y) == 0 && FloatCompare(a.z, b.z) == 0;
}
inline bool operator!=(const RPoint3& a, const RPoint3& b) { return !(a == b); }
inline RPoint3& operator-=(RPoint3& a, const RPoint3& b) {
  a.x -= b.x;
  a.y -= b.y;
  a.z -= b.z;
  return a;
}
inline RPoint3& operator+=(RPoint3& a, const RPoint3& b) {
  a.x += b.x;
  a.y += b.y;
  a.z += b.z;
  return a;
}
inline RPoint3& operator*=(RPoint3& a, float s) {
  a.x *= s;
  a.y *= s;
  a.z *= s;
  return a;
}
// a = a * m.
RPoint3& operator*=(RPoint3& a, const CMatrix3D& m);
// Multiplies by the reciprocal 1/s.
inline RPoint3& operator/=(RPoint3& a, float s) {
  const float r = 1.0f / s;
  a.x *= r;
  a.y *= r;
  a.z *= r;
  return a;
}

// ---------------------------------------------------------------- HPoint3 ---
struct HPoint3 {
  float x, y, z, w;

  HPoint3() = default;
  HPoint3(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
};

inline HPoint3 operator+(const HPoint3& a, const HPoint3& b) {
  return HPoint3(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
inline HPoint3 operator-(const HPoint3& a, const HPoint3& b) {
  return HPoint3(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
inline HPoint3 operator*(const HPoint3& a, float s) { return HPoint3(a.x * s, a.y * s, a.z * s, a.w * s); }
inline HPoint3 operator*(float s, const HPoint3& a) { return HPoint3(a.x * s, a.y * s, a.z * s, a.w * s); }
inline HPoint3& operator+=(HPoint3& a, const HPoint3& b) {
  a.x += b.x;
  a.y += b.y;
  a.z += b.z;
  a.w += b.w;
  return a;
}

// ----------------------------------------------------------------- helpers ---
// sqrt((x2 - x1)^2 + (y2 - y1)^2); 0 when the sum is not positive.
float PointDistance(float x1, float y1, float x2, float y2);
