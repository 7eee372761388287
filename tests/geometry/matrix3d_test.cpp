/*
 * Checks the 3D affine matrix, which is held as three rows m plus a translation row trans and is
 * applied to row vectors as p * M. Each row is therefore the image of an axis, and a product A * B
 * applies A first. Two helpers build matrices, one directly from rows and one as a general
 * rotated, scaled and translated transform; each test then compares mapped points, accessors or
 * raw bytes. Beyond the builders and in-place operations, the tests pin the equality tolerance
 * between 0.00009 and 0.001, the behaviour of Invert on singular input, and the text format
 * written to and read back from a temporary file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#include "geometry/matrix3d.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Each row is written through RPoint3::Expand into the matching row of m. The translation defaults
// to zero, so the result maps the origin to t.
CMatrix3D FromRows(RPoint3 x, RPoint3 y, RPoint3 z, RPoint3 t = RPoint3(0, 0, 0)) {
  CMatrix3D m;
  x.Expand(m.m[0]);
  y.Expand(m.m[1]);
  z.Expand(m.m[2]);
  m.trans = t;
  return m;
}

// A general invertible transform: rotated, scaled, translated.
CMatrix3D General() {
  // Each call post-multiplies, so the translation comes last and is not scaled. The uneven scale
  // keeps the rotation part from being orthonormal, which a later test relies on.
  CMatrix3D m = CMatrix3D::MakeIdentity();
  m.RotateX(0.3f);
  m.RotateY(-1.1f);
  m.Scale(RPoint3(2, 0.5f, 3));
  m.RotateZ(0.7f);
  m.Translate(RPoint3(5, -7, 11));
  return m;
}

void ExpectNear(const CMatrix3D& a, const CMatrix3D& b, float eps) {
  for (long i = 0; i < 16; ++i) {
    // Flat indices 3, 7 and 11 alias the first element of the next row, so they are skipped; index
    // 15 is kept and compares trans.x a second time.
    if (i % 4 == 3 && i != 15) continue;
    EXPECT_NEAR(a[i], b[i], eps) << "index " << i;
  }
}

TEST(CMatrix3D, IdentityAndAccessors) {
  CMatrix3D m = CMatrix3D::MakeIdentity();
  EXPECT_EQ(m.IsIdentity(), 1);
  EXPECT_EQ(m.IsSquare(), 1);
  // IsIdentity tolerates a translation of 0.00005 but not one of 0.001.
  m.SetTranslation(RPoint3(0.00005f, 0, 0));
  EXPECT_EQ(m.IsIdentity(), 1);
  m.SetTranslation(RPoint3(0, 0.001f, 0));
  EXPECT_EQ(m.IsIdentity(), 0);
  EXPECT_TRUE(m.GetTranslation() == RPoint3(0, 0.001f, 0));
  // GetRotation returns the 3x3 part with a zero translation.
  EXPECT_TRUE(m.GetRotation().GetTranslation() == RPoint3(0, 0, 0));
  EXPECT_EQ(m.GetRotation().IsIdentity(), 1);
  m.m[1][2] = 0.5f;
  m.Identity();
  EXPECT_EQ(m.IsIdentity(), 1);

  const CMatrix3D g = FromRows(RPoint3(1, 2, 3), RPoint3(4, 5, 6), RPoint3(7, 8, 9), RPoint3(10, 11, 12));
  EXPECT_TRUE(g.GetXDir() == RPoint3(1, 2, 3));
  EXPECT_TRUE(g.GetYDir() == RPoint3(4, 5, 6));
  EXPECT_TRUE(g.GetZDir() == RPoint3(7, 8, 9));
}

TEST(CMatrix3D, IndexOperatorAddressesRowsThenTranslation) {
  CMatrix3D g = FromRows(RPoint3(1, 2, 3), RPoint3(4, 5, 6), RPoint3(7, 8, 9), RPoint3(10, 11, 12));
  struct Case {
    long i;
    float v;
  };
  // For columns 0 to 2, index i reads row i / 4 and column i % 4, with row 3 being trans. The
  // table shows [3] = 4 = m[1][0], [7] = 7 = m[2][0] and [11] = 10 = trans.x.
  const Case cases[] = {{0, 1},  {2, 3},  {4, 4},   {6, 6},   {8, 7},   {10, 9},
                        {12, 10}, {13, 11}, {14, 12}, {15, 10},  // row 3 through RPoint3::operator[]
                        {3, 4},  {7, 7},  {11, 10}};             // column 3 runs into the next row
  for (const Case& c : cases) EXPECT_EQ(g[c.i], c.v) << c.i;
  // The operator returns a reference, so these writes land in m and trans.
  g[5] = 50.0f;
  EXPECT_EQ(g.m[1][1], 50.0f);
  g[13] = 110.0f;
  EXPECT_EQ(g.trans.y, 110.0f);
}

TEST(CMatrix3D, RotationsMapAxesCounterClockwise) {
  struct Case {
    int axis;  // 0 x, 1 y, 2 z
    RPoint3 in, out;
  };
  const Case cases[] = {
      {2, RPoint3(1, 0, 0), RPoint3(0, 1, 0)},
      {2, RPoint3(0, 1, 0), RPoint3(-1, 0, 0)},
      {0, RPoint3(0, 1, 0), RPoint3(0, 0, 1)},
      {0, RPoint3(0, 0, 1), RPoint3(0, -1, 0)},
      {1, RPoint3(0, 0, 1), RPoint3(1, 0, 0)},
      {1, RPoint3(1, 0, 0), RPoint3(0, 0, -1)},
  };
  for (const Case& c : cases) {
    CMatrix3D m = CMatrix3D::MakeIdentity();
    if (c.axis == 0) m.RotateX(kPi / 2);
    if (c.axis == 1) m.RotateY(kPi / 2);
    if (c.axis == 2) m.RotateZ(kPi / 2);
    // Points are row vectors, so (1, 0, 0) times a quarter turn about z is (0, 1, 0), which is
    // counter-clockwise seen from the positive axis.
    EXPECT_TRUE(c.in * m == c.out) << "axis " << c.axis;
    EXPECT_EQ(m.IsSquare(), 1);
  }
  // Rotations act on the translation too: a post-multiplication.
  CMatrix3D t = CMatrix3D::MakeIdentity();
  t.Translate(RPoint3(1, 0, 0));
  t.RotateZ(kPi / 2);
  // The translation (1, 0, 0) turns to (0, 1, 0) about z, then to (0, 0, 1) about x, then to (1,
  // 0, 0) about y.
  EXPECT_TRUE(RPoint3(0, 0, 0) * t == RPoint3(0, 1, 0));
  t.RotateX(kPi / 2);
  EXPECT_TRUE(RPoint3(0, 0, 0) * t == RPoint3(0, 0, 1));
  t.RotateY(kPi / 2);
  EXPECT_TRUE(RPoint3(0, 0, 0) * t == RPoint3(1, 0, 0));
}

TEST(CMatrix3D, TranslateAfterPreTranslateBefore) {
  CMatrix3D pre = CMatrix3D::MakeIdentity();
  pre.Scale(2.0f);
  // PreTranslate acts before the scale, so the origin goes to (1, 0, 0) and then to (2, 0, 0);
  // Translate acts after it and leaves (1, 0, 0).
  pre.PreTranslate(RPoint3(1, 0, 0));
  EXPECT_TRUE(RPoint3(0, 0, 0) * pre == RPoint3(2, 0, 0));

  CMatrix3D post = CMatrix3D::MakeIdentity();
  post.Scale(2.0f);
  post.Translate(RPoint3(1, 0, 0));
  EXPECT_TRUE(RPoint3(0, 0, 0) * post == RPoint3(1, 0, 0));

  // Scale(float) also scales the translation; Scale(RPoint3) works by column.
  post.Scale(3.0f);
  // Scale 2 and the translation take (1, 1, 1) to (3, 2, 2), and Scale(3) then gives (9, 6, 6).
  // Scale((1, 0.5, -1)) then multiplies each coordinate, giving (9, 3, -6).
  EXPECT_TRUE(RPoint3(1, 1, 1) * post == RPoint3(9, 6, 6));
  post.Scale(RPoint3(1, 0.5f, -1));
  EXPECT_TRUE(RPoint3(1, 1, 1) * post == RPoint3(9, 3, -6));
}

TEST(CMatrix3D, TransposeKeepsTranslation) {
  CMatrix3D g = FromRows(RPoint3(1, 2, 3), RPoint3(4, 5, 6), RPoint3(7, 8, 9), RPoint3(10, 11, 12));
  // Only the 3x3 part is transposed; trans stays at (10, 11, 12).
  g.Transpose();
  EXPECT_TRUE(g.GetXDir() == RPoint3(1, 4, 7));
  EXPECT_TRUE(g.GetZDir() == RPoint3(3, 6, 9));
  EXPECT_TRUE(g.GetTranslation() == RPoint3(10, 11, 12));
}

TEST(CMatrix3D, ProductAppliesTheLeftOperandFirst) {
  CMatrix3D a = CMatrix3D::MakeIdentity();
  a.Translate(RPoint3(1, 0, 0));
  CMatrix3D b = CMatrix3D::MakeIdentity();
  b.Scale(2.0f);
  // a * b translates and then scales, taking (1, 1, 1) to (2, 1, 1) and then to (4, 2, 2). b * a
  // scales and then translates, taking (1, 1, 1) to (2, 2, 2) and then to (3, 2, 2).
  EXPECT_TRUE(RPoint3(1, 1, 1) * (a * b) == RPoint3(4, 2, 2));
  EXPECT_TRUE(RPoint3(1, 1, 1) * (b * a) == RPoint3(3, 2, 2));
  const CMatrix3D g = General();
  const RPoint3 p(0.3f, -2, 5);
  const RPoint3 direct = (p * g) * b;
  const RPoint3 product = p * (g * b);
  EXPECT_NEAR(direct.x, product.x, 1e-4f);
  EXPECT_NEAR(direct.y, product.y, 1e-4f);
  EXPECT_NEAR(direct.z, product.z, 1e-4f);
}

TEST(CMatrix3D, ExpandSetAndIsEqual) {
  const CMatrix3D g = General();
  float e[16];
  // Expand writes a row-major 4x4 with column 3 set to (0, 0, 0, 1) and trans at indices 12 to 14.
  g.Expand(e);
  EXPECT_EQ(e[3], 0.0f);
  EXPECT_EQ(e[7], 0.0f);
  EXPECT_EQ(e[11], 0.0f);
  EXPECT_EQ(e[15], 1.0f);
  EXPECT_EQ(e[12], g.trans.x);
  EXPECT_EQ(e[6], g.m[1][2]);
  EXPECT_EQ(g.IsEqual(e), 1);
  CMatrix3D s;
  s.Set(e);
  EXPECT_EQ(s.IsEqual(g), 1);
  // Set from that expansion restores every byte of the original.
  EXPECT_EQ(std::memcmp(&s, &g, sizeof s), 0);

  e[3] = 99.0f;  // fourth column is ignored
  EXPECT_EQ(g.IsEqual(e), 1);
  e[9] += 0.00009f;
  // IsEqual ignores column 3 and tolerates 0.00009 in a cell; adding another 0.001 exceeds the
  // tolerance.
  EXPECT_EQ(g.IsEqual(e), 1);
  e[9] += 0.001f;
  EXPECT_EQ(g.IsEqual(e), 0);
  s.trans.z += 0.001f;
  EXPECT_EQ(s.IsEqual(g), 0);
}

TEST(CMatrix3D, InverseUndoesTheTransform) {
  const CMatrix3D g = General();
  const CMatrix3D inv = g.Inverse();
  // Both orders of the product come within 1e-5 of the identity.
  ExpectNear(g * inv, CMatrix3D::MakeIdentity(), 1e-5f);
  ExpectNear(inv * g, CMatrix3D::MakeIdentity(), 1e-5f);

  CMatrix3D t = CMatrix3D::MakeIdentity();
  t.Translate(RPoint3(3, -4, 5));
  CMatrix3D expected = CMatrix3D::MakeIdentity();
  expected.Translate(RPoint3(-3, 4, -5));
  EXPECT_EQ(t.Inverse().IsEqual(expected), 1);

  // A permutation needs row exchanges; its inverse is its transpose.
  CMatrix3D p = FromRows(RPoint3(0, 0, 1), RPoint3(1, 0, 0), RPoint3(0, 1, 0), RPoint3(1, 2, 3));
  CMatrix3D pi = p;
  // Invert works in place and reports success with 1.
  EXPECT_EQ(pi.Invert(), 1);
  ExpectNear(p * pi, CMatrix3D::MakeIdentity(), 1e-6f);
}

TEST(CMatrix3D, InvertOfSingularMatrices) {
  // A zero row (or one within the tolerance) leaves the matrix unchanged.
  for (float tiny : {0.0f, 0.00005f}) {
    const CMatrix3D z = FromRows(RPoint3(1, 2, 3), RPoint3(tiny, 0, -tiny), RPoint3(7, 8, 10), RPoint3(1, 1, 1));
    CMatrix3D m = z;
    EXPECT_EQ(m.Invert(), 0);
    EXPECT_EQ(std::memcmp(&m, &z, sizeof m), 0);
    // Inverse of such a matrix returns an unchanged copy, so only the 0 returned by Invert reports
    // the failure.
    const CMatrix3D inv = z.Inverse();
    EXPECT_EQ(std::memcmp(&inv, &z, sizeof z), 0);
  }
  // Non-zero rows that are dependent: the zero pivot becomes 0.0001, so the
  // result is large but finite.
  CMatrix3D d = FromRows(RPoint3(1, 2, 3), RPoint3(1, 2, 3), RPoint3(0, 0, 1));
  EXPECT_EQ(d.Invert(), 1);
  // Every flat index below 15 is checked, which covers all of m and trans.
  for (long i = 0; i < 15; ++i) EXPECT_TRUE(std::isfinite(d[i])) << i;
}

TEST(CMatrix3D, PitchYawRollRecoverSingleRotations) {
  // -2.9 lies past a quarter turn, yet each getter still returns the single angle, and a pure z
  // rotation reports zero pitch and yaw.
  for (float a : {0.4f, -0.7f, 1.2f, -2.9f}) {
    CMatrix3D x = CMatrix3D::MakeIdentity(), y = x, z = x;
    x.RotateX(a);
    y.RotateY(a);
    z.RotateZ(a);
    EXPECT_NEAR(x.GetPitch(), a, 1e-4f);
    EXPECT_NEAR(y.GetYaw(), a, 1e-4f);
    EXPECT_NEAR(z.GetRoll(), a, 1e-4f);
    EXPECT_NEAR(z.GetPitch(), 0.0f, 1e-4f);
    EXPECT_NEAR(z.GetYaw(), 0.0f, 1e-4f);
  }
}

TEST(CMatrix3D, MakeSquareAndIsSquare) {
  CMatrix3D skew = FromRows(RPoint3(2, 0, 0), RPoint3(1, 3, 0), RPoint3(0, 0, 7), RPoint3(4, 5, 6));
  EXPECT_EQ(skew.IsSquare(), 0);
  // MakeSquare normalises X, taking (2, 0, 0) to (1, 0, 0). It removes X's share from Y, taking
  // (1, 3, 0) to (0, 3, 0) and then to (0, 1, 0), and it rebuilds Z from their cross product; the
  // translation is left alone.
  skew.MakeSquare();
  EXPECT_EQ(skew.IsSquare(), 1);
  EXPECT_TRUE(skew.GetXDir() == RPoint3(1, 0, 0));  // X keeps its direction
  EXPECT_TRUE(skew.GetYDir() == RPoint3(0, 1, 0));  // Y stays in the X-Y plane
  EXPECT_TRUE(skew.GetZDir() == RPoint3(0, 0, 1));  // Z = X x Y, not the old row
  EXPECT_TRUE(skew.GetTranslation() == RPoint3(4, 5, 6));

  // Unit rows that form a left-handed frame are not square.
  const CMatrix3D mirror = FromRows(RPoint3(1, 0, 0), RPoint3(0, 1, 0), RPoint3(0, 0, -1));
  EXPECT_EQ(mirror.IsSquare(), 0);
  CMatrix3D scaled = General().GetRotation();
  // IsSquare needs unit, perpendicular, right-handed rows, and the uneven scale in General breaks
  // the unit length.
  EXPECT_EQ(scaled.IsSquare(), 0);
}

TEST(CMatrix3D, MakeDirUpMatrixLooksAlongTheDirection) {
  // The result maps world points into the frame: the position (0, 0, 5) goes to the origin, and
  // the world origin, which lies 5 along the direction, goes to (0, 0, 5).
  const CMatrix3D m = CMatrix3D::MakeDirUpMatrix(RPoint3(0, 0, 5), RPoint3(0, 0, -1), RPoint3(0, 1, 0));
  EXPECT_TRUE(RPoint3(0, 0, 0) * m == RPoint3(0, 0, 5));
  EXPECT_TRUE(RPoint3(0, 0, 5) * m == RPoint3(0, 0, 0));
  EXPECT_TRUE(RPoint3(0, 1, 5) * m == RPoint3(0, 1, 0));  // up stays up
  EXPECT_EQ(m.IsSquare(), 1);
}

TEST(CMatrix3D, MakeDirMatrixMapsTheDirectionToZ) {
  // A direction inside the tolerance yields the identity, ignoring the position as well.
  EXPECT_EQ(CMatrix3D::MakeDirMatrix(RPoint3(1, 2, 3), RPoint3(0.00005f, 0, 0)).IsIdentity(), 1);
  const RPoint3 dirs[] = {RPoint3(0, 0, 3), RPoint3(2, 0, 0), RPoint3(0, -4, 0), RPoint3(1, 2, -2)};
  const RPoint3 pos(1, -1, 2);
  for (const RPoint3& d : dirs) {
    const CMatrix3D m = CMatrix3D::MakeDirMatrix(pos, d);
    EXPECT_EQ(m.IsSquare(), 1);
    // The position maps to the origin and the direction maps to +z, keeping its length; for
    // example, (1, 2, -2) has magnitude 3.
    EXPECT_TRUE((pos + d) * m == RPoint3(0, 0, d.Mag())) << d.x << " " << d.y << " " << d.z;
  }
}

TEST(CMatrix3D, MakeRotationMatrix) {
  CMatrix3D rz = CMatrix3D::MakeIdentity();
  rz.RotateZ(kPi / 2);
  const CMatrix3D about = CMatrix3D::MakeRotationMatrix(RPoint3(0, 0, 1), kPi / 2);
  ExpectNear(about, rz, 1e-6f);

  // A third of a turn about (1, 1, 1) cycles the axes, keeping the axis.
  const CMatrix3D cyc = CMatrix3D::MakeRotationMatrix(RPoint3(1, 1, 1), 2 * kPi / 3);
  EXPECT_TRUE(RPoint3(1, 0, 0) * cyc == RPoint3(0, 1, 0));
  EXPECT_TRUE(RPoint3(0, 1, 0) * cyc == RPoint3(0, 0, 1));
  // Points on the axis stay fixed, so (2, 2, 2) maps to itself.
  EXPECT_TRUE(RPoint3(2, 2, 2) * cyc == RPoint3(2, 2, 2));

  EXPECT_EQ(CMatrix3D::MakeRotationMatrix(RPoint3(1, 0, 0), 0.00005f).IsIdentity(), 1);

  const RPoint3 from(1, 2, 3), to(-2, 0, 1);
  // The two-vector form turns the direction of from onto the direction of to. Their lengths
  // differ, sqrt 14 against sqrt 5, so only the normalised directions are compared.
  const CMatrix3D ft = CMatrix3D::MakeRotationMatrix(from, to);
  RPoint3 got = from * ft;
  got.Normalize();
  RPoint3 want = to;
  want.Normalize();
  EXPECT_TRUE(got == want);
}

TEST(CMatrix3D, WriteThenReadReproducesSixDecimals) {
  const CMatrix3D g = General();
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(g.Write(f));
  std::rewind(f);
  char line[128];
  ASSERT_NE(std::fgets(line, sizeof line, f), nullptr);
  char expected[128];
  // Write prints each row as three %f values on its own line, so the first line must equal the
  // first row printed the same way.
  std::snprintf(expected, sizeof expected, "%f %f %f\n", g.m[0][0], g.m[0][1], g.m[0][2]);
  EXPECT_STREQ(line, expected);
  std::rewind(f);
  CMatrix3D r = CMatrix3D::MakeIdentity();
  ASSERT_TRUE(r.Read(f));
  // %f keeps six decimals, so each value read back lies within 5e-7 of the value written.
  ExpectNear(r, g, 5e-7f);
  std::fclose(f);
}

TEST(CMatrix3D, ReadRejectsMalformedFilesAndKeepsTheMatrix) {
  // Read needs four lines of three finite float values. On any failure it returns false and leaves
  // every byte of the matrix as it was.
  const char* bad[] = {
      "",
      "1 0 0\n0 1 0\n0 0 1\n",             // short
      "1 0 0\n0 1 0\n0 0 1\n1 2\n",        // short last line
      "1 0 0\n0 x 0\n0 0 1\n0 0 0\n",      // not a number
      "1 0 0\n0 1 0\n0 0 nan\n0 0 0\n",    // NaN
      "1 0 0\n0 1 0\n0 0 1e99\n0 0 0\n",   // beyond float
  };
  const CMatrix3D g = General();
  for (const char* text : bad) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fputs(text, f);
    std::rewind(f);
    CMatrix3D m = g;
    EXPECT_FALSE(m.Read(f)) << text;
    EXPECT_EQ(std::memcmp(&m, &g, sizeof m), 0) << text;
    std::fclose(f);
  }
}

}  // namespace
