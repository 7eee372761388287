/*
 * Length, angle, normalisation and transform routines for RPoint2 and RPoint3. Lengths are squared
 * and summed in double before GuardedRoot, both Angle methods share AngleFrom, and the CMatrix3D
 * operators go through Transform, which adds the translation to TransformVect's linear result.
 */
#include "geometry/point.h"

#include <algorithm>
#include <cmath>

#include "geometry/matrix3d.h"

namespace {

// arccos of dot / (a * b) with the cosine rounded to a float and clamped to
// [-1, 1]; 0 when either length has FloatSign 0.
float AngleFrom(float dot, float a, float b) {
  if (FloatSign(a) == 0 || FloatSign(b) == 0) return 0.0f;
  // Rounding can push the cosine of parallel vectors just past 1, where acos would return NaN; the
  // clamp below prevents that.
  float c = static_cast<float>(static_cast<double>(dot) / (static_cast<double>(a) * b));
  if (c < -1.0f) c = -1.0f;
  if (c > 1.0f) c = 1.0f;
  return static_cast<float>(std::acos(static_cast<double>(c)));
}

}  // namespace

// ---------------------------------------------------------------- RPoint2 ---
float RPoint2::Mag() const {
  const double dx = x, dy = y;
  return GuardedRoot(dx * dx + dy * dy);
}

float RPoint2::Angle(const RPoint2& p) const { return AngleFrom(Dot(p), Mag(), p.Mag()); }

void RPoint2::Normalize(float len) {
  const float mag = Mag();
  // A zero-length 2D point is left as it is, while RPoint3::Normalize clears it.
  if (FloatSign(mag) == 0) return;
  const float s = len / mag;
  x *= s;
  y *= s;
}

// ---------------------------------------------------------------- RPoint3 ---
float RPoint3::Distance(const RPoint3& p) const {
  const double dx = static_cast<double>(x) - p.x, dy = static_cast<double>(y) - p.y,
               dz = static_cast<double>(z) - p.z;
  return GuardedRoot(dx * dx + dy * dy + dz * dz);
}

float RPoint3::DistApprox(const RPoint3* p) const {
  float d[3] = {std::fabs(x - p->x), std::fabs(y - p->y), std::fabs(z - p->z)};
  std::sort(d, d + 3);
  // Largest difference plus 11/32 of the middle one and 1/4 of the smallest: (3, 4, 0) gives 4 +
  // 1.03125 = 5.03125 against the exact 5.
  return d[2] + 0.34375f * d[1] + 0.25f * d[0];
}

float RPoint3::Mag() const {
  const double dx = x, dy = y, dz = z;
  return GuardedRoot(dx * dx + dy * dy + dz * dz);
}

void RPoint3::Normalize(float len) {
  const float mag = Mag();
  if (FloatSign(mag) == 0) {
    Clear();
    return;
  }
  const float s = len / mag;
  x *= s;
  y *= s;
  z *= s;
}

float RPoint3::Angle(const RPoint3& p) const { return AngleFrom(Dot(p), Mag(), p.Mag()); }

RPoint3 RPoint3::Transform(const CMatrix3D& m) const {
  RPoint3 r = TransformVect(m);
  r += m.trans;
  return r;
}

RPoint3 RPoint3::TransformVect(const CMatrix3D& m) const {
  // The linear part only, for directions; trans is ignored.
  return RPoint3(x * m.m[0][0] + y * m.m[1][0] + z * m.m[2][0],
                 x * m.m[0][1] + y * m.m[1][1] + z * m.m[2][1],
                 x * m.m[0][2] + y * m.m[1][2] + z * m.m[2][2]);
}

RPoint3 operator*(const RPoint3& p, const CMatrix3D& m) { return p.Transform(m); }

// A 2D point is lifted to z = 0.
RPoint3 operator*(const RPoint2& q, const CMatrix3D& m) { return RPoint3(q.x, q.y, 0.0f).Transform(m); }

RPoint3& operator*=(RPoint3& a, const CMatrix3D& m) {
  a = a.Transform(m);
  return a;
}

float PointDistance(float x1, float y1, float x2, float y2) {
  // Differences are taken in double, as in RPoint3::Distance.
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  return GuardedRoot(dx * dx + dy * dy);
}
