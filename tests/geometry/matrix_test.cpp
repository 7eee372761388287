/*
 * Checks the 2D affine matrix: the default identity, the point-mapping forms, rounding to
 * integers, translate and scale applied after the existing transform, rotation, and the reduction
 * of a 3D matrix through Make2D. Each expected value is worked by hand from the constructor
 * argument order noted in the first test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>

#include "geometry/matrix.h"
#include "geometry/matrix3d.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

TEST(CMatrix, IdentityMapAndInPlaceForms) {
  CMatrix m;
  EXPECT_EQ(m.a, 1.0f);
  EXPECT_EQ(m.d, 1.0f);
  EXPECT_EQ(m.b + m.c + m.tx + m.ty, 0.0f);

  m = CMatrix(2, 3, 4, 5, 6, 7);  // x' = 2x + 4y + 6, y' = 3x + 5y + 7
  float x, y;
  // All four mapping forms must give the same result, (2 + 4 + 6, 3 + 5 + 7) = (12, 15).
  m.Map(1, 1, x, y);
  EXPECT_EQ(x, 12.0f);
  EXPECT_EQ(y, 15.0f);
  float px = 1, py = 1;
  m.MapInPlace(px, py);
  EXPECT_EQ(px, 12.0f);
  EXPECT_EQ(py, 15.0f);
  float pair[2] = {1, 1};
  m.MapInPlace(pair);
  EXPECT_EQ(pair[0], 12.0f);
  EXPECT_EQ(pair[1], 15.0f);
  const RPoint2 q = RPoint2(1, 1) * m;
  EXPECT_EQ(q.x, 12.0f);
  EXPECT_EQ(q.y, 15.0f);

  m.SetIdentity();
  m.Map(3, 4, x, y);
  EXPECT_EQ(x, 3.0f);
  EXPECT_EQ(y, 4.0f);
}

TEST(CMatrix, MapRoundedTruncatesAfterAddingAHalf) {
  const CMatrix id;
  struct Case {
    float x, y;
    int rx, ry;
  };
  // A half is added and the value then truncates toward zero: -0.6 + 0.5 = -0.1 gives 0, and -1.6
  // + 0.5 = -1.1 gives -1. Values beyond the int range saturate, NaN gives 0, and both outputs are
  // always written.
  const Case cases[] = {{0.4f, -0.6f, 0, 0},  {0.5f, 1.5f, 1, 2},     {-1.6f, 2.49f, -1, 2},
                        {3e9f, -3e9f, INT_MAX, INT_MIN}, {NAN, NAN, 0, 0}};
  for (const Case& c : cases) {
    int rx = 99, ry = 99;
    id.MapRounded(c.x, c.y, rx, ry);
    EXPECT_EQ(rx, c.rx) << c.x;
    EXPECT_EQ(ry, c.ry) << c.y;
  }
}

TEST(CMatrix, TranslateAndScaleApplyAfterTheTransform) {
  CMatrix m;
  m.Translate(1, 2);
  m.Scale(2, 3);  // (p + (1, 2)) scaled
  float x, y;
  // (1, 1) + (1, 2) = (2, 3), and scaling by (2, 3) gives (4, 9); the later Translate also applies
  // last, bringing the result back to (0, 0).
  m.Map(1, 1, x, y);
  EXPECT_EQ(x, 4.0f);
  EXPECT_EQ(y, 9.0f);
  m.Translate(RPoint2(-4, -9));
  m.Map(1, 1, x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
}

TEST(CMatrix, SetRotationIsCounterClockwiseAndClearsTranslation) {
  CMatrix m(1, 0, 0, 1, 5, 5);
  // SetRotation replaces the whole matrix, so the old (5, 5) translation is gone.
  m.SetRotation(kPi / 2);
  EXPECT_EQ(m.tx, 0.0f);
  EXPECT_EQ(m.ty, 0.0f);
  float x, y;
  m.Map(1, 0, x, y);
  EXPECT_NEAR(x, 0.0f, 1e-6f);
  EXPECT_NEAR(y, 1.0f, 1e-6f);
}

TEST(CMatrix, Make2DOfRotateZEqualsSetRotation) {
  for (float theta : {0.3f, -1.2f, 2.5f}) {
    CMatrix3D m3 = CMatrix3D::MakeIdentity();
    m3.RotateZ(theta);
    m3.Translate(RPoint3(0, 0, 9));  // z translation does not reach the 2D part
    // Make2D keeps the x and y parts of the rotation and of the translation, so the z translation
    // of 9 leaves no trace.
    const CMatrix a = m3.Make2D();
    CMatrix b;
    b.SetRotation(theta);
    EXPECT_FLOAT_EQ(a.a, b.a);
    EXPECT_FLOAT_EQ(a.b, b.b);
    EXPECT_FLOAT_EQ(a.c, b.c);
    EXPECT_FLOAT_EQ(a.d, b.d);
    EXPECT_EQ(a.tx, 0.0f);
    EXPECT_EQ(a.ty, 0.0f);
  }
  CMatrix3D t = CMatrix3D::MakeIdentity();
  t.Translate(RPoint3(3, 4, 5));
  EXPECT_EQ(t.Make2D().tx, 3.0f);
  EXPECT_EQ(t.Make2D().ty, 4.0f);
}

}  // namespace
