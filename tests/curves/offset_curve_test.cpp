#include <gtest/gtest.h>

#include <cmath>

#include "curves/contour_ladder.h"
#include "curves/offset.h"
#include "offset_shapes.h"
#include "support/alloc_fault.h"

namespace {

void ExpectRect(const FPRect& r, float xMin, float yMin, float xMax, float yMax, float tol = 0.01f) {
  EXPECT_NEAR(r.xMin, xMin, tol);
  EXPECT_NEAR(r.yMin, yMin, tol);
  EXPECT_NEAR(r.xMax, xMax, tol);
  EXPECT_NEAR(r.yMax, yMax, tol);
}

int CountKind(const CCurve* c, int type) {
  int n = 0;
  for (const CCurveSeg* s = c->firstSeg; s; s = s->next) n += s->type == type;
  return n;
}

TEST(OffsetCurve, InwardSquareKeepsSharpCorners) {
  CCurve* sq = MakeSquare(0, 0, 10);
  bool ok = true;
  CCurveGroup* r = OffsetCurve(sq, 1.0f, &ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->next, nullptr);  // the loop left at the closing corner is gone
  ExpectRect(r->curve->GetBounds(), 1, 1, 9, 9);
  EXPECT_NEAR(r->curve->SignedArea(), 2 * 64.0f, 0.2f);
  EXPECT_EQ(CountKind(r->curve, kQuadSeg), 0);
  for (const CCurveSeg* s = r->curve->firstSeg; s; s = s->next) EXPECT_FALSE(s->flags & kSegBevelJoin);
  delete r;
  delete sq;
}

TEST(OffsetCurve, OutwardSquareGetsOneRoundingPerCorner) {
  CCurve* sq = MakeSquare(10, 10, 10);
  bool ok = true;
  CCurveGroup* r = OffsetCurve(sq, -1.0f, &ok);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->next, nullptr);
  ExpectRect(r->curve->GetBounds(), 9, 9, 21, 21);
  EXPECT_EQ(CountKind(r->curve, kQuadSeg), 4);
  // Each rounding's control point is the corner of the side-12 square.
  for (const CCurveSeg* s = r->curve->firstSeg; s; s = s->next) {
    if (s->type != kQuadSeg) continue;
    const RPoint2 c = static_cast<const CQuadSeg*>(s)->ctrl;
    EXPECT_NEAR(std::fabs(c.x - 15), 6.0f, 0.01f);
    EXPECT_NEAR(std::fabs(c.y - 15), 6.0f, 0.01f);
  }
  delete r;
  delete sq;
}

TEST(OffsetCurve, SharpCornerOutwardGetsTwoQuadraticsThroughTheBisector) {
  // A thin counter-clockwise wedge with its tip at (10, 10).
  CCurve* wedge = MakePolygon({{10, 10}, {30, 7}, {30, 13}});
  bool ok = true;
  CCurveGroup* r = OffsetCurve(wedge, -2.0f, &ok);
  ASSERT_NE(r, nullptr);
  // The tip's rounding passes through (8, 10): on the bisector, 2 from the tip.
  bool found = false;
  for (const CCurveSeg* s = r->curve->firstSeg; s; s = s->next) {
    if (s->type == kQuadSeg && s->end.Distance({8, 10}) < 0.01f) found = s->next && s->next->type == kQuadSeg;
  }
  EXPECT_TRUE(found);
  delete r;
  delete wedge;
}

TEST(OffsetCurve, NearlyStraightTurnGetsNoJoin) {
  // A turn of about 5.7 degrees at (20, 11), the first vertex after the start.
  CCurve* c = MakePolygon({{10, 10}, {20, 11}, {30, 10}, {30, 20}, {10, 20}});
  bool ok = true;
  CCurveGroup* r = OffsetCurve(c, -1.0f, &ok);
  ASSERT_NE(r, nullptr);
  // The offsets of the first two sides follow each other directly.
  const CCurveSeg* first = r->curve->firstSeg;
  EXPECT_EQ(first->type, kStraightSeg);
  EXPECT_EQ(first->next->type, kStraightSeg);
  EXPECT_NEAR(first->end.x, 20.0f, 0.02f);
  EXPECT_NEAR(first->end.y, 10.0f, 0.02f);
  delete r;
  delete c;
}

TEST(TrimJoin, CutsBothSidesAtTheirCrossingAndRemovesTheBevel) {
  // The inward offsets of two sides of a convex corner, joined by a bevel.
  CCurve* e = new (std::nothrow) CCurve();
  e->start = RPoint2(0, 1);
  e->LineTo(10, 1);  // r
  e->LineTo(9, 0);   // bevel
  e->LastSegment()->flags = kSegBevelJoin;
  CCurveSeg* f = new (std::nothrow) CCurveSeg(9, 10);
  e->AppendSegment(f);
  CCurveSeg* g = TrimJoin(e, f);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g, e->LastSegment());
  EXPECT_EQ(e->SegmentCount(), 2);
  EXPECT_NEAR(e->firstSeg->end.x, 9.0f, 1e-4f);
  EXPECT_NEAR(e->firstSeg->end.y, 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(g->end.y, 10.0f);
  // Without a bevel before it, the segment is left alone.
  EXPECT_EQ(TrimJoin(e, g), g);
  EXPECT_EQ(e->SegmentCount(), 2);
  delete e;
}

struct KeepCase {
  const char* name;
  float d;
  bool kept;
};

class KeepShortSide : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepShortSide, ShortSegmentsGoAtCornersTheOffsetCloses) {
  // A counter-clockwise square with a side of 1 cut off one convex corner.
  CCurve* c = MakePolygon({{0, 0}, {9, 0}, {10, 1}, {10, 10}, {0, 10}});
  const CCurveSeg* chamfer = c->firstSeg->next;
  EXPECT_EQ(KeepSegment(chamfer, GetParam().d), GetParam().kept) << GetParam().name;
  EXPECT_TRUE(KeepSegment(c->firstSeg, GetParam().d)) << "long sides always stay";
  delete c;
}

INSTANTIATE_TEST_SUITE_P(Distances, KeepShortSide,
                         testing::Values(KeepCase{"inward past it", 2.0f, false},
                                         KeepCase{"outward", -2.0f, true},
                                         KeepCase{"shorter distance", 1.0f, true}));

// A counter-clockwise square of side 10 whose bottom side runs out along a
// spur 0.3 long and back: a quadratic that turns back on itself, followed by
// the rest of the side, which turns back on it again. Both corners of the
// spur turn left by a hair, so neither is a corner an outward offset closes.
CCurve* SquareWithSpur() {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = RPoint2(0, 0);
  c->LineTo(5, 0);
  CQuadSeg* spur = new (std::nothrow) CQuadSeg();
  spur->ctrl = RPoint2(5.3f, 0.05f);
  spur->end = RPoint2(5.1f, 0.04f);
  c->AppendSegment(spur);
  c->LineTo(10, 0);
  c->LineTo(10, 10);
  c->LineTo(0, 10);
  c->LineTo(0, 0);
  return c;
}

// Distance from p to the outline of the square from (0, 0) to (10, 10), for
// a point outside it.
double DistanceOutsideSquare(const RPoint2& p) {
  const double dx = std::fmax(std::fmax(0.0 - p.x, 0.0), p.x - 10.0);
  const double dy = std::fmax(std::fmax(0.0 - p.y, 0.0), p.y - 10.0);
  return std::hypot(dx, dy);
}

// Such a spur encloses nothing; offset, each of its turns would swing a
// rounded join all the way round, across the outline it came from. It goes
// whichever way the offset moves, and the grown outline keeps its distance.
TEST(KeepSegment, ShortSegmentsWhereTheOutlineTurnsBackGo) {
  CCurve* c = SquareWithSpur();
  const CCurveSeg* spur = c->firstSeg->next;
  for (float d : {-2.0f, 2.0f}) EXPECT_FALSE(KeepSegment(spur, d)) << d;
  EXPECT_TRUE(KeepSegment(c->firstSeg, -2.0f));
  CCurveGroup* square = MakeNode(c);
  CCurveGroup* grown = OffsetGroup(square, -2.0f);
  ASSERT_NE(grown, nullptr);
  double nearest = INFINITY;
  for (const CCurveGroup* n = grown; n; n = NextInForest(n, grown)) {
    for (const CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      for (float t : {0.25f, 0.5f, 0.75f}) {
        RPoint2 p;
        s->EvaluatePoint(t, p);
        nearest = std::fmin(nearest, DistanceOutsideSquare(p));
      }
    }
  }
  EXPECT_GT(nearest, 1.9);
  EXPECT_EQ(grown->CountNodes(), 1);
  delete grown;
  delete square;
}

// A sliver loop that encloses next to nothing, as a self-crossing leaves
// between two nudged joints, beside a square: it has no side to move to, and
// offset it would become a ring of its own round it.
TEST(OffsetGroup, SliverLoopsAreNotOffset) {
  for (float d : {-2.0f, 2.0f}) {
    CCurveGroup* shape = MakeNode(MakeSquare(0, 0, 10));
    shape->AppendSiblings(MakeNode(MakePolygon({{20, 0.03f}, {20.01f, 0.01f}, {20.02f, 0}})));
    CCurveGroup* offset = OffsetGroup(shape, d);
    ASSERT_NE(offset, nullptr) << d;
    EXPECT_EQ(offset->CountNodes(), 1) << d;
    EXPECT_LT(offset->GetBounds().xMax, 12.5f) << d;
    delete offset;
    delete shape;
  }
}

TEST(RemoveShortSegments, OnlyActsUpToDistanceTwo) {
  for (float d : {2.0f, 3.0f}) {
    CCurve* c = MakePolygon({{0, 0}, {9, 0}, {10, 1}, {10, 10}, {0, 10}});
    EXPECT_GE(RemoveShortSegments(c, d), 0);
    EXPECT_EQ(c->SegmentCount(), d <= 2.0f ? 4 : 5) << d;
    EXPECT_TRUE(c->IsClosed());
    delete c;
  }
}

TEST(OffsetGroup, VanishesWhenTooNarrowOrTurnedInsideOut) {
  CCurveGroup* sq = MakeNode(MakeSquare(0, 0, 10));
  for (float d : {11.0f, 6.0f, 0.0f}) {
    bool ok = true;
    EXPECT_EQ(OffsetGroup(sq, d, &ok), nullptr) << d;
    EXPECT_TRUE(ok);
  }
  delete sq;
}

TEST(OffsetGroup, SquareWithHoleShrinksOutlineAndGrowsHole) {
  // Both curves given clockwise; the offset normalises them first.
  CCurveGroup* outer = MakeNode(MakeSquare(0, 0, 20, true));
  outer->AddChildren(MakeNode(MakeSquare(8, 8, 4, true)));
  CCurveGroup* r = OffsetGroup(outer, 1.0f);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->next, nullptr);
  ExpectRect(r->curve->GetBounds(), 1, 1, 19, 19);
  EXPECT_GT(r->curve->SignedArea(), 0.0f);
  ASSERT_NE(r->firstChild, nullptr);
  EXPECT_EQ(r->firstChild->next, nullptr);
  ExpectRect(r->firstChild->curve->GetBounds(), 7, 7, 13, 13);
  EXPECT_LT(r->firstChild->curve->SignedArea(), 0.0f);
  // The input is unchanged.
  EXPECT_LT(outer->curve->SignedArea(), 0.0f);
  delete r;
  delete outer;
}

// A ring 4 wide offset inward by 3: its hole grows past its shrunk outline
// without crossing it, so the ring vanishes; the island in the hole stays.
TEST(OffsetGroup, ThinRingVanishesAndKeepsTheIslandInside) {
  CCurveGroup* ring = MakeNode(MakeSquare(0, 0, 30));
  ring->AddChildren(MakeNode(MakeSquare(4, 4, 22, true)));
  ring->firstChild->AddChildren(MakeNode(MakeSquare(10, 10, 10)));
  CCurveGroup* r = OffsetGroup(ring, 3.0f);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->next, nullptr);
  EXPECT_EQ(r->firstChild, nullptr);
  ExpectRect(r->curve->GetBounds(), 13, 13, 17, 17);
  EXPECT_GT(r->curve->SignedArea(), 0.0f);
  delete r;
  delete ring;
}

TEST(BuildContourLadder, SquareLadderShrinksByTheStepWithRunningDepths) {
  CCurveGroup* sq = MakeNode(MakeSquare(0, 0, 10));
  CCurveGroup* ladder = BuildContourLadder(sq, 1.0f, 3);
  ASSERT_NE(ladder, nullptr);
  const float sides[] = {8, 6, 4};
  int k = 0;
  for (const CCurveGroup* g = ladder; g; g = g->next, ++k) {
    ASSERT_LT(k, 3);
    const float m = (10 - sides[k]) / 2;
    ExpectRect(g->curve->GetBounds(), m, m, 10 - m, 10 - m, 0.015f);  // nudges add up
    EXPECT_FLOAT_EQ(g->curve->depth, k + 1.0f);
  }
  EXPECT_EQ(k, 3);
  EXPECT_EQ(BuildContourLadder(sq, 1.0f, 0), nullptr);
  // Until used up: rungs at 1, 2, 3 and 4 (side 2); a fifth would be a point.
  CCurveGroup* all = BuildContourLadder(sq, 1.0f, 1000);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->CountNodes(), 4);
  delete all;
  delete ladder;
  delete sq;
}

// Every side of a ladder moves by the same whole steps, on the negative sides
// of the origin as on the positive ones: rounding must not pull rungs toward +x
// or +y (by 0.04 a rung when negative coordinates round toward zero).
TEST(BuildContourLadder, RepeatedRungsMoveEverySideAlike) {
  const struct {
    float step;
    float tol;  // inward, each rung's closing corner keeps its 0.01 crossing nudge
  } cases[] = {{-2.0f, 0.005f}, {1.5f, 0.025f}};
  CCurveGroup* sq = MakeNode(MakeSquare(-10, -10, 20));
  for (const auto& c : cases) {
    CCurveGroup* ladder = BuildContourLadder(sq, c.step, 6);
    ASSERT_NE(ladder, nullptr);
    int k = 0;
    for (const CCurveGroup* g = ladder; g; g = g->next) {
      const float m = -10 + ++k * c.step;
      ExpectRect(g->curve->GetBounds(), m, m, -m, -m, c.tol);
    }
    EXPECT_EQ(k, 6) << c.step;
    delete ladder;
  }
  delete sq;
}

TEST(BuildContourLadder, AllocationFailureReturnsNoneAndLeaksNothing) {
  CCurveGroup* shape = MakeNode(MakePolygon({{0, 0}, {30, 0}, {30, 20}, {18, 20}, {15, 8}, {12, 20}, {0, 20}}));
  shape->AddChildren(MakeNode(MakeSquare(3, 3, 4, true)));
  const int points = WalkAllocationFailures([&] {
    CCurveGroup* ladder = BuildContourLadder(shape, 1.5f, 3);
    const bool made = ladder != nullptr;
    delete ladder;
    return made;
  });
  EXPECT_GT(points, 50);
  delete shape;
}

TEST(OffsetGroup, AllocationFailureOutwardReturnsNoneAndLeaksNothing) {
  CCurveGroup* a = MakeNode(MakeSquare(0, 0, 10));
  a->AppendSiblings(MakeNode(MakeSquare(11, 0, 10)));  // the grown squares overlap
  WalkAllocationFailures([&] {
    CCurveGroup* r = OffsetGroup(a, -2.0f);
    const bool made = r != nullptr;
    delete r;
    return made;
  });
  delete a;
}

}  // namespace
