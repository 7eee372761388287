#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "curves/contour_ladder.h"
#include "curves/loops.h"
#include "curves/offset.h"
#include "offset_shapes.h"

namespace {

// A regular polygon of n sides around (cx, cy), counter-clockwise.
CCurve* MakeRegularPolygon(float cx, float cy, float radius, int n) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = RPoint2(cx + radius, cy);
  for (int i = 1; i < n; ++i) {
    const double a = 2 * std::numbers::pi * i / n;
    c->LineTo(float(cx + radius * std::cos(a)), float(cy + radius * std::sin(a)));
  }
  c->LineTo(c->start.x, c->start.y);
  return c;
}

// Every curve of the forest closed, with finite coordinates.
void ExpectWellFormed(const CCurveGroup* forest, const char* what) {
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    ASSERT_NE(n->curve, nullptr) << what;
    EXPECT_TRUE(n->curve->IsClosed()) << what;
    const FPRect b = n->curve->GetHullBounds();
    EXPECT_TRUE(std::isfinite(b.xMin) && std::isfinite(b.xMax) && std::isfinite(b.yMin) && std::isfinite(b.yMax))
        << what;
  }
}

struct AwkwardCase {
  const char* name;
  std::function<CCurveGroup*()> make;
  float d;
  double area;  // expected area of the offset; NAN when only well-formedness counts
  double tol;
};

// Inputs at the edges of what the offset sees in practice: each must come back
// well formed (or empty) without hanging, and where the answer is known, right.
TEST(OffsetRobustness, AwkwardInputsEndCleanly) {
  const double ring = std::numbers::pi * 98 * 98;
  // A square of side 10 grown by 1: side 12 with each corner cut by a
  // quadratic through the two tangent points whose control point is the sharp
  // corner. The 1 x 1 corner cell keeps its inner triangle (1/2) and the
  // parabolic segment beyond the chord (2/3 of the control triangle, 1/3).
  const double grownSquare = 10.0 * 10.0 + 4 * 10.0 * 1.0 + 4 * (1.0 / 2 + 1.0 / 3);
  const AwkwardCase cases[] = {
      {"huge coordinates", [] { return MakeNode(MakeSquare(1e6f, 1e6f, 100)); }, 2.0f, 96.0 * 96.0, 40.0},
      {"thousand sides", [] { return MakeNode(MakeRegularPolygon(0, 0, 100, 1000)); }, 2.0f, ring, 0.01 * ring},
      {"identical curves",
       [] {
         CCurveGroup* g = MakeNode(MakeSquare(0, 0, 10));
         g->AppendSiblings(MakeNode(MakeSquare(0, 0, 10)));
         return g;
       },
       -1.0f, grownSquare, 0.01},  // one outline, not two coinciding ones
      {"spike folding back", [] { return MakeNode(MakePolygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 15}, {10, 10}, {0, 10}})); },
       1.0f, 18.0 * 8.0, 1.0},
      {"zero length", [] { return MakeNode(MakePolygon({{5, 5}, {5, 5}})); }, 1.0f, 0.0, 0.0},
      {"zero area", [] { return MakeNode(MakePolygon({{0, 0}, {10, 0}})); }, 1.0f, 0.0, 0.0},
      {"zero area outward", [] { return MakeNode(MakePolygon({{0, 0}, {10, 0}})); }, -1.0f, NAN, 0.0},
  };
  for (const AwkwardCase& c : cases) {
    CCurveGroup* shape = c.make();
    CCurveGroup* offset = OffsetGroup(shape, c.d);
    ExpectWellFormed(offset, c.name);
    if (!std::isnan(c.area)) {
      EXPECT_NEAR(offset ? ForestArea(offset) : 0.0, c.area, c.tol) << c.name;
    }
    delete offset;
    for (float step : {2.0f, -2.0f}) {
      CCurveGroup* ladder = BuildContourLadder(shape, step, step > 0 ? 1000 : 5);
      ExpectWellFormed(ladder, c.name);
      delete ladder;
    }
    bool ok = true;
    CCurveGroup* merged = ResolveSiblingOverlaps(shape, &ok);
    EXPECT_TRUE(ok) << c.name;
    ExpectWellFormed(merged, c.name);
    delete merged;
  }
}

}  // namespace
