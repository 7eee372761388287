/*
 * Tests the curve cleanup routines: Cleanup on whole curves, a single CleanupPass, and CleanupTree
 * on a forest of curve groups. Each test builds outlines with the shape helpers or by splicing
 * quadratic and cubic segments into a polygon's list. It then cleans them and checks segment
 * counts, closure, signed area, segment types and the list ends that are handed back. The last
 * test replays Cleanup under every allocation failure that WalkAllocationFailures injects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "curves/cleanup.h"
#include "curves/curve_ends.h"
#include "offset_shapes.h"
#include "support/alloc_fault.h"

namespace {

// An open curve through the points.
CCurve* MakePath(std::initializer_list<RPoint2> pts) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = *pts.begin();
  for (auto it = pts.begin() + 1; it != pts.end(); ++it) c->LineTo(it->x, it->y);
  return c;
}

// Measures each segment's chord from its start to its end, not its arc length, which matches the
// length of the straight sides used here.
float LongestSegment(const CCurve* c) {
  float longest = 0;
  for (const CCurveSeg* s = c->firstSeg; s; s = s->next) {
    longest = std::max(longest, s->GetStart().Distance(s->end));
  }
  return longest;
}

struct ShortSideCase {
  float length;
  int segmentsAfter;
};

class CleanupShortSide : public testing::TestWithParam<ShortSideCase> {};

TEST_P(CleanupShortSide, RemovesOnlyStraightSegmentsBelowOneHundredth) {
  // A square whose right side has a little jog of the given length.
  const float h = GetParam().length;
  // The jog side (10,0)→(10,h) has length h. At 0.005 it falls below one hundredth and the five
  // sides become four; at 0.02 all five stay. The expected 200 is twice the square's area of 100,
  // just as the triangle in a later test expects 100 for an area of 50.
  CCurve* c = MakePolygon({{0, 0}, {10, 0}, {10, h}, {10, 10}, {0, 10}});
  Cleanup(c);
  EXPECT_EQ(c->SegmentCount(), GetParam().segmentsAfter);
  EXPECT_TRUE(c->IsClosed());
  EXPECT_NEAR(c->SignedArea(), 200.0f, 0.5f);
  delete c;
}

INSTANTIATE_TEST_SUITE_P(Lengths, CleanupShortSide,
                         testing::Values(ShortSideCase{0.005f, 4}, ShortSideCase{0.02f, 5}));

TEST(Cleanup, SplitsLongSidesIntoPartsOfAtMostFifty) {
  // Halving a 120 side gives 60, still above 50, so each side is halved again to 30. Four sides of
  // four parts make the 16 segments and the longest of 30 checked below.
  CCurve* c = MakeSquare(0, 0, 120);
  // A zero result is success; the allocation test treats any negative result as failure.
  EXPECT_EQ(Cleanup(c), 0);
  EXPECT_EQ(c->SegmentCount(), 16);
  EXPECT_NEAR(LongestSegment(c), 30.0f, 1e-3f);
  EXPECT_TRUE(c->IsClosed());
  delete c;
}

TEST(Cleanup, FoldBackAlongAStraightSideIsRemoved) {
  // The second side runs back over the first from 10 to 4. Merging the two leaves one side from 0
  // to 4.
  CCurve* c = MakePath({{0, 0}, {10, 0}, {4, 0}});
  Cleanup(c);
  ASSERT_EQ(c->SegmentCount(), 1);
  EXPECT_FLOAT_EQ(c->firstSeg->end.x, 4.0f);
  EXPECT_FLOAT_EQ(c->firstSeg->end.y, 0.0f);
  delete c;
}

TEST(Cleanup, FoldBackAtTheClosingVertexKeepsTheCurveClosed) {
  // The first side runs back along the last one.
  CCurve* c = MakePolygon({{0, 0}, {-5, 0}, {10, 0}, {10, 10}});
  Cleanup(c);
  EXPECT_TRUE(c->IsClosed());
  EXPECT_NEAR(std::fabs(c->SignedArea()), 100.0f, 0.5f);
  // Removing the fold must not leave a remnant side of one hundredth or less.
  for (const CCurveSeg* s = c->firstSeg; s; s = s->next) EXPECT_GT(s->Length(), 0.01f);
  delete c;
}

struct QuadCase {
  const char* name;
  RPoint2 ctrl;
  bool straightened;
};

class CleanupQuad : public testing::TestWithParam<QuadCase> {};

TEST_P(CleanupQuad, DegenerateQuadraticsBecomeStraight) {
  CCurve* c = MakePolygon({{0, 0}, {10, 0}, {10, 10}});
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  q->ctrl = GetParam().ctrl;
  q->end = RPoint2(10, 0);
  // Replace the first side by the quadratic.
  CCurveSeg* old = c->firstSeg;
  // The quadratic is linked in before the old side is unlinked, so the list is never broken. Its
  // start is still the curve's start (0,0), because the segment takes its start from whatever
  // precedes it.
  q->InsertBefore(old);
  old->Unlink();
  delete old;
  Cleanup(c);
  EXPECT_EQ(c->firstSeg->type == kStraightSeg, GetParam().straightened) << GetParam().name;
  EXPECT_FLOAT_EQ(c->firstSeg->end.x, 10.0f);
  delete c;
}

// A control point at either end, or anywhere on the chord from (0,0) to (10,0), makes the
// quadratic a straight line. Only the one off the chord, at (5,-4), stays curved.
INSTANTIATE_TEST_SUITE_P(Controls, CleanupQuad,
                         testing::Values(QuadCase{"control on start", {0, 0}, true},
                                         QuadCase{"control on end", {10, 0}, true},
                                         QuadCase{"control on the chord", {3, 0}, true},
                                         QuadCase{"bulging", {5, -4}, false}));

TEST(Cleanup, CubicWithAVanishingEndDerivativeBecomesQuadratics) {
  CCurve* c = MakePolygon({{0, 0}, {10, 0}, {10, 10}});
  // The first control point coincides with the start (0,0), so the derivative at that end is zero.
  CCubicSeg* k = new (std::nothrow) CCubicSeg(RPoint2(0, 0), RPoint2(0, 0), RPoint2(5, -5), RPoint2(10, 0));
  CCurveSeg* old = c->firstSeg;
  k->InsertBefore(old);
  old->Unlink();
  delete old;
  EXPECT_EQ(Cleanup(c), 0);
  for (const CCurveSeg* s = c->firstSeg; s; s = s->next) EXPECT_NE(s->type, kCubicSeg);
  EXPECT_TRUE(c->IsClosed());
  delete c;
}

TEST(Cleanup, EndsOnZeroLengthAndZeroAreaCurves) {
  // All three sides have zero length, so every one is removed and the curve is left empty.
  CCurve* dot = MakePolygon({{3, 3}, {3, 3}, {3, 3}});
  Cleanup(dot);
  EXPECT_EQ(dot->SegmentCount(), 0);
  delete dot;
  CCurve* sliver = MakePolygon({{0, 0}, {10, 0}});  // there and back
  Cleanup(sliver);
  EXPECT_NEAR(sliver->SignedArea(), 0.0f, 1e-3f);
  delete sliver;
}

// The ends that Cleanup hands on are those of the cleaned list, whatever the
// walks did on the way: halved sides, a cubic replaced by quadratics, a tiny
// side dropped, a fold at the closing vertex that moves the head.
TEST(Cleanup, HandsOnTheEndsOfTheCleanedList) {
  const auto withCubicFirst = [] {
    CCurve* c = MakePolygon({{0, 0}, {10, 0}, {10, 10}});
    CCurveSeg* old = c->firstSeg;
    (new (std::nothrow) CCubicSeg(RPoint2(0, 0), RPoint2(0, 0), RPoint2(5, -5), RPoint2(10, 0)))->InsertBefore(old);
    old->Unlink();
    delete old;
    return c;
  };
  const struct {
    const char* name;
    CCurve* curve;
  } cases[] = {
      {"long sides", MakeSquare(0, 0, 120)},
      {"tiny jog", MakePolygon({{0, 0}, {10, 0}, {10, 0.005f}, {10, 10}, {0, 10}})},
      {"tiny last side", MakePolygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.004f}})},
      {"fold at the closing vertex", MakePolygon({{0, 0}, {-5, 0}, {10, 0}, {10, 10}})},
      {"fold along a side", MakePath({{0, 0}, {10, 0}, {4, 0}})},
      {"cubic to quadratics", withCubicFirst()},
      {"long open path", MakePath({{0, 0}, {200, 0}, {200, 0.003f}, {200, 90}})},
  };
  for (const auto& k : cases) {
    ListEnds ends;
    EXPECT_EQ(Cleanup(k.curve, &ends), 0) << k.name;
    // The returned ends must point into the final list, not at segments the walks freed or
    // replaced.
    EXPECT_EQ(ends.last, k.curve->LastSegment()) << k.name;
    EXPECT_EQ(ends.count, k.curve->SegmentCount()) << k.name;
    delete k.curve;
  }
}

// A pass that only drops a zero-length segment at an end of the list still
// reports a change, so that Cleanup passes again; the next pass finds nothing.
TEST(CleanupPass, ReportsDroppingAZeroLengthEnd) {
  const auto path = [](CCurveSeg* head, CCurveSeg* tail) {
    CCurve* c = new (std::nothrow) CCurve();
    c->start = RPoint2(0, 0);
    if (head) c->AppendSegment(head);
    c->LineTo(10, 0);
    c->LineTo(10, 10);
    if (tail) c->AppendSegment(tail);
    return c;
  };
  // A quadratic or cubic whose every control point is p.
  const auto quad = [](const RPoint2& p) {
    CQuadSeg* q = new (std::nothrow) CQuadSeg();
    // With its control point and end both at p, the quadratic has zero length and adds nothing to
    // the outline.
    q->ctrl = q->end = p;
    return q;
  };
  const auto cubic = [](const RPoint2& p) { return new (std::nothrow) CCubicSeg(p, p, p, p); };
  const struct {
    const char* name;
    CCurve* curve;
  } cases[] = {
      {"quadratic at the end", path(nullptr, quad({10, 10}))},
      {"cubic at the end", path(nullptr, cubic({10, 10}))},
      {"quadratic at the start", path(quad({0, 0}), nullptr)},
      {"cubic at the start", path(cubic({0, 0}), nullptr)},
  };
  for (const auto& c : cases) {
    // The first pass drops only the degenerate end segment and must still report 1, leaving the
    // two straight sides. The second pass then reports nothing to do.
    EXPECT_EQ(CleanupPass(c.curve), 1) << c.name;
    EXPECT_EQ(c.curve->SegmentCount(), 2) << c.name;
    EXPECT_EQ(CleanupPass(c.curve), 0) << c.name;
    delete c.curve;
  }
}

TEST(CleanupTree, DropsEmptiedNodesWithTheirSubtrees) {
  CCurveGroup* outer = MakeNode(MakeSquare(0, 0, 10));
  outer->AddChildren(MakeNode(MakeSquare(2, 2, 2, true)));
  // Every side of this triangle is about 0.001 long, so the node empties and its child square of
  // side 0.001 is dropped with it. The outer square and its child remain, which makes two nodes
  // and no next sibling.
  CCurveGroup* speck = MakeNode(MakePolygon({{20, 20}, {20.001f, 20}, {20, 20.001f}}));
  speck->AddChildren(MakeNode(MakeSquare(20, 20, 0.001f)));
  outer->AppendSiblings(speck);
  bool ok = true;
  CCurveGroup* head = CleanupTree(outer, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(head, outer);
  EXPECT_EQ(head->next, nullptr);
  EXPECT_EQ(head->CountNodes(), 2);
  ASSERT_NE(head->firstChild, nullptr);
  // The surviving child's parent link must still point at the returned head.
  EXPECT_EQ(head->firstChild->parent, head);
  delete head;
}

TEST(Cleanup, AllocationFailureLeavesAValidCurveAndLeaksNothing) {
  // Long sides to split, a flat quadratic to straighten and a cubic to convert.
  CCurve* proto = MakePath({{0, 0}, {120, 0}, {120, 120}});
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  // This control point lies on the chord from (120,120) to (0,120), so the quadratic is flat. The
  // cubic's first control point repeats its start (0,120).
  q->ctrl = RPoint2(60, 120);
  q->end = RPoint2(0, 120);
  proto->AppendSegment(q);
  proto->AppendSegment(new (std::nothrow) CCubicSeg(RPoint2(0, 120), RPoint2(0, 120), RPoint2(-9, 50),
                                                   RPoint2(0, 0)));
  const int points = WalkAllocationFailures([&] {
    CCurve* c = proto->Copy();
    // When the copy itself is hit by the injected failure, there is no curve to test, and that run
    // counts as a failure.
    if (!c) return false;
    const int r = Cleanup(c);
    // The curve must stay closed even when Cleanup reports a failure, because delete and later
    // callers rely on a valid list.
    EXPECT_TRUE(c->IsClosed());
    delete c;
    return r >= 0;
  });
  // Every split, straightening and conversion allocates, so there should be more failure points
  // than the prototype has segments.
  EXPECT_GT(points, proto->SegmentCount());
  delete proto;
}

}  // namespace
