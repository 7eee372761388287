/*
 * Exercises CCurve, an outline made of a start point and a linked chain of straight, quadratic and
 * cubic segments, through its geometry queries and edits. Tests build curves by hand or with the
 * helpers MakeSquare and MakePolygon, then check areas, point and curve containment, copying,
 * conversion between segment kinds, splitting, rounding and projection. Containment answers follow
 * one scheme throughout: 0 inside, 1 outside, 2 on the outline. Curves returned by the helpers are
 * heap objects that each test deletes itself.
 */
#include "curves/curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "extrude/view3d.h"
#include "shapes.h"

namespace {

// A curve with no segments is open, and its bounds collapse to the start point, yet ContainsPoint
// reports that very point as outside (1), not on the outline.
TEST(Curve, EmptyCurve) {
  CCurve c;
  c.start = RPoint2(3, 4);
  EXPECT_EQ(c.IsClosed(), 0);
  EXPECT_EQ(c.SegmentCount(), 0);
  const FPRect b = c.GetBounds();
  EXPECT_EQ(b.xMin, 3);
  EXPECT_EQ(b.xMax, 3);
  EXPECT_EQ(b.yMin, 4);
  EXPECT_EQ(b.yMax, 4);
  EXPECT_EQ(c.ContainsPoint(3, 4), 1);
}

TEST(Curve, SquareAreaAndReverse) {
  CCurve* sq = MakeSquare(0, 0, 1);
  EXPECT_TRUE(sq->IsClosed());
  // SignedArea gives twice the enclosed area, positive for this counter-clockwise square: side 1
  // yields 2.
  EXPECT_FLOAT_EQ(sq->SignedArea(), 2);
  sq->Reverse();
  EXPECT_FLOAT_EQ(sq->SignedArea(), -2);
  // Reverse keeps the start point and walks the same vertices backwards, so the first segment now
  // ends at (0,1).
  EXPECT_EQ(sq->start.x, 0);
  EXPECT_EQ(sq->start.y, 0);
  EXPECT_TRUE(sq->IsClosed());
  // Now (0,0) (0,1) (1,1) (1,0).
  EXPECT_EQ(sq->firstSeg->end.x, 0);
  EXPECT_EQ(sq->firstSeg->end.y, 1);
  // Reversal relinks the chain as a plain list, with no link past either end.
  EXPECT_EQ(sq->firstSeg->prev, nullptr);
  EXPECT_EQ(sq->LastSegment()->next, nullptr);
  delete sq;
}

TEST(Curve, ReverseSwapsCubicControls) {
  CCurve c;
  c.start = RPoint2(0, 0);
  c.AppendSegment(NewCubic(RPoint2(0, 2), RPoint2(2, 2), RPoint2(2, 0)));
  c.LineTo(0, 0);
  const float area = c.SignedArea();
  c.Reverse();
  EXPECT_NEAR(c.SignedArea(), -area, 1e-3f);
  // The cubic, first before, is last after reversal, and its controls swap: ctrl1 is the old ctrl2
  // (2,2), and the end is the old start (0,0).
  const auto* cubic = static_cast<const CCubicSeg*>(c.LastSegment());
  EXPECT_EQ(cubic->ctrl1.x, 2);
  EXPECT_EQ(cubic->ctrl2.x, 0);
  EXPECT_EQ(cubic->end.x, 0);
}

TEST(Curve, ContainsPointOfASquare) {
  CCurve* sq = MakeSquare(0, 0, 1);
  EXPECT_EQ(sq->ContainsPoint(0.5f, 0.5f), 0);
  EXPECT_EQ(sq->ContainsPoint(2, 0.5f), 1);
  EXPECT_EQ(sq->ContainsPoint(0, 0.5f), 2);
  delete sq;
}

TEST(Curve, RayThroughVertices) {
  struct Case {
    CCurve* curve;
    RPoint2 p;
    int expected;
  };
  // In each case the scan line through the point passes exactly through a vertex. A vertex where
  // the outline goes on must count once, and a tip where it turns back must count zero or twice,
  // also when that vertex is where the walk starts or wraps.
  const Case cases[] = {
      // The outline keeps going up through (5, 2): one crossing.
      {MakePolygon({{0, 0}, {4, 0}, {5, 2}, {4, 4}, {0, 4}}), {1, 2}, 0},
      // The ray meets the tip of a V at (2, 1) and then the right side.
      {MakePolygon({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}), {0.5f, 1}, 0},
      // Same V, started at its tip so that the walk wraps there.
      {MakePolygon({{2, 1}, {0, 4}, {0, 0}, {4, 0}, {4, 4}}), {0.5f, 1}, 0},
      // A point right of the V's tip, between its arms.
      {MakePolygon({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}), {2, 3}, 1},
      // Through the vertex at the start of the walk, keeping its direction.
      {MakePolygon({{5, 2}, {4, 4}, {0, 4}, {0, 0}, {4, 0}}), {1, 2}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.curve->ContainsPoint(c.p.x, c.p.y), c.expected) << c.p.x << ", " << c.p.y;
    delete c.curve;
  }
}

TEST(Curve, ContainsPointWithCurvedSegments) {
  // A disc of radius 10 from four quadratics... approximated closely enough:
  // the test points stay well away from the outline.
  CCurve c;
  c.start = RPoint2(10, 0);
  c.AppendSegment(NewQuad(RPoint2(10, 10), RPoint2(0, 10)));
  c.AppendSegment(NewCubic(RPoint2(-5.5f, 10), RPoint2(-10, 5.5f), RPoint2(-10, 0)));
  c.AppendSegment(NewQuad(RPoint2(-10, -10), RPoint2(0, -10)));
  c.AppendSegment(NewQuad(RPoint2(10, -10), RPoint2(10, 0)));
  ASSERT_TRUE(c.IsClosed());
  const struct {
    float x, y;
    int expected;
  } cases[] = {{0, 0, 0}, {8, 8, 1}, {-9.5f, 0.3f, 0}, {-9.9f, 9.9f, 1}, {0, 9.99f, 0}, {4, -3, 0}, {10, 0, 2}};
  for (const auto& k : cases) EXPECT_EQ(c.ContainsPoint(k.x, k.y), k.expected) << k.x << ", " << k.y;
}

TEST(Curve, ContainsCurve) {
  CCurve* big = MakeSquare(0, 0, 10);
  CCurve* small = MakeSquare(2, 2, 3);
  CCurve* beside = MakeSquare(20, 0, 3);
  CCurve* onEdge = MakePolygon({{0, 2}, {0, 8}});  // along the left side and back
  // ContainsCurve uses the same codes: small inside big gives 0. A disjoint square, or the larger
  // square tested against the smaller, gives 1. A curve lying on big's left edge gives 2.
  EXPECT_EQ(big->ContainsCurve(small), 0);
  EXPECT_EQ(big->ContainsCurve(beside), 1);
  EXPECT_EQ(small->ContainsCurve(big), 1);
  EXPECT_EQ(big->ContainsCurve(onEdge), 2);
  for (CCurve* c : {big, small, beside, onEdge}) delete c;
}

TEST(Curve, CopyIsDeepAndIndependent) {
  CCurve* sq = MakeSquare(0, 0, 2);
  sq->color = 0xff00ff00u;
  sq->depth = -3.5f;
  // Fields and a segment flag get values that differ from defaults, so equality in the copy shows
  // they were carried over.
  sq->firstSeg->flags = 4;
  CCurve* copy = sq->Copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->color, sq->color);
  EXPECT_EQ(copy->depth, sq->depth);
  EXPECT_EQ(copy->SegmentCount(), 4);
  EXPECT_EQ(copy->firstSeg->flags, 4u);
  // Every copied segment must point back to the copy, not to sq.
  for (const CCurveSeg* s = copy->firstSeg; s; s = s->next) EXPECT_EQ(s->curve, copy);
  // A translation by 5 in x moves only the copy: its first end goes from 2 to 7.
  copy->Transform(CMatrix(1, 0, 0, 1, 5, 0));
  EXPECT_EQ(sq->firstSeg->end.x, 2);
  EXPECT_EQ(copy->firstSeg->end.x, 7);
  delete copy;
  delete sq;
}

TEST(Curve, CopyAsQuadraticsAndElevateQuadratics) {
  CCurve c;
  c.start = RPoint2(0, 0);
  c.AppendSegment(NewCubic(RPoint2(0, 20), RPoint2(20, 20), RPoint2(20, 0)));
  c.LineTo(0, 0);
  // The cubic becomes several quadratics while the closing line stays straight, hence more than
  // two segments.
  CCurve* q = c.CopyAsQuadratics(0.1f);
  ASSERT_NE(q, nullptr);
  EXPECT_GT(q->SegmentCount(), 2);
  EXPECT_EQ(q->LastSegment()->type, kStraightSeg);
  // The loop stops before the last segment, the straight one.
  for (const CCurveSeg* s = q->firstSeg; s->next; s = s->next) EXPECT_EQ(s->type, kQuadSeg);
  // Both sums sample the curves with chords (20 per cubic, 40 per quadratic).
  EXPECT_NEAR(q->SignedArea(), c.SignedArea(), 0.01f * std::fabs(c.SignedArea()));
  const int n = q->SegmentCount();
  // A flag is set first to show that raising quadratics to cubics keeps flags, owner, segment
  // count and closure.
  q->firstSeg->flags = 2;
  ASSERT_TRUE(q->ElevateQuadratics());
  EXPECT_EQ(q->SegmentCount(), n);
  EXPECT_EQ(q->firstSeg->type, kCubicSeg);
  EXPECT_EQ(q->firstSeg->flags, 2u);
  EXPECT_EQ(q->firstSeg->curve, q);
  EXPECT_TRUE(q->IsClosed());
  delete q;
}

TEST(Curve, SplitAtYExtremaAndDirectionExtrema) {
  CCurve c;
  c.start = RPoint2(0, 0);
  c.AppendSegment(NewQuad(RPoint2(1, 2), RPoint2(2, 0)));
  c.AppendSegment(NewCubic(RPoint2(2, -3), RPoint2(0, -3), RPoint2(0, 0)));
  ASSERT_TRUE(c.SplitAtYExtrema());
  EXPECT_EQ(c.SegmentCount(), 4);
  // The quadratic's y is 4t(1 - t), peaking at 1 when t = 0.5. The cubic's y is -9t(1 - t), lowest
  // at t = 0.5. Each splits once, giving 4 segments.
  EXPECT_NEAR(c.firstSeg->end.y, 1, 1e-4f);
  CCurve d;
  d.start = RPoint2(0, 0);
  d.AppendSegment(NewQuad(RPoint2(2, 1), RPoint2(0, 2)));
  ASSERT_TRUE(d.SplitAtDirectionExtrema(RPoint2(1, 0)));  // where dx/dt is zero
  ASSERT_EQ(d.SegmentCount(), 2);
  // x(t) = 4t(1 - t) has its maximum 1 at t = 0.5, the single split.
  EXPECT_NEAR(d.firstSeg->end.x, 1, 1e-4f);
}

TEST(Curve, RoundCoordinatesAndFlags) {
  CCurve c;
  c.start = RPoint2(1.234f, -0.004f);
  c.AppendSegment(NewQuad(RPoint2(2.346f, 0), RPoint2(3.001f, 1.006f)));
  c.RoundCoordinates();
  // Coordinates round to two decimals: 1.234 to 1.23, -0.004 to 0, 2.346 to 2.35 and 1.006 to
  // 1.01.
  EXPECT_NEAR(c.start.x, 1.23f, 1e-6f);
  EXPECT_NEAR(c.start.y, 0, 1e-6f);
  EXPECT_NEAR(static_cast<CQuadSeg*>(c.firstSeg)->ctrl.x, 2.35f, 1e-5f);
  EXPECT_NEAR(c.firstSeg->end.y, 1.01f, 1e-5f);
  c.SetSegmentFlags(5);
  c.ClearSegmentFlags(1);
  // 5 is bits 1 and 4; clearing 1 leaves 4.
  EXPECT_EQ(c.firstSeg->flags, 4u);
}

TEST(Curve, ProjectToViewDividesByTheDepth) {
  CView3D view;
  CCurve* sq = MakeSquare(-10, -10, 20);
  sq->ProjectToView(view, 0);
  // Depth 0 leaves coordinates unchanged.
  EXPECT_FLOAT_EQ(sq->start.x, -10);
  sq->ProjectToView(view, 250);  // w = (250 + 250) / 250: halved
  EXPECT_FLOAT_EQ(sq->start.x, -5);
  // The first segment ends at corner (10, -10), which halving maps to (5, -5).
  EXPECT_FLOAT_EQ(sq->firstSeg->end.x, 5);
  EXPECT_FLOAT_EQ(sq->firstSeg->end.y, -5);
  delete sq;
}

}  // namespace
