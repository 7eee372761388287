#include "raster/rung_rays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "raster/test_shapes.h"
#include "support/alloc_fault.h"

namespace {

// A closed curve along the x axis from x0 to x1 whose top is a zigzag of
// `teeth` straight segments between heights y and y + rise.
CCurve* MakeComb(float x0, float x1, float y0, float y, float rise, int teeth) {
  CCurve* c = new (std::nothrow) CCurve;
  c->start = RPoint2(x0, y0);
  c->LineTo(x1, y0);
  c->LineTo(x1, y);
  for (int i = teeth - 1; i >= 0; --i) c->LineTo(x0 + (x1 - x0) * float(i) / float(teeth), (i % 2) ? y + rise : y);
  c->LineTo(x0, y0);
  return c;
}

CCurveGroup* Node(CCurve* c) {
  CCurveGroup* g = new (std::nothrow) CCurveGroup;
  g->SetCurve(c);
  return g;
}

// A forest whose rays meet every kind of candidate: a long comb holding a
// chain of small curves (some with children of their own), overlapping
// rectangles whose tops share a height (equal distances, where the first
// candidate must win), curves that touch or nearly touch, and a second comb
// with more curves beside the first at the top level.
CCurveGroup* MakeForest() {
  CCurveGroup* top = Node(MakeComb(0, 200, 0, 100, 6, 100));
  CCurveGroup* children = nullptr;
  for (int i = 0; i < 60; ++i) {
    const float x = 2.0f + 3.2f * float(i);
    CCurve* c = (i % 3 == 0) ? MakeCircleCurve(x + 1.5f, 50.0f + float(i % 7) * 5.0f, 1.5f, 1)
                             : MakeRectCurve(x, 20.0f + float(i % 5) * 4.0f, x + 3.0f + 0.0002f * float(i % 2),
                                             80.0f - float(i % 4) * 3.0f, 2);
    CCurveGroup* n = Node(c);
    if (i % 4 == 1) n->AddChildren(Node(MakeRectCurve(x + 1.0f, 40.0f, x + 2.0f, 60.0f, 3)));
    if (children)
      children->AppendSiblings(n);
    else
      children = n;
  }
  for (int i = 0; i < 20; ++i) {
    const float x = 5.0f + 9.5f * float(i);
    children->AppendSiblings(Node(MakeRectCurve(x, 85.0f, x + 12.0f, 92.0f, 4)));
  }
  top->AddChildren(children);
  top->AppendSiblings(Node(MakeComb(210, 400, 0, 60, 3, 150)));
  for (int i = 0; i < 40; ++i) {
    const float x = 205.0f + 4.9f * float(i);
    top->AppendSiblings(Node(MakeRectCurve(x, 70.0f + float(i % 3), x + 5.0f, 75.0f + float(i % 6), 5)));
  }
  return top;
}

void ExpectSameHit(const RayHit& a, const RayHit& b, const RPoint2& v) {
  EXPECT_EQ(a.curve, b.curve) << v.x << "," << v.y;
  EXPECT_EQ(std::memcmp(&a.y, &b.y, sizeof a.y), 0) << v.x << "," << v.y;
  EXPECT_EQ(std::memcmp(&a.distance, &b.distance, sizeof a.distance), 0) << v.x << "," << v.y;
}

}  // namespace

TEST(RungRays, IndexFindsWhatTheFullWalkFinds) {
  CCurveGroup* forest = MakeForest();
  RungIndex index;
  ASSERT_TRUE(index.Note(forest));
  int hits = 0, rays = 0;
  // From every vertex, and from points just beside it (where the rays pass
  // close to the ends of the neighbours' segments).
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    for (const CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      for (float dx : {0.0f, -0.0003f, 0.0003f, -0.4f, 0.4f, 1.1f}) {
        const RPoint2 v(s->GetStart().x + dx, s->GetStart().y);
        for (float reach : {1000.0f, 8.0f}) {
          const RayHit walked = CastRays(n->curve, v, reach, nullptr);
          const RayHit indexed = CastRays(n->curve, v, reach, &index);
          ExpectSameHit(indexed, walked, v);
          ++rays;
          if (walked.curve) ++hits;
        }
      }
    }
  }
  // The fixture is only a check when most rays hit something.
  EXPECT_GT(hits, rays / 2);
  delete forest;
}

TEST(RungRays, ForestWithACoordinateThatIsNotFiniteIsWalkedWhole) {
  CCurveGroup* forest = MakeForest();
  CCurveGroup* odd = Node(MakeRectCurve(20, 20, 30, 30, 6));
  odd->curve->firstSeg->end.x = NAN;
  forest->AppendSiblings(odd);
  RungIndex index;
  ASSERT_TRUE(index.Note(forest));
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    for (const CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      const RPoint2 v = s->GetStart();
      ExpectSameHit(CastRays(n->curve, v, 1000.0f, &index), CastRays(n->curve, v, 1000.0f, nullptr), v);
    }
  }
  delete forest;
}

TEST(RungRays, AllocationFailuresAreReportedAndLeakNothing) {
  CCurveGroup* forest = MakeForest();
  const int points = WalkAllocationFailures([&] {
    RungIndex index;
    return index.Note(forest);
  });
  EXPECT_GT(points, 0);
  delete forest;
}
