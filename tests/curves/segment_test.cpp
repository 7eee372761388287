/*
 * Tests the straight, quadratic and cubic segment types one segment at a time. Each segment is
 * attached to a CCurve through Attach, so the segment reads its start from the curve. The tests
 * cover evaluation, extrema, bounds, splitting, derivatives, y directions, area terms, degree
 * elevation, offsets and approximation by quadratics. Splits change a segment in place, so results
 * are compared with a second segment built fresh from the same points.
 */
#include "curves/segment.h"

#include <gtest/gtest.h>

#include <cmath>

#include "curves/curve.h"
#include "shapes.h"

namespace {

constexpr float kEps = 1e-4f;

// Each coordinate is checked on its own, so a point passes when both x and y are within eps.
void ExpectPoint(const RPoint2& p, float x, float y, float eps = kEps) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
}

// EvaluatePoint writes into an out parameter; this wrapper returns the point so it can be used
// inside expressions.
RPoint2 At(const CCurveSeg& s, float t) {
  RPoint2 p;
  s.EvaluatePoint(t, p);
  return p;
}

// The quadratic arch S (0, 0), C (1, 2), E (2, 0).
class Arch : public ::testing::Test {
 protected:
  CCurve curve;
  // Attach sets curve.start to (0, 0) before appending, so the quad's start is read from the
  // curve.
  CQuadSeg* q = Attach(curve, RPoint2(0, 0), NewQuad(RPoint2(1, 2), RPoint2(2, 0)));
};

TEST_F(Arch, EvaluatesExtremumAndBounds) {
  // At t = 0.5 the weights are 1/4, 1/2, 1/4: x = 0.5·1 + 0.25·2 = 1 and y = 0.5·2 = 1.
  ExpectPoint(At(*q, 0.5f), 1, 1);
  float t = -1;
  // Here y(t) = 4t − 4t², so dy/dt = 4 − 8t, which is zero at t = 0.5; the return value is the
  // number of extrema found.
  EXPECT_EQ(q->YExtremumParam(0.0f, &t), 1);
  EXPECT_FLOAT_EQ(t, 0.5f);
  FPRect tight, hull;
  // The tight box stops at the curve's top, y 1, while the hull box also covers the control point
  // at y 2.
  q->GetBounds(tight);
  q->GetHullBounds(hull);
  EXPECT_FLOAT_EQ(tight.xMin, 0);
  EXPECT_FLOAT_EQ(tight.xMax, 2);
  EXPECT_FLOAT_EQ(tight.yMin, 0);
  EXPECT_NEAR(tight.yMax, 1, kEps);
  EXPECT_FLOAT_EQ(hull.yMax, 2);
}

TEST_F(Arch, EvaluateSnapsToTheEndsWithinTheTolerance) {
  // Without snapping, t = 0.00005 would give y ≈ 4·0.00005 = 0.0002, so exact equality only holds
  // if the ends snap.
  const RPoint2 nearStart = At(*q, 0.00005f), nearEnd = At(*q, 0.99995f);
  EXPECT_EQ(nearStart.x, 0.0f);
  EXPECT_EQ(nearStart.y, 0.0f);
  EXPECT_EQ(nearEnd.x, 2.0f);
  EXPECT_EQ(nearEnd.y, 0.0f);
}

TEST_F(Arch, SplitKeepsTheCurve) {
  ASSERT_EQ(q->SplitAt(0.25f), 1);
  ASSERT_NE(q->next, nullptr);
  EXPECT_EQ(q->next->type, kQuadSeg);
  EXPECT_EQ(q->next->curve, &curve);
  CCurve reference;
  // The reference is built separately because SplitAt rewrites q into its first part.
  CQuadSeg* original = Attach(reference, RPoint2(0, 0), NewQuad(RPoint2(1, 2), RPoint2(2, 0)));
  for (float t : {0.1f, 0.5f, 0.9f}) {
    // The first part's t maps to 0.25t on the original, and the second part's t maps to 0.25 +
    // 0.75t; for example, t = 0.5 maps to 0.625.
    ExpectPoint(At(*q, t), At(*original, 0.25f * t).x, At(*original, 0.25f * t).y);
    const float tr = 0.25f + 0.75f * t;
    ExpectPoint(At(*q->next, t), At(*original, tr).x, At(*original, tr).y);
  }
}

TEST_F(Arch, DerivativesAndDirections) {
  RPoint2 d, d2;
  // The derivative at t = 0 is 2(C − S) = (2, 4); the second derivative is 2(S − 2C + E) = (0, −8)
  // at every t.
  q->Derivative(0.0f, d);
  ExpectPoint(d, 2, 4);
  q->SecondDerivative(0.3f, d2);
  ExpectPoint(d2, 0, -8);
  EXPECT_EQ(q->YDirectionAfter(0.25f), 1);    // rising before the top
  EXPECT_EQ(q->YDirectionBefore(0.75f), 1);   // falling after it, negated
  EXPECT_EQ(q->YDirectionAfter(0.5f), 0);     // level at the top
  EXPECT_FALSE(q->IsStraight());
  // The expected value is the two control legs, S to C and C to E, each of length √(1² + 2²).
  EXPECT_NEAR(q->Length(), 2 * std::sqrt(5.0f), kEps);
}

TEST(StraightSeg, SplitAtHalfKeepsFlags) {
  CCurve c;
  // A straight segment stores only its end; its start comes from the curve.
  CCurveSeg* s = Attach(c, RPoint2(0, 0), new (std::nothrow) CCurveSeg(2, 0));
  s->flags = 5;
  // Splitting (0,0)–(2,0) at 0.5 ends the first part at (1, 0); the new part here keeps flags 5.
  ASSERT_EQ(s->SplitAt(0.5f), 1);
  ExpectPoint(s->end, 1, 0);
  ASSERT_NE(s->next, nullptr);
  ExpectPoint(s->next->GetStart(), 1, 0);
  ExpectPoint(s->next->end, 2, 0);
  EXPECT_EQ(s->next->flags, 5u);
  EXPECT_EQ(c.SegmentCount(), 2);
}

TEST(StraightSeg, AreaTermsElevationAndOffset) {
  struct Case {
    RPoint2 s, e;
    float area;
  };
  // The expected values agree with (x0 − x1)(y0 + y1): the second case gives (1 − 0)(1 + 1) = 2,
  // and both edges lying on y = 0 give 0.
  for (const Case& k : {Case{{1, 0}, {1, 1}, 0}, Case{{1, 1}, {0, 1}, 2}, Case{{0, 0}, {3, 0}, 0}}) {
    CCurve c;
    EXPECT_FLOAT_EQ(Attach(c, k.s, new (std::nothrow) CCurveSeg(k.e.x, k.e.y))->AreaTerm(), k.area);
  }
  CCurve c;
  CCurveSeg* s = Attach(c, RPoint2(0, 0), new (std::nothrow) CCurveSeg(2, 2));
  // Elevation returns a separate quad with its control at the chord midpoint, (1, 1); the test
  // deletes it and the curve keeps s.
  CCurveSeg* q = s->ElevateDegree();
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->type, kQuadSeg);
  ExpectPoint(static_cast<CQuadSeg*>(q)->ctrl, 1, 1);
  delete q;

  CCurve c2;
  CCurveSeg* h = Attach(c2, RPoint2(0, 0), new (std::nothrow) CCurveSeg(2, 0));
  float sx = 0, sy = 0;
  // An offset of +1 from the left-to-right edge moves it to +y; the new start comes back through
  // sx and sy, and the copy is linked to no curve.
  CCurveSeg* off = h->OffsetCopy(1.0f, &sx, &sy);
  ASSERT_NE(off, nullptr);
  EXPECT_FLOAT_EQ(sx, 0);
  EXPECT_FLOAT_EQ(sy, 1);
  ExpectPoint(off->end, 2, 1);
  EXPECT_EQ(off->next, nullptr);
  EXPECT_EQ(off->curve, nullptr);
  delete off;
}

TEST(StraightSeg, DirectionAtAVertexComesFromTheNeighbour) {
  // Square (0,0) (1,0) (1,1) (0,1): the left edge runs down, the bottom edge is level.
  CCurve* sq = MakeSquare(0, 0, 1);
  // MakeSquare runs (0,0)→(1,0)→(1,1)→(0,1)→(0,0), so the first segment is the bottom edge and the
  // next is the right edge.
  const CCurveSeg* bottom = sq->firstSeg;
  const CCurveSeg* right = bottom->next;
  EXPECT_EQ(bottom->YDirectionBefore(0.0f), 1);  // the left edge, going down, negated
  EXPECT_EQ(bottom->YDirectionAfter(1.0f), 1);   // the right edge goes up
  EXPECT_EQ(right->YDirectionAfter(0.5f), 1);
  EXPECT_EQ(right->YDirectionBefore(0.5f), -1);
  delete sq;
}

// Cubic with both controls far out on opposite sides: two y-extrema inside.
class SCurve : public ::testing::Test {
 protected:
  CCurve curve;
  // The y controls 0, 3, −3, 0 give dy/dt two roots inside (0, 1).
  CCubicSeg* c = Attach(curve, RPoint2(0, 0), NewCubic(RPoint2(1, 3), RPoint2(2, -3), RPoint2(3, 0)));
};

TEST_F(SCurve, SplitAtYExtremaGivesMonotonicParts) {
  RPoint2 before[5];
  for (int i = 0; i < 5; ++i) before[i] = At(*c, i / 4.0f);
  // Two interior extrema give three parts; the return value 1 is not a part count.
  ASSERT_EQ(c->SplitAtYExtrema(), 1);
  ASSERT_EQ(curve.SegmentCount(), 3);
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) {
    float lastY = s->GetStart().y;
    // Each part must move one way in y, so 16 samples may fall back by at most kEps against the
    // sign of end minus start.
    const int dir = FloatSign(s->end.y - lastY);
    EXPECT_NE(dir, 0);
    for (int i = 1; i <= 16; ++i) {
      const float y = At(*s, i / 16.0f).y;
      EXPECT_GE((y - lastY) * dir, -kEps);
      lastY = y;
    }
    // Every new end lies on the curve before the split: the distance to the
    // nearest sampled point of the original is small.
    float best = 1e9f;
    CCurve ref;
    CCubicSeg* orig = Attach(ref, RPoint2(0, 0), NewCubic(RPoint2(1, 3), RPoint2(2, -3), RPoint2(3, 0)));
    for (int i = 0; i <= 2000; ++i) best = std::fmin(best, At(*orig, i / 2000.0f).Distance(s->end));
    EXPECT_LT(best, 0.01f);
  }
  ExpectPoint(curve.LastSegment()->end, 3, 0);
}

TEST_F(SCurve, ToQuadraticsStaysWithinTolerance) {
  // The returned chain is not attached to any curve; it is appended to a curve that starts at (0,
  // 0) so GetStart works.
  CCurveSeg* chain = c->ToQuadratics(0.1f);
  ASSERT_NE(chain, nullptr);
  CCurve approx;
  approx.start = RPoint2(0, 0);
  approx.AppendSegments(chain);
  EXPECT_GT(approx.SegmentCount(), 1);
  ExpectPoint(approx.LastSegment()->end, 3, 0);
  for (const CCurveSeg* s = approx.firstSeg; s; s = s->next) {
    EXPECT_EQ(s->type, kQuadSeg);
    for (float t : {0.25f, 0.5f, 0.75f}) {
      const RPoint2 p = At(*s, t);
      float best = 1e9f;
      for (int i = 0; i <= 4000; ++i) best = std::fmin(best, At(*c, i / 4000.0f).Distance(p));
      // The bound is a little above the 0.1 tolerance because the original is only sampled at 4000
      // parameters.
      EXPECT_LT(best, 0.12f);
    }
  }
}

TEST_F(SCurve, SplitAtReversalOnlySplitsBackwardRuns) {
  // The return value is 1 even when no split is made.
  EXPECT_EQ(c->SplitAtReversal(), 1);
  EXPECT_EQ(curve.SegmentCount(), 1);  // runs forward along its chord throughout
  CCurve loop;
  // Controls beyond both ends: the middle runs back along the chord.
  CCubicSeg* back = Attach(loop, RPoint2(0, 0), NewCubic(RPoint2(4, 1), RPoint2(-3, 1), RPoint2(1, 0)));
  EXPECT_EQ(back->SplitAtReversal(), 1);
  ASSERT_EQ(loop.SegmentCount(), 2);
  RPoint2 d;
  back->Derivative(1.0f, d);
  EXPECT_NEAR(d.y, 0, 0.01f);  // split where the tangent is parallel to the chord
}

TEST(CubicSeg, StraightCubicBecomesOneStraightSegment) {
  CCurve c;
  // All controls lie on y = x, so IsStraight holds and ToQuadratics returns one straight segment.
  CCubicSeg* s = Attach(c, RPoint2(0, 0), NewCubic(RPoint2(1, 1), RPoint2(2, 2), RPoint2(3, 3)));
  EXPECT_TRUE(s->IsStraight());
  CCurveSeg* chain = s->ToQuadratics(0.1f);
  ASSERT_NE(chain, nullptr);
  EXPECT_EQ(chain->type, kStraightSeg);
  EXPECT_EQ(chain->next, nullptr);
  ExpectPoint(chain->end, 3, 3);
  delete chain;
}

TEST(CubicSeg, SplitAtAndReverseControls) {
  CCurve c;
  CCubicSeg* s = Attach(c, RPoint2(0, 0), NewCubic(RPoint2(0, 2), RPoint2(2, 2), RPoint2(2, 0)));
  s->flags = 4;
  // mid = (0.375·2 + 0.125·2, 0.375·2 + 0.375·2) = (1, 1.5).
  const RPoint2 mid = At(*s, 0.5f);
  ASSERT_EQ(s->SplitAt(0.5f), 1);
  ExpectPoint(s->end, mid.x, mid.y);
  EXPECT_EQ(s->next->flags, 0u);  // the new cubic starts without flags
  // The controls are symmetric about x = 1, so the second half at t mirrors the first half at t.
  ExpectPoint(At(*s->next, 0.5f), 2 - At(*s, 0.5f).x, At(*s, 0.5f).y);  // mirror halves
  s->ReverseControls();
  // The first half's controls are (0, 1) and ((0, 1) + (1, 2)) / 2 = (0.5, 1.5); after reversing,
  // ctrl1 holds the latter.
  ExpectPoint(s->ctrl1, 0.5f, 1.5f);
}

// A quarter circle of radius 10 about the origin, counter-clockwise.
TEST(CubicSeg, OffsetFollowsTheCurvature) {
  // This is the usual cubic control distance for a quarter circle, times the radius 10.
  constexpr float k = 0.5522847f * 10;
  CCurve c;
  CCubicSeg* s = Attach(c, RPoint2(10, 0), NewCubic(RPoint2(10, k), RPoint2(k, 10), RPoint2(0, 10)));
  for (float d : {2.0f, -2.0f}) {  // positive d is to the left: toward the centre
    float sx = 0, sy = 0;
    CCurveSeg* off = s->OffsetCopy(d, &sx, &sy);
    ASSERT_NE(off, nullptr);
    CCurve offCurve;
    Attach(offCurve, RPoint2(sx, sy), off);
    // The tangent at (10, 0) points +y, so its left is −x: d = 2 starts at (8, 0), and d = −2
    // starts at (12, 0).
    ExpectPoint(RPoint2(sx, sy), 10 - d, 0, 1e-3f);
    for (float t : {0.25f, 0.5f, 0.75f}) EXPECT_NEAR(At(*off, t).Mag(), 10 - d, 0.02f) << d;
  }
}

TEST(QuadSeg, GetCubicControlsAndElevationAgree) {
  CCurve c;
  CQuadSeg* q = Attach(c, RPoint2(0, 0), NewQuad(RPoint2(3, 3), RPoint2(6, 0)));
  RPoint2 pts[4];
  q->GetCubicControls(pts);
  // The cubic controls are S + ⅔(C − S) = (2, 2) and E + ⅔(C − E) = (4, 2).
  ExpectPoint(pts[1], 2, 2);
  ExpectPoint(pts[2], 4, 2);
  CCurveSeg* cubic = q->ElevateDegree();
  ASSERT_NE(cubic, nullptr);
  CCurve c2;
  Attach(c2, RPoint2(0, 0), cubic);
  for (float t : {0.2f, 0.5f, 0.8f}) ExpectPoint(At(*cubic, t), At(*q, t).x, At(*q, t).y);
}

TEST(QuadSeg, CurvedAreaTermsMatchTheExactArea) {
  // Closed by the chord back to the start, the arch encloses 4/3 (twice: 8/3),
  // negative because it runs clockwise.
  CCurve c;
  c.start = RPoint2(2, 0);
  // The chord from (2, 0) back to (0, 0) comes first, then the arch from (0, 0) to (2, 0).
  c.LineTo(0, 0);
  c.AppendSegment(NewQuad(RPoint2(1, 2), RPoint2(2, 0)));
  float sum = 0;
  // The sum of the segments' area terms is checked against SignedArea of the whole curve.
  for (const CCurveSeg* s = c.firstSeg; s; s = s->next) sum += s->AreaTerm();
  EXPECT_NEAR(sum, -8.0f / 3, 0.01f);
  EXPECT_NEAR(c.SignedArea(), -8.0f / 3, 0.01f);
}

}  // namespace
