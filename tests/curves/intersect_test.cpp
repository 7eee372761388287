#include "curves/intersect.h"

#include <gtest/gtest.h>

#include "shapes.h"

namespace {

RPoint2 At(const CCurveSeg& s, float t) {
  RPoint2 p;
  s.EvaluatePoint(t, p);
  return p;
}

// Two segments, each in a curve of its own.
struct Pair {
  CCurve ca, cb;
  CCurveSeg* a;
  CCurveSeg* b;
  float ta[kMaxIntersections], tb[kMaxIntersections];
  int Intersect() { return a->Intersect(b, ta, tb); }
  // Both parameters of result i name the same point.
  void ExpectSamePoint(int i, float eps = 1e-3f) const {
    EXPECT_NEAR(At(*a, ta[i]).x, At(*b, tb[i]).x, eps);
    EXPECT_NEAR(At(*a, ta[i]).y, At(*b, tb[i]).y, eps);
  }
};

void SetLines(Pair& p, RPoint2 s1, RPoint2 e1, RPoint2 s2, RPoint2 e2) {
  p.a = Attach(p.ca, s1, new (std::nothrow) CCurveSeg(e1.x, e1.y));
  p.b = Attach(p.cb, s2, new (std::nothrow) CCurveSeg(e2.x, e2.y));
}

TEST(Intersect, StraightPairs) {
  struct Case {
    RPoint2 s1, e1, s2, e2;
    int count;
    float ta, tb;
  };
  const Case cases[] = {
      {{0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, 0.5f, 0.5f},       // an X
      {{0, 0}, {2, 0}, {0, 1}, {2, 1}, 0, 0, 0},             // parallel
      {{0, 0}, {1, 0}, {1.00005f, -1}, {1.00005f, 1}, 1, 1, 0.5f},  // touch at the end
      {{0, 0}, {1, 0}, {0, 0}, {0, 1}, 1, 0, 0},             // common start
      {{0, 0}, {1, 0}, {2, -1}, {2, 1}, 0, 0, 0},            // the lines cross beyond the segment
  };
  for (const Case& c : cases) {
    Pair p;
    SetLines(p, c.s1, c.e1, c.s2, c.e2);
    ASSERT_EQ(p.Intersect(), c.count);
    if (c.count) {
      EXPECT_NEAR(p.ta[0], c.ta, 1e-4f);
      EXPECT_NEAR(p.tb[0], c.tb, 1e-4f);
    }
  }
}

TEST(Intersect, NeighboursInACurveMeetOnlyAtTheirVertex) {
  // The second segment folds back over the first.
  CCurve c;
  c.start = RPoint2(0, 0);
  c.LineTo(2, 0);
  c.LineTo(1, 0);
  float ta[2], tb[2];
  EXPECT_EQ(c.firstSeg->Intersect(c.firstSeg->next, ta, tb), 0);
  EXPECT_EQ(c.firstSeg->next->Intersect(c.firstSeg, ta, tb), 0);
  // A closed square: last and first are neighbours too.
  CCurve* sq = MakeSquare(0, 0, 1);
  EXPECT_EQ(sq->LastSegment()->Intersect(sq->firstSeg, ta, tb), 0);
  EXPECT_EQ(sq->firstSeg->Intersect(sq->firstSeg->next->next, ta, tb), 0);  // opposite sides
  delete sq;
}

TEST(Intersect, QuadraticAgainstStraightInRootOrder) {
  Pair p;
  p.a = Attach(p.ca, RPoint2(0, 0), NewQuad(RPoint2(1, 2), RPoint2(2, 0)));
  p.b = Attach(p.cb, RPoint2(-1, 0.5f), new (std::nothrow) CCurveSeg(3, 0.5f));
  ASSERT_EQ(p.Intersect(), 2);
  // The roots of -4t² + 4t - 0.5: SolveQuadratic lists the larger first for a < 0.
  EXPECT_GT(p.ta[0], p.ta[1]);
  for (int i = 0; i < 2; ++i) p.ExpectSamePoint(i);
  // Asked the other way round, the arrays swap.
  float tl[2], tq[2];
  ASSERT_EQ(p.b->Intersect(p.a, tl, tq), 2);
  EXPECT_FLOAT_EQ(tq[0], p.ta[0]);
  EXPECT_FLOAT_EQ(tl[1], p.tb[1]);
}

// A quadratic a few hundredths high, crossed by a level line between its
// ends: the crossing lies at t = 1 - sqrt(0.17) = 0.5877 (the other root,
// 1.4123, lies beyond the end). Its equation's coefficients are products of
// those small heights, so the solver must judge the discriminant relative to
// them: at the smallest size the crossing was read as a double root at the
// end vertex, which a crossing-parity count does not count.
TEST(Intersect, NearlyLevelQuadraticCrossesWhereItDoesAtAnySize) {
  for (float size : {1.0f, 10.0f, 100.0f}) {
    Pair p;
    const RPoint2 s(103.94f, 115.79f);
    p.a = Attach(p.ca, s, NewQuad(s + RPoint2(-0.11f, 0.01f) * size, s + RPoint2(-0.21f, 0.01f) * size));
    p.b = Attach(p.cb, RPoint2(37.5f, s.y + 0.0083f * size),
                 new (std::nothrow) CCurveSeg(200.0f, s.y + 0.0083f * size));
    ASSERT_EQ(p.Intersect(), 1) << size;
    EXPECT_NEAR(p.ta[0], 0.5877f, 0.002f) << size;
    p.ExpectSamePoint(0);
  }
}

TEST(Intersect, AdjacentQuadraticAndStraight) {
  // A straight segment into a quadratic that bends back across it.
  CCurve c;
  c.start = RPoint2(0, 0);
  c.LineTo(4, 0);
  c.AppendSegment(NewQuad(RPoint2(0, 4), RPoint2(2, -2)));
  float ta[2], tb[2];
  const CCurveSeg* line = c.firstSeg;
  const CCurveSeg* quad = line->next;
  const int n = line->Intersect(quad, ta, tb);
  ASSERT_EQ(n, 1);  // the crossing, not the shared vertex
  EXPECT_NEAR(At(*line, ta[0]).y, 0, 1e-3f);
  EXPECT_NEAR(At(*quad, tb[0]).x, At(*line, ta[0]).x, 1e-3f);
  // A quadratic that leaves the vertex away from the line meets it nowhere else.
  CCurve d;
  d.start = RPoint2(0, 0);
  d.LineTo(4, 0);
  d.AppendSegment(NewQuad(RPoint2(6, 2), RPoint2(4, 4)));
  EXPECT_EQ(d.firstSeg->Intersect(d.firstSeg->next, ta, tb), 0);
}

TEST(Intersect, CubicsCrossingThreeTimesReportTwo) {
  Pair p;
  p.a = Attach(p.ca, RPoint2(0, 0), NewCubic(RPoint2(1, 3), RPoint2(2, -3), RPoint2(3, 0)));
  // A flat cubic along y = 0.1 crosses the S three times.
  p.b = Attach(p.cb, RPoint2(0, 0.1f), NewCubic(RPoint2(1, 0.1f), RPoint2(2, 0.1f), RPoint2(3, 0.1f)));
  ASSERT_EQ(p.Intersect(), 2);
  for (int i = 0; i < 2; ++i) p.ExpectSamePoint(i, 2e-3f);
  EXPECT_NE(FloatCompare(p.ta[0], p.ta[1]), 0);
}

TEST(Intersect, CurvedPairs) {
  Pair cross;  // two arches crossing once
  cross.a = Attach(cross.ca, RPoint2(0, 0), NewCubic(RPoint2(0, 2), RPoint2(2, 2), RPoint2(2, 0)));
  cross.b = Attach(cross.cb, RPoint2(0.7f, -1), NewQuad(RPoint2(0.7f, 1), RPoint2(0.7f, 3)));
  ASSERT_EQ(cross.Intersect(), 1);
  cross.ExpectSamePoint(0);

  Pair quads;  // two quadratics crossing twice
  quads.a = Attach(quads.ca, RPoint2(0, 0), NewQuad(RPoint2(2, 4), RPoint2(4, 0)));
  quads.b = Attach(quads.cb, RPoint2(0, 2), NewQuad(RPoint2(2, -2), RPoint2(4, 2)));
  ASSERT_EQ(quads.Intersect(), 2);
  quads.ExpectSamePoint(0);
  quads.ExpectSamePoint(1);

  Pair touching;  // hulls meet only along x = 1
  touching.a = Attach(touching.ca, RPoint2(0, 0), NewCubic(RPoint2(0, 1), RPoint2(1, 1), RPoint2(1, 0)));
  touching.b = Attach(touching.cb, RPoint2(1, 0), NewCubic(RPoint2(1, -1), RPoint2(2, -1), RPoint2(2, 0)));
  EXPECT_EQ(touching.Intersect(), 0);
}

TEST(Intersect, AdjacentCurvedSegments) {
  // A cubic followed by one that swings back across it.
  CCurve c;
  c.start = RPoint2(0, 0);
  c.AppendSegment(NewCubic(RPoint2(1, 1), RPoint2(3, 1), RPoint2(4, 0)));
  c.AppendSegment(NewCubic(RPoint2(5, -1), RPoint2(0, -2), RPoint2(1, 2)));
  const CCurveSeg* first = c.firstSeg;
  const CCurveSeg* second = first->next;
  float ta[2], tb[2];
  ASSERT_EQ(first->Intersect(second, ta, tb), 1);
  EXPECT_LT(ta[0], 0.9f);  // the crossing, not the shared vertex at (4, 0)
  EXPECT_NEAR(At(*first, ta[0]).x, At(*second, tb[0]).x, 2e-3f);
  EXPECT_NEAR(At(*first, ta[0]).y, At(*second, tb[0]).y, 2e-3f);
  float tb2[2], ta2[2];
  ASSERT_EQ(second->Intersect(first, tb2, ta2), 1);  // asked from the other side
  EXPECT_NEAR(ta2[0], ta[0], 1e-3f);
  // Two quadratics continuing smoothly meet only at their vertex.
  CCurve q;
  q.start = RPoint2(0, 0);
  q.AppendSegment(NewQuad(RPoint2(1, 1), RPoint2(2, 1)));
  q.AppendSegment(NewQuad(RPoint2(3, 1), RPoint2(4, 0)));
  EXPECT_EQ(q.firstSeg->Intersect(q.firstSeg->next, ta, tb), 0);
  EXPECT_EQ(q.firstSeg->next->Intersect(q.firstSeg, ta, tb), 0);
}

TEST(Intersect, AngleClass) {
  const RPoint2 x(1, 0), y(0, 1);
  EXPECT_EQ(AngleClass(x, y, RPoint2(1, 1)), 0);
  EXPECT_EQ(AngleClass(x, y, RPoint2(-1, 1)), 1);
  EXPECT_EQ(AngleClass(x, y, RPoint2(2, 0)), 2);
  EXPECT_EQ(AngleClass(x, y, RPoint2(0, -1)), 1);
  EXPECT_EQ(AngleClass(x, RPoint2(2, 0), y), 2);
}

TEST(NearestRayHit, SquareAheadOfTheOrigin) {
  CCurve* sq = MakeSquare(1, -1, 2);
  float dist = -1;
  EXPECT_EQ(NearestRayHit(sq, RPoint2(0, 0), RPoint2(1, 0), &dist), 2);
  EXPECT_NEAR(dist, 1, 1e-4f);
  EXPECT_EQ(NearestRayHit(sq, RPoint2(0, 0), RPoint2(-1, 0), &dist), 0);
  EXPECT_NEAR(dist, 1, 1e-4f);  // unchanged without a hit
  delete sq;
}

}  // namespace
