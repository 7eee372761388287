/*
 * Checks the tolerant float helpers and the 2D, 3D and four-component point types against worked
 * values. FloatSign and FloatCompare treat anything within the tolerance as zero, and the point
 * types build on that: equality, Angle and the small-vector case of Normalize all use the same
 * tolerance. The angle cases use parallel vectors whose float cosine rounds past 1, to show the
 * cosine is clamped rather than producing NaN. Transform cases pin down which matrix entry feeds
 * which axis, and that only Transform adds the translation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/matrix3d.h"
#include "geometry/point.h"
#include "geometry/tolerance.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The cases bracket the tolerance: a magnitude of 0.0001 still signs as 0 while 0.00011 does not,
// and NaN also signs as 0.
TEST(Tolerance, FloatSignAndCompareTreatTheToleranceAsZero) {
  struct Case {
    float v;
    int sign;
  };
  const Case cases[] = {{0.0f, 0},      {0.0001f, 0}, {-0.0001f, 0}, {0.00011f, 1},
                        {-0.00011f, -1}, {5.0f, 1},    {-5.0f, -1},   {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(FloatSign(c.v), c.sign) << c.v;

  // A difference of 0.00005 lies within the tolerance and compares equal; 0.001 lies outside it
  // and orders normally.
  EXPECT_EQ(FloatCompare(1.0f, 1.00005f), 0);
  EXPECT_EQ(FloatCompare(1.0f, 1.001f), -1);
  EXPECT_EQ(FloatCompare(1.001f, 1.0f), 1);
}

// With a = (3,4) and b = (-1,2): dot = -3 + 8 = 5, cross = 3*2 - 4*(-1) = 10, and operator*
// between two points is the dot product.
TEST(RPoint2, DistancesDotCrossAndOperators) {
  const RPoint2 a(3.0f, 4.0f), b(-1.0f, 2.0f);
  EXPECT_FLOAT_EQ(a.Mag(), 5.0f);
  EXPECT_FLOAT_EQ(a.Distance(RPoint2(0.0f, 0.0f)), 5.0f);
  EXPECT_FLOAT_EQ(PointDistance(1.0f, 1.0f, 4.0f, 5.0f), 5.0f);
  EXPECT_EQ(PointDistance(2.0f, 2.0f, 2.0f, 2.0f), 0.0f);
  EXPECT_FLOAT_EQ(a.Dot(b), 5.0f);
  EXPECT_FLOAT_EQ(a * b, 5.0f);
  EXPECT_FLOAT_EQ(a.Cross(b), 10.0f);

  RPoint2 c = a + b;
  EXPECT_FLOAT_EQ(c.x, 2.0f);
  EXPECT_FLOAT_EQ(c.y, 6.0f);
  // a - b = (4,2), negated (-4,-2), doubled (-8,-4).
  c = -(a - b) * 2.0f;
  EXPECT_FLOAT_EQ(c.x, -8.0f);
  EXPECT_FLOAT_EQ(c.y, -4.0f);
  // 0.5a = (1.5,2), plus b gives (0.5,4); multiplying by 4 and dividing by 8 halves it to
  // (0.25,2).
  c = 0.5f * a;
  c += b;
  EXPECT_FLOAT_EQ(c.x, 0.5f);
  EXPECT_FLOAT_EQ(c.y, 4.0f);
  c *= 4.0f;
  c /= 8.0f;
  EXPECT_FLOAT_EQ(c.x, 0.25f);
  EXPECT_FLOAT_EQ(c.y, 2.0f);
}

// The angle is unsigned: (1,0) to (0,-2) gives +pi/2. A zero vector, or one within the tolerance
// of zero such as (0.00005,0), gives 0 rather than NaN.
TEST(RPoint2, AngleIsUnsignedAndSurvivesDegenerateInput) {
  EXPECT_EQ(RPoint2(0.0f, 0.0f).Angle(RPoint2(1.0f, 0.0f)), 0.0f);
  EXPECT_EQ(RPoint2(1.0f, 0.0f).Angle(RPoint2(0.00005f, 0.0f)), 0.0f);
  EXPECT_FLOAT_EQ(RPoint2(1.0f, 0.0f).Angle(RPoint2(-1.0f, 0.0f)), kPi);
  EXPECT_FLOAT_EQ(RPoint2(1.0f, 0.0f).Angle(RPoint2(0.0f, -2.0f)), kPi / 2);
  EXPECT_FLOAT_EQ(RPoint2(0.0f, 3.0f).Angle(RPoint2(0.0f, 1.0f)), 0.0f);
  // Parallel vectors whose float cosine rounds to 1.00000012: clamped, so
  // exactly 0 (or pi), never NaN.
  const RPoint2 v(0.104f, 0.396f);
  EXPECT_EQ(v.Angle(v * 1.77f), 0.0f);
  EXPECT_FLOAT_EQ(v.Angle(v * -1.77f), kPi);
}

TEST(RPoint3, AngleClampsTheCosine) {
  // The float cosine of these parallel vectors rounds to +-1.00000012.
  const RPoint3 v(0.01f, 0.3f, 0.7f);
  EXPECT_EQ(v.Angle(v * 2.25f), 0.0f);
  EXPECT_FLOAT_EQ(v.Angle(v * -2.25f), kPi);
  EXPECT_FLOAT_EQ(RPoint3(1, 0, 0).Angle(RPoint3(0, 0, 5)), kPi / 2);
  EXPECT_EQ(RPoint3(0, 0, 0).Angle(RPoint3(0, 0, 5)), 0.0f);
}

// (3,4) normalized to length 10 scales by 2 to give (6,8). Below the tolerance the two types part
// ways: the 2D vector is left untouched, while the 3D one is set to zero.
TEST(Normalize, TinyVectorsDifferBetween2DAnd3D) {
  RPoint2 p(3.0f, 4.0f);
  p.Normalize(10.0f);
  EXPECT_FLOAT_EQ(p.x, 6.0f);
  EXPECT_FLOAT_EQ(p.y, 8.0f);
  RPoint2 tiny2(0.00005f, 0.0f);
  tiny2.Normalize(5.0f);
  EXPECT_EQ(tiny2.x, 0.00005f);
  EXPECT_EQ(tiny2.y, 0.0f);

  RPoint3 q(0.0f, 3.0f, 4.0f);
  // With no argument the target length is 1, so (0,3,4)/5 has z = 0.8.
  q.Normalize();
  EXPECT_FLOAT_EQ(q.Mag(), 1.0f);
  EXPECT_FLOAT_EQ(q.z, 0.8f);
  RPoint3 tiny3(0.00005f, 0.0f, 0.0f);
  tiny3.Normalize(5.0f);
  EXPECT_EQ(tiny3.x, 0.0f);
  EXPECT_EQ(tiny3.y, 0.0f);
  EXPECT_EQ(tiny3.z, 0.0f);
}

TEST(RPoint3, MembersAndOperators) {
  const RPoint3 x(1, 0, 0), y(0, 1, 0);
  const RPoint3 z = x.Cross(y);
  EXPECT_EQ(z.x, 0.0f);
  EXPECT_EQ(z.y, 0.0f);
  EXPECT_EQ(z.z, 1.0f);
  EXPECT_EQ(y.Cross(x).z, -1.0f);

  const float arr[3] = {1.0f, 2.0f, 2.0f};
  RPoint3 a(arr);
  EXPECT_FLOAT_EQ(a.Mag(), 3.0f);
  EXPECT_FLOAT_EQ(a.Distance(RPoint3(1, 2, 2)), 0.0f);
  EXPECT_FLOAT_EQ(a.Dot(RPoint3(2, 1, 0)), 4.0f);
  EXPECT_FLOAT_EQ(a * RPoint3(2, 1, 0), 4.0f);

  // DistApprox only approximates Distance: from the origin to (3,4,12) it gives 14.125 where the
  // exact distance is 13, and it gives the same value in both directions.
  const RPoint3 origin(0, 0, 0), far(3, 4, 12);
  EXPECT_FLOAT_EQ(origin.DistApprox(&far), 14.125f);
  EXPECT_FLOAT_EQ(far.DistApprox(&origin), 14.125f);
  EXPECT_FLOAT_EQ(origin.Distance(far), 13.0f);

  RPoint3 sum;
  a.Add(&far, &sum);
  EXPECT_TRUE(sum == RPoint3(4, 6, 14));
  // Adding an RPoint2 shifts x and y only and keeps z.
  EXPECT_TRUE((a + RPoint2(1, 1)) == RPoint3(2, 3, 2));
  EXPECT_TRUE((far - a) == RPoint3(2, 2, 10));
  EXPECT_TRUE(far / 2.0f == RPoint3(1.5f, 2, 6));
  EXPECT_TRUE(2.0f * a == a * 2.0f);
  RPoint3 b = a;
  b += far;
  b -= a;
  b *= 2.0f;
  b /= 4.0f;
  EXPECT_TRUE(b == RPoint3(1.5f, 2, 6));
  b.Negate();
  EXPECT_TRUE(b == -RPoint3(1.5f, 2, 6));
  b.Clear();
  EXPECT_TRUE(b == RPoint3(0, 0, 0));

  float out[3];
  EXPECT_EQ(far.Expand(out), out);
  EXPECT_EQ(out[2], 12.0f);
}

// Equality compares each component within the tolerance: 0.00009 off on every axis still counts as
// equal, while 0.001 off on one axis does not.
TEST(RPoint3, EqualityUsesTheTolerance) {
  const RPoint3 a(1, 2, 3);
  EXPECT_TRUE(a == RPoint3(1.00009f, 2.00009f, 3.00009f));
  EXPECT_FALSE(a != RPoint3(1.00009f, 2.00009f, 3.00009f));
  EXPECT_TRUE(a != RPoint3(1, 2, 3.001f));
  EXPECT_FALSE(a == RPoint3(1.001f, 2, 3));
}

// Any index outside 0..2, including a negative one, yields a reference to x rather than failing.
TEST(RPoint3, IndexOperatorFallsBackToX) {
  RPoint3 p(1, 2, 3);
  EXPECT_EQ(p[0], 1.0f);
  EXPECT_EQ(p[1], 2.0f);
  EXPECT_EQ(p[2], 3.0f);
  EXPECT_EQ(&p[5], &p.x);
  EXPECT_EQ(&p[-1], &p.x);
  p[2] = 7.0f;
  EXPECT_EQ(p.z, 7.0f);
}

// Trace for (1,1,1): m[0][1] = 2 adds 2x to y, and m[2][0] = 3 adds 3z to x, giving (4,3,1).
// Transform then adds trans for (14,23,31); TransformVect leaves it out.
TEST(RPoint3, TransformIncludesTranslationTransformVectDoesNot) {
  CMatrix3D m = CMatrix3D::MakeIdentity();
  m.m[0][1] = 2.0f;  // x also feeds y
  m.m[2][0] = 3.0f;  // z also feeds x
  m.trans = RPoint3(10, 20, 30);
  const RPoint3 p(1, 1, 1);
  EXPECT_TRUE(p.Transform(m) == RPoint3(14, 23, 31));
  EXPECT_TRUE(p * m == RPoint3(14, 23, 31));
  EXPECT_TRUE(p.TransformVect(m) == RPoint3(4, 3, 1));
  // An RPoint2 acts as z = 0: x = 1, y = 1 + 2 = 3, z = 0, and adding trans gives (11,23,30).
  EXPECT_TRUE(RPoint2(1, 1) * m == RPoint3(11, 23, 30));
  RPoint3 q = p;
  q *= m;
  EXPECT_TRUE(q == RPoint3(14, 23, 31));
}

// (a + b)*2 - 2b reduces to 2a, so x = 2 and w = 8. Every operation acts on w as well.
TEST(HPoint3, ComponentwiseOnAllFour) {
  HPoint3 a(1, 2, 3, 4);
  const HPoint3 b(0.5f, 0.5f, 0.5f, 0.5f);
  HPoint3 c = (a + b) * 2.0f - 2.0f * b;
  EXPECT_EQ(c.x, 2.0f);
  EXPECT_EQ(c.w, 8.0f);
  a += b;
  EXPECT_EQ(a.y, 2.5f);
  EXPECT_EQ(a.w, 4.5f);
}

}  // namespace
