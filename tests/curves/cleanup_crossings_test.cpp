#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "curves/crossings.h"
#include "curves/curve_ends.h"
#include "curves/loops.h"
#include "curves/offset.h"
#include "curves/prepare_shapes.h"
#include "offset_shapes.h"
#include "support/alloc_fault.h"

namespace {

int CountCrossings(const Crossing* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

// Checks that every curve of the chain is closed and returns their count.
int CountClosedLoops(const CCurveGroup* chain) {
  int n = 0;
  for (const CCurveGroup* g = chain; g; g = g->next) {
    EXPECT_TRUE(g->curve->IsClosed());
    ++n;
  }
  return n;
}

struct TouchCase {
  const char* name;
  RPoint2 before;  // the second outline runs before -> (1, 0) -> after
  RPoint2 after;
  int crossing;
};

class IsCrossingAtAVertex : public testing::TestWithParam<TouchCase> {};

TEST_P(IsCrossingAtAVertex, CountsOnlyOutlinesThatPassThrough) {
  // A horizontal side through (1, 0), met there by a vertex of another outline.
  CCurve* line = MakePolygon({{0, 0}, {2, 0}, {1, -5}});
  CCurve* vee = MakePolygon({GetParam().before, {1, 0}, GetParam().after, {1, 9}});
  const CCurveSeg* side = line->firstSeg;
  const CCurveSeg* into = vee->firstSeg;
  EXPECT_EQ(IsCrossing(side, 0.5f, into, 1.0f), GetParam().crossing) << GetParam().name;
  EXPECT_EQ(IsCrossing(into, 1.0f, side, 0.5f), GetParam().crossing) << GetParam().name;
  EXPECT_EQ(IsCrossing(side, 0.5f, into->next, 0.0f), GetParam().crossing) << GetParam().name;
  delete line;
  delete vee;
}

INSTANTIATE_TEST_SUITE_P(Shapes, IsCrossingAtAVertex,
                         testing::Values(TouchCase{"V touching from above", {0, 1}, {2, 1}, 0},
                                         TouchCase{"V touching from below", {0, -1}, {2, -1}, 0},
                                         TouchCase{"passing downwards", {0, 1}, {2, -1}, 1},
                                         TouchCase{"passing upwards", {0, -1}, {2, 1}, 1}));

TEST(IsCrossing, InteriorParametersCrossUnlessRunningAlong) {
  CCurve* a = MakePolygon({{0, 0}, {2, 0}, {1, -3}});
  CCurve* x = MakePolygon({{1, -1}, {1, 1}, {-4, 1}});
  CCurve* along = MakePolygon({{0.5f, 0}, {1.5f, 0}, {1, 3}});
  EXPECT_EQ(IsCrossing(a->firstSeg, 0.5f, x->firstSeg, 0.5f), 1);
  EXPECT_EQ(IsCrossing(a->firstSeg, 0.5f, along->firstSeg, 0.5f), 0);
  delete a;
  delete x;
  delete along;
}

TEST(TangentAround, WrapsAtTheEndsOfAClosedCurveOnly) {
  CCurve* sq = MakeSquare(0, 0, 4);
  float dx = 0, dy = 0;
  ASSERT_EQ(TangentBefore(sq->firstSeg, 0.0f, &dx, &dy), 1);
  EXPECT_FLOAT_EQ(dy, -1.0f);  // the left side runs down into the start
  ASSERT_EQ(TangentAfter(sq->LastSegment(), 1.0f, &dx, &dy), 1);
  EXPECT_FLOAT_EQ(dx, 1.0f);
  sq->LastSegment()->end = RPoint2(0, 2);  // open it
  EXPECT_EQ(TangentBefore(sq->firstSeg, 0.0f, &dx, &dy), 0);
  EXPECT_EQ(TangentAfter(sq->LastSegment(), 1.0f, &dx, &dy), 0);
  delete sq;
}

TEST(FindCrossings, ACrossingAtVerticesOfBothCurvesIsReportedOnce) {
  // Both curves have a vertex at (5, 0) and pass straight through each other
  // there: four segment pairs meet at that point. d crosses back at (3.5, 0).
  CCurve* c = MakePolygon({{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  CCurve* d = MakePolygon({{5, -5}, {5, 0}, {5, 5}, {2, 5}});
  bool ok = true;
  Crossing* list = FindCrossings(c, d, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(CountCrossings(list), 2);
  DestroyCrossings(list);
  delete c;
  delete d;
}

// The search with noted segment boxes finds the same records, in the same
// order, as the plain search: a zigzag band against squares that cross it,
// lie inside its hull without crossing, touch a vertex or lie far away, and
// a copy of the band shifted across it. The long band, on both sides of
// x = 0 and with many boxes starting at the same x, has its notes sorted the
// way long lists are.
TEST(FindCrossings, NotedBoxesFindTheSameRecords) {
  auto band = [](int teeth, float x0) {
    CCurve* c = new (std::nothrow) CCurve();
    c->start = RPoint2(x0, 0);
    for (int i = 1; i <= teeth; ++i) c->LineTo(x0 + 5.0f * i, (i % 2) * 6.0f);
    c->LineTo(x0 + 5.0f * teeth, 30);
    c->LineTo(x0, 30);
    c->LineTo(x0, 0);
    return c;
  };
  auto describe = [](const Crossing* list) {
    std::vector<float> v;
    for (; list; list = list->next) {
      v.insert(v.end(), {list->tA, list->tB, list->segA->end.x, list->segA->end.y, list->segB->end.x,
                         list->segB->end.y});
    }
    return v;
  };
  for (const auto& [teeth, x0] : {std::pair{40, 0.0f}, std::pair{160, -300.0f}}) {
    std::vector<CCurve*> others = {MakeSquare(12, 2, 6),   MakeSquare(100, 10, 5), MakeSquare(198, 25, 10),
                                   MakeSquare(500, 0, 5),  MakeSquare(-3, -3, 2),  MakeSquare(10, 6, 5),
                                   MakeSquare(40, -5, 150)};
    others.push_back(band(teeth, x0));
    others.back()->Transform(CMatrix(1, 0, 0, 1, 2.5f, 1));
    int crossingPairs = 0;
    for (CCurve* other : others) {
      CCurve* c = band(teeth, x0);
      bool ok = true;
      SegmentBoxes* a = NoteSegmentBoxes(c, &ok);
      SegmentBoxes* b = NoteSegmentBoxes(other, &ok);
      ASSERT_TRUE(ok);
      ASSERT_NE(a, nullptr);
      ASSERT_NE(b, nullptr);
      Crossing* plain = FindCrossings(c, other, &ok);
      Crossing* noted = FindCrossings(c, other, *a, *b, &ok);
      EXPECT_TRUE(ok);
      EXPECT_EQ(describe(noted), describe(plain)) << teeth << " teeth";
      if (plain) ++crossingPairs;
      DestroyCrossings(plain);
      DestroyCrossings(noted);
      DestroySegmentBoxes(a);
      DestroySegmentBoxes(b);
      delete c;
      delete other;
    }
    EXPECT_GE(crossingPairs, 4) << teeth << " teeth";
  }
  // A curve with a box that is not finite is not noted, and that is no failure.
  CCurve* c = band(40, 0);
  c->firstSeg->end.x = NAN;
  bool ok = true;
  EXPECT_EQ(NoteSegmentBoxes(c, &ok), nullptr);
  EXPECT_TRUE(ok);
  delete c;
  // Noting a long curve fails cleanly wherever an allocation fails.
  CCurve* longBand = band(160, -300);
  WalkAllocationFailures([&] {
    bool fine = true;
    DestroySegmentBoxes(NoteSegmentBoxes(longBand, &fine));
    return fine;
  });
  delete longBand;
}

// A merge with noted boxes lists the segments each curve takes, in the
// order of its list, and merges exactly as without the lists: a zigzag band
// against a square that crosses it four times and against a comb whose
// teeth cut off loops of their own.
TEST(MergeCleanCurves, RostersListTheSegmentsEachCurveTakes) {
  CCurve* band = MakePolygon({{0, 0}, {10, 4}, {20, 0}, {30, 4}, {40, 0}, {40, 10}, {0, 10}});
  CCurve* others[2] = {
      MakePolygon({{5, -5}, {15, -5}, {15, 20}, {5, 20}}),
      MakePolygon({{-5, -5}, {45, -5}, {45, 2}, {35, 2}, {35, 20}, {25, 20}, {25, 2}, {15, 2}, {15, 20}, {-5, 20}})};
  auto ends = [](const CCurve* c) {
    std::vector<float> v;
    for (const CCurveSeg* s = c->firstSeg; s; s = s->next) v.insert(v.end(), {s->end.x, s->end.y});
    return v;
  };
  for (const CCurve* other : others) {
    CCurve* plain[2] = {band->Copy(), other->Copy()};
    CCurve* listed[2] = {band->Copy(), other->Copy()};
    bool ok = true;
    SegmentBoxes* boxes[2] = {NoteSegmentBoxes(listed[0], &ok), NoteSegmentBoxes(listed[1], &ok)};
    ASSERT_TRUE(ok);
    int crossed[2] = {0, 0};
    CCurveGroup* plainLoops = MergeCleanCurves(plain[0], plain[1], &crossed[0], &ok);
    SegmentRoster* rosters[2];
    ListEnds found[2];
    CCurveGroup* listedLoops =
        MergeCleanCurves(listed[0], listed[1], boxes[0], boxes[1], &crossed[1], &ok, found, rosters);
    ASSERT_TRUE(ok);
    EXPECT_EQ(crossed[0], 1);
    EXPECT_EQ(crossed[1], 1);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(ends(listed[k]), ends(plain[k]));
      ASSERT_NE(rosters[k], nullptr);
      std::vector<const CCurveSeg*> inList;
      for (const CCurveSeg* s = listed[k]->firstSeg; s; s = s->next) inList.push_back(s);
      const std::vector<const CCurveSeg*> inRoster(rosters[k]->segments.Data(),
                                                   rosters[k]->segments.Data() + rosters[k]->segments.Count());
      EXPECT_EQ(inRoster, inList);
      delete rosters[k];
      DestroySegmentBoxes(boxes[k]);
      delete plain[k];
      delete listed[k];
    }
    EXPECT_EQ(CountClosedLoops(listedLoops), CountClosedLoops(plainLoops));
    delete plainLoops;
    delete listedLoops;
  }
  // Every allocation of the merge, the rosters' included, can fail.
  WalkAllocationFailures([&] {
    CCurve* c[2] = {band->Copy(), others[1]->Copy()};
    bool ok = c[0] && c[1];
    SegmentBoxes* boxes[2] = {nullptr, nullptr};
    SegmentRoster* rosters[2] = {nullptr, nullptr};
    CCurveGroup* loops = nullptr;
    if (ok) {
      boxes[0] = NoteSegmentBoxes(c[0], &ok);
      boxes[1] = NoteSegmentBoxes(c[1], &ok);
    }
    if (ok) {
      int crossed = 0;
      ListEnds found[2];
      loops = MergeCleanCurves(c[0], c[1], boxes[0], boxes[1], &crossed, &ok, found, rosters);
    }
    for (int k = 0; k < 2; ++k) {
      delete rosters[k];
      DestroySegmentBoxes(boxes[k]);
      delete c[k];
    }
    delete loops;
    return ok;
  });
  delete band;
  delete others[0];
  delete others[1];
}

// Star polygons cross every edge several times, and a wave crosses a long
// quadratic-edged band many times: every split must re-express the records
// that lie on the segment it splits, so each record still ends both its
// segments where the crossing was found, and the curve gains one segment per
// interior parameter.
TEST(SplitAtCrossings, ManyCrossingsPerSegmentEndWhereTheyWereFound) {
  auto star = [](int points, int step, float radius) {
    CCurve* c = new (std::nothrow) CCurve();
    c->start = RPoint2(radius, 0);
    for (int i = 1; i <= points; ++i) {
      const float a = 6.2831853f * float(i * step % points) / float(points);
      c->LineTo(radius * std::cos(a), radius * std::sin(a));
    }
    c->LastSegment()->end = c->start;
    return c;
  };
  auto quad = [](const RPoint2& ctrl, const RPoint2& end) {
    CQuadSeg* q = new (std::nothrow) CQuadSeg();
    q->ctrl = ctrl;
    q->end = end;
    return q;
  };
  auto wave = [&quad] {
    CCurve* c = new (std::nothrow) CCurve();
    c->start = RPoint2(0, 0);
    c->AppendSegment(quad(RPoint2(50, 3), RPoint2(100, 0)));
    for (int i = 9; i >= 0; --i) {
      c->AppendSegment(quad(RPoint2(10.0f * i + 5, i % 2 ? 12.0f : -12.0f), RPoint2(10.0f * i, 0.5f)));
    }
    c->LineTo(0, 0);
    return c;
  };
  struct Case {
    const char* name;
    CCurve* curve;
  } cases[] = {{"star 13/5", star(13, 5, 40)}, {"star 17/7", star(17, 7, 60)}, {"wave", wave()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = true;
    Crossing* list = FindSelfCrossings(c.curve, &ok);
    ASSERT_TRUE(ok);
    std::vector<RPoint2> found;
    int interior = 0;
    for (const Crossing* r = list; r; r = r->next) {
      RPoint2 a, b;
      r->segA->EvaluatePoint(r->tA, a);
      r->segB->EvaluatePoint(r->tB, b);
      found.push_back(a);
      found.push_back(b);
      for (float t : {r->tA, r->tB}) interior += FloatSign(t) == 1 && FloatCompare(t, 1.0f) == -1;
    }
    ASSERT_GE(CountCrossings(list), 8);
    const int before = c.curve->SegmentCount();
    ASSERT_EQ(SplitAtCrossings(&list), 1);
    EXPECT_EQ(c.curve->SegmentCount(), before + interior);
    size_t k = 0;
    for (const Crossing* r = list; r; r = r->next, k += 2) {
      ASSERT_LT(k + 1, found.size());
      EXPECT_LT(r->pointA.Distance(found[k]), 0.002f) << "record " << k / 2;
      EXPECT_LT(r->pointB.Distance(found[k + 1]), 0.002f) << "record " << k / 2;
      EXPECT_EQ(r->segA->end.x, r->segB->end.x);
      EXPECT_EQ(r->segA->end.y, r->segB->end.y);
    }
    EXPECT_EQ(k, found.size());
    DestroyCrossings(list);
    delete c.curve;
  }
}

TEST(ResolveSelfCrossings, FigureEightSplitsIntoTwoLobesNudgedApart) {
  CCurve* eight = MakePolygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  bool ok = true;
  CCurveGroup* other = ResolveSelfCrossings(eight, &ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(CountClosedLoops(other), 1);
  EXPECT_TRUE(eight->IsClosed());
  // Each lobe is a triangle of area 25, one turning each way.
  const float a = eight->SignedArea(), b = other->curve->SignedArea();
  EXPECT_NEAR(std::fabs(a), 50.0f, 0.5f);
  EXPECT_NEAR(std::fabs(b), 50.0f, 0.5f);
  EXPECT_LT(a * b, 0.0f);
  // The lobes' vertices near the crossing lie 0.01 from it, on either side.
  auto nearest = [](const CCurve* c) {
    float best = 1e9f;
    for (const CCurveSeg* s = c->firstSeg; s; s = s->next) best = std::min(best, s->end.Distance({5, 5}));
    return best;
  };
  EXPECT_NEAR(nearest(eight), 0.01f, 0.002f);
  EXPECT_NEAR(nearest(other->curve), 0.01f, 0.002f);
  delete other;
  delete eight;
}

TEST(ResolveSelfCrossings, SimpleCurveHasNoCrossings) {
  CCurve* sq = MakeSquare(0, 0, 10);
  bool ok = true;
  EXPECT_EQ(ResolveSelfCrossings(sq, &ok), nullptr);
  EXPECT_TRUE(ok);
  EXPECT_EQ(sq->SegmentCount(), 4);
  delete sq;
}

TEST(MergeCurves, OverlappingSquaresBecomeUnionAndOverlap) {
  CCurve* a = MakeSquare(0, 0, 10);
  CCurve* b = MakeSquare(5, 5, 10);
  int crossed = 0;
  bool ok = true;
  CCurveGroup* extra = MergeCurves(a, b, &crossed, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(crossed, 1);
  EXPECT_EQ(extra, nullptr);
  EXPECT_TRUE(a->IsClosed());
  EXPECT_TRUE(b->IsClosed());
  const float big = std::max(a->SignedArea(), b->SignedArea());
  const float small = std::min(a->SignedArea(), b->SignedArea());
  EXPECT_NEAR(big, 2 * 175.0f, 1.0f);
  EXPECT_NEAR(small, 2 * 25.0f, 1.0f);
  delete a;
  delete b;
}

TEST(MergeCurves, DisjointSquaresStayAsTheyAre) {
  CCurve* a = MakeSquare(0, 0, 10);
  CCurve* b = MakeSquare(20, 0, 10);
  int crossed = 1;
  bool ok = true;
  EXPECT_EQ(MergeCurves(a, b, &crossed, &ok), nullptr);
  EXPECT_EQ(crossed, 0);
  EXPECT_EQ(a->SegmentCount(), 4);
  EXPECT_EQ(b->SegmentCount(), 4);
  EXPECT_FLOAT_EQ(b->start.x, 20.0f);
  delete a;
  delete b;
}

struct CoincidentCase {
  const char* name;
  std::vector<CCurve*> (*make)();
  int curves;   // closed curves left
  double area;  // their summed signed area
};

// Coinciding outlines have no transversal crossing to merge them at: a copy
// running the same way is dropped, so the region is not counted twice, while
// a copy running the other way stays and cancels it.
TEST(ResolveSiblingOverlaps, CoincidingOutlinesKeepOneCopy) {
  const CoincidentCase cases[] = {
      {"identical", [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(0, 0, 10)}; }, 1, 100.0},
      {"three copies",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(0, 0, 10), MakeSquare(0, 0, 10)}; }, 1,
       100.0},
      {"other starting corner",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakePolygon({{10, 10}, {0, 10}, {0, 0}, {10, 0}})}; },
       1, 100.0},
      {"within 0.01", [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(0.005f, 0, 10)}; }, 1,
       100.0},
      {"opposite direction", [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(0, 0, 10, true)}; },
       2, 0.0},
  };
  for (const CoincidentCase& c : cases) {
    CCurveGroup* chain = nullptr;
    for (CCurve* curve : c.make()) {
      if (chain) {
        chain->AppendSiblings(MakeNode(curve));
      } else {
        chain = MakeNode(curve);
      }
    }
    bool ok = true;
    chain = ResolveSiblingOverlaps(chain, &ok);
    EXPECT_TRUE(ok) << c.name;
    EXPECT_EQ(CountClosedLoops(chain), c.curves) << c.name;
    EXPECT_NEAR(ForestArea(chain), c.area, 0.1) << c.name;
    delete chain;
  }
}

TEST(ResolveSiblingOverlaps, CrossShapedPairMergesIntoOneOutline) {
  CCurveGroup* chain = MakeNode(MakePolygon({{0, 4}, {12, 4}, {12, 8}, {0, 8}}));
  chain->AppendSiblings(MakeNode(MakePolygon({{4, 0}, {8, 0}, {8, 12}, {4, 12}})));
  bool ok = true;
  chain = ResolveSiblingOverlaps(chain, &ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(chain, nullptr);
  // The union of the two bars (area 80) is one of the outlines.
  float largest = 0;
  for (const CCurveGroup* g = chain; g; g = g->next) largest = std::max(largest, g->curve->SignedArea());
  EXPECT_NEAR(largest, 160.0f, 1.0f);
  delete chain;
}

// What a shape fills as effects read it: nested by containment and oriented.
struct Filling {
  int curves;
  int holes;  // curves nested at an odd depth
  double area;
};

Filling FillingOf(CCurveGroup** chain) {
  bool ok = true;
  *chain = (*chain)->RebuildByContainment(&ok);
  EXPECT_TRUE(ok);
  (*chain)->NormalizeOrientation();
  Filling f{0, 0, ForestArea(*chain)};
  for (const CCurveGroup* n = *chain; n; n = NextInForest(n, *chain)) {
    int level = 0;
    for (const CCurveGroup* p = n->parent; p; p = p->parent) ++level;
    ++f.curves;
    f.holes += level % 2;
  }
  return f;
}

CCurveGroup* ChainOf(const std::vector<CCurve*>& curves) {
  CCurveGroup* chain = nullptr;
  for (CCurve* c : curves) {
    if (chain) {
      chain->AppendSiblings(MakeNode(c));
    } else {
      chain = MakeNode(c);
    }
  }
  return chain;
}

struct OverlapCase {
  const char* name;
  std::vector<CCurve*> (*make)();
  Filling expected;
};

// Overlapping curves fill as their union, whichever way each runs, as the
// shapes prepared for rendering do: the outline of an overlap must not stay
// behind, where nesting would read it as a hole (in a fill, a blur, an
// outline or an offset of the shape). A curve nested without crossing stays a
// hole.
TEST(ResolveSiblingOverlaps, OverlappingCurvesFillAsTheirUnionAsPreparedShapesDo) {
  const OverlapCase cases[] = {
      {"two squares overlapping at a corner",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(5, 5, 10)}; }, {1, 0, 175.0}},
      {"the second clockwise",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(5, 5, 10, true)}; }, {1, 0, 175.0}},
      {"both clockwise",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10, true), MakeSquare(5, 5, 10, true)}; },
       {1, 0, 175.0}},
      {"three in a diagonal row",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(5, 5, 10), MakeSquare(10, 10, 10)}; },
       {1, 0, 250.0}},
      {"crossed bars",
       [] {
         return std::vector<CCurve*>{MakePolygon({{0, 4}, {12, 4}, {12, 8}, {0, 8}}),
                                     MakePolygon({{4, 0}, {8, 0}, {8, 12}, {4, 12}})};
       },
       {1, 0, 80.0}},
      {"a square over the corner of a shape with a hole drawn the same way",
       [] { return std::vector<CCurve*>{MakeSquare(0, 0, 20), MakeSquare(4, 4, 6), MakeSquare(15, 15, 10)}; },
       {2, 1, 475.0 - 36.0}},
  };
  for (const OverlapCase& c : cases) {
    bool ok = true;
    CCurveGroup* resolved = ResolveSiblingOverlaps(ChainOf(c.make()), &ok);
    ASSERT_TRUE(ok) << c.name;
    ASSERT_NE(resolved, nullptr) << c.name;
    const Filling got = FillingOf(&resolved);
    EXPECT_EQ(got.curves, c.expected.curves) << c.name;
    EXPECT_EQ(got.holes, c.expected.holes) << c.name;
    EXPECT_NEAR(got.area, c.expected.area, 0.01) << c.name;

    int dropped = 0;
    CCurveGroup* prepared = PrepareShapes(ChainOf(c.make()), &dropped, &ok);
    ASSERT_TRUE(ok) << c.name;
    ASSERT_NE(prepared, nullptr) << c.name;
    const Filling want = FillingOf(&prepared);
    EXPECT_EQ(got.curves, want.curves) << c.name;
    EXPECT_EQ(got.holes, want.holes) << c.name;
    EXPECT_NEAR(got.area, want.area, 0.01) << c.name;
    delete prepared;

    // Shrunk by 1, the shape keeps its holes and gains none.
    CCurveGroup* offset = OffsetGroup(resolved, 1.0f);
    ASSERT_NE(offset, nullptr) << c.name;
    EXPECT_EQ(FillingOf(&offset).holes, c.expected.holes) << c.name;
    delete offset;
    delete resolved;
  }
}

TEST(ResolveSiblingOverlaps, AllocationFailureLeavesNothingBehind) {
  CCurveGroup* source = ChainOf({MakeSquare(0, 0, 10), MakeSquare(5, 5, 10), MakeSquare(2, 2, 2)});
  const int points = WalkAllocationFailures([&] {
    CCurveGroup* copy = source->Copy();
    if (!copy) return false;
    bool ok = true;
    CCurveGroup* resolved = ResolveSiblingOverlaps(copy, &ok);
    EXPECT_EQ(ok, resolved != nullptr);
    delete resolved;
    return ok;
  });
  EXPECT_GT(points, 5);
  delete source;
}

TEST(Relink, AllocationFailureLosesNoSegment) {
  // Three self-crossings: four loops, three of which need new nodes.
  CCurve* proto = MakePolygon({{0, 0}, {30, 10}, {30, 0}, {20, 10}, {20, 0}, {10, 10}, {10, 0}, {0, 10}});
  WalkAllocationFailures([&] {
    CCurve* c = proto->Copy();
    if (!c) return false;
    bool ok = true;
    CCurveGroup* loops = ResolveSelfCrossings(c, &ok);
    delete loops;
    delete c;
    return ok;
  });
  delete proto;
}

}  // namespace
