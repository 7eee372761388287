/*
 * Checks FPRect, the float bounding rectangle, through its constructors, queries and in-place
 * edits. The default constructor and SetEmpty give two different empty states, and only the second
 * works as a neutral start for Union. Containment is exact, while disjointness allows the
 * tolerance. Rotate and Transform replace the rectangle with the bounds of its transformed
 * corners.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <numbers>

#include "geometry/rect.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// eps defaults to 0, so each side must match exactly unless a caller passes a margin.
void ExpectRect(const FPRect& r, float xMin, float xMax, float yMin, float yMax, float eps = 0.0f) {
  EXPECT_NEAR(r.xMin, xMin, eps);
  EXPECT_NEAR(r.xMax, xMax, eps);
  EXPECT_NEAR(r.yMin, yMin, eps);
  EXPECT_NEAR(r.yMax, yMax, eps);
}

// The default sets all four sides to FLT_MAX, so Union with (0,0,1,1) lowers the minima but leaves
// the maxima at FLT_MAX. SetEmpty instead uses FLT_MAX for the minima and -FLT_MAX for the maxima,
// so the first union yields exactly what was added.
TEST(FPRect, DefaultSentinelIsNotNeutralButSetEmptyIs) {
  FPRect r;
  EXPECT_EQ(r.xMin, 3.4028235e38f);
  EXPECT_EQ(r.xMax, 3.4028235e38f);
  EXPECT_EQ(r.yMin, 3.4028235e38f);
  EXPECT_EQ(r.yMax, 3.4028235e38f);
  r.Union(FPRect(0, 0, 1, 1));
  ExpectRect(r, 0, FLT_MAX, 0, FLT_MAX);

  FPRect e;
  e.SetEmpty();
  EXPECT_EQ(e.xMin, FLT_MAX);
  EXPECT_EQ(e.xMax, -FLT_MAX);
  e.Union(RPoint2(2, 3));
  ExpectRect(e, 2, 2, 3, 3);
  FPRect e2;
  e2.SetEmpty();
  FPRect other(-1, -2, 4, 5);
  e2.Union(&other);
  ExpectRect(e2, -1, 4, -2, 5);
}

TEST(FPRect, Constructors) {
  // The corners are sorted per axis: (5,1,2,4) gives x 2..5 and y 1..4. The array form bounds the
  // first count points.
  ExpectRect(FPRect(5, 1, 2, 4), 2, 5, 1, 4);
  const float xs[] = {3, -1, 7, 2}, ys[] = {0, 5, -2, 1};
  ExpectRect(FPRect(xs, ys, 4), -1, 7, -2, 5);
  ExpectRect(FPRect(xs, ys, 1), 3, 3, 0, 0);
  FPRect r;
  r.InitToPoint(RPoint2(4, 6));
  ExpectRect(r, 4, 4, 6, 6);
}

TEST(FPRect, GetRectUsesWindowOrder) {
  tagFRECT w;
  FPRect(1, 2, 3, 4).GetRect(&w);
  EXPECT_EQ(w.left, 1.0f);
  EXPECT_EQ(w.top, 2.0f);
  EXPECT_EQ(w.right, 3.0f);
  EXPECT_EQ(w.bottom, 4.0f);
}

// The index is taken modulo 4, including negatives: 0 is (xMin,yMax), 1 is (xMin,yMin), 2 is
// (xMax,yMin) and 3 is (xMax,yMax). So 5 maps to 1, and both 8 and -4 map to 0.
TEST(FPRect, CornersByIndexModuloFour) {
  const FPRect r(1, 2, 3, 4);
  struct Case {
    int i;
    float x, y;
  };
  const Case cases[] = {{0, 1, 4}, {1, 1, 2}, {2, 3, 2}, {3, 3, 4}, {5, 1, 2}, {8, 1, 4}, {-4, 1, 4}};
  for (const Case& c : cases) {
    const RPoint2 p = r.GetPoint(c.i);
    EXPECT_EQ(p.x, c.x) << c.i;
    EXPECT_EQ(p.y, c.y) << c.i;
  }
}

// Edges count as inside, with no tolerance: a point 0.00001 past an edge is outside.
TEST(FPRect, ContainsPointIsInclusiveAndExact) {
  const FPRect r(0, 0, 10, 20);
  for (RPoint2 p : {RPoint2(0, 0), RPoint2(10, 20), RPoint2(0, 7), RPoint2(5, 20), RPoint2(5, 5)})
    EXPECT_EQ(r.ContainsPoint(p), 1) << p.x << "," << p.y;
  for (RPoint2 p : {RPoint2(-0.00001f, 5), RPoint2(10.00001f, 5), RPoint2(5, -0.00001f), RPoint2(5, 20.00002f)})
    EXPECT_EQ(r.ContainsPoint(p), 0) << p.x << "," << p.y;
}

// A gap of 0.00005 counts as touching and 0.001 as apart; the result is the same whichever
// rectangle asks.
TEST(FPRect, IsDisjointAllowsTheTolerance) {
  const FPRect a(0, 0, 1, 1);
  struct Case {
    FPRect b;
    int disjoint;
  };
  const Case cases[] = {
      {FPRect(1.00005f, 0, 2, 1), 0}, {FPRect(1.001f, 0, 2, 1), 1},   // right
      {FPRect(-2, 0, -0.00005f, 1), 0}, {FPRect(-2, 0, -0.001f, 1), 1},  // left
      {FPRect(0, 1.00005f, 1, 2), 0}, {FPRect(0, 1.001f, 1, 2), 1},   // above
      {FPRect(0, -2, 1, -0.001f), 1}, {FPRect(0.5f, 0.5f, 3, 3), 0},  // below, overlap
      {FPRect(1, 1, 2, 2), 0},                                        // corners touch
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.IsDisjoint(c.b), c.disjoint) << c.b.xMin << " " << c.b.yMin;
    EXPECT_EQ(c.b.IsDisjoint(a), c.disjoint) << c.b.xMin << " " << c.b.yMin;
  }
}

TEST(FPRect, UnionWidensEachSideIndependently) {
  FPRect r(0, 0, 1, 1);
  r.Union(FPRect(0.5f, -1, 0.7f, 0.5f));
  ExpectRect(r, 0, 1, -1, 1);
  r.Union(RPoint2(-3, 0.5f));
  ExpectRect(r, -3, 1, -1, 1);
  r.Union(4, 9);
  ExpectRect(r, -3, 4, -1, 9);
}

// Inset(6) on a width of 10 crosses the x sides to 6..4, and they are swapped to 4..6. A negative
// inset grows the rectangle.
TEST(FPRect, InsetSwapsCrossedSides) {
  FPRect r(0, 0, 10, 20);
  r.Inset(6);
  ExpectRect(r, 4, 6, 6, 14);
  FPRect s(0, 0, 10, 20);
  s.Inset(-1, 2);
  ExpectRect(s, -1, 11, 2, 18);
  FPRect t(0, 0, 10, 20);
  t.Inset(5, 10);  // exactly collapsed, no swap needed
  ExpectRect(t, 5, 5, 10, 10);
}

TEST(FPRect, OffsetCenterAndSize) {
  FPRect r(1, 2, 5, 10);
  EXPECT_EQ(r.GetWidth(), 4.0f);
  EXPECT_EQ(r.GetHeight(), 8.0f);
  const RPoint2 c = r.GetCenter();
  EXPECT_EQ(c.x, 3.0f);
  EXPECT_EQ(c.y, 6.0f);
  r.Offset(RPoint2(1, -2));
  ExpectRect(r, 2, 6, 0, 8);
  r.Offset(-2, 0.5f);
  ExpectRect(r, 0, 4, 0.5f, 8.5f);
}

// Rotation is about the origin: (x,y) goes to (-y,x), so x 1..2, y 0..1 becomes x -1..0, y 1..2.
// The square's corner (2,2) lands at (0,2.828) and (2,0) at (1.414,1.414).
TEST(FPRect, RotateAndTransformGiveBoundsOfTheCorners) {
  FPRect r(1, 0, 2, 1);
  r.Rotate(kPi / 2);
  ExpectRect(r, -1, 0, 1, 2, 1e-6f);

  FPRect d(0, 0, 2, 2);
  d.Rotate(kPi / 4);  // a diamond around the diagonal
  ExpectRect(d, -1.41421356f, 1.41421356f, 0, 2.82842712f, 1e-5f);

  FPRect m(0, 0, 1, 2);
  m.Transform(CMatrix(2, 0, 1, -1, 10, 20));  // x' = 2x + y + 10, y' = -y + 20
  // The corners (0,0) and (1,2) map to (10,20) and (14,18), giving x 10..14 and y 18..20.
  ExpectRect(m, 10, 14, 18, 20);
}

}  // namespace
