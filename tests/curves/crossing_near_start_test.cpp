// A self-crossing that lies within the parameter tolerance of a curve's
// closing vertex but a little off it in position: separating the loops must
// leave every loop closed, whichever way the curve runs.
#include <gtest/gtest.h>

#include <cmath>

#include "curves/loops.h"
#include "offset_shapes.h"

namespace {

// A figure eight whose long last side runs along the x axis to the start
// (0.05, 0) and is crossed by the vertical side at the origin, 0.05 units
// before the start: at parameter 0.99995 of a side 1000 units long.
CCurve* EightCrossedNearItsStart() {
  return MakePolygon({{0.05f, 0}, {30, 30}, {0, 30}, {0, -30}, {-1000, -30}, {-1000, 0}});
}

CCurve* Reversed(CCurve* c) {
  c->Reverse();
  return c;
}

TEST(ResolveSelfCrossings, LoopsStayClosedWhenTheCrossingIsNearTheStart) {
  const struct {
    const char* name;
    CCurve* curve;
  } cases[] = {
      {"forwards", EightCrossedNearItsStart()},
      {"reversed", Reversed(EightCrossedNearItsStart())},
  };
  for (const auto& c : cases) {
    CCurveGroup* node = MakeNode(c.curve);
    ASSERT_TRUE(node->curve->IsClosed()) << c.name;
    bool ok = true;
    CCurveGroup* loops = ResolveSelfCrossings(node->curve, &ok);
    EXPECT_TRUE(ok) << c.name;
    ASSERT_NE(loops, nullptr) << c.name;
    node->AppendSiblings(loops);
    int curves = 0;
    for (const CCurveGroup* n = node; n; n = n->next) {
      ++curves;
      EXPECT_TRUE(n->curve->IsClosed()) << c.name << ", loop " << curves;
      // Each lobe of the eight keeps its area: 30 x 30 / 2 plus 0.05 x 30 / 2
      // on the right, about 1000 x 30 on the left.
      const double area = std::fabs(0.5 * n->curve->SignedArea());
      EXPECT_TRUE(std::fabs(area - 450.75) < 1 || std::fabs(area - 30000) < 20) << c.name << ": " << area;
    }
    EXPECT_EQ(curves, 2) << c.name;
    delete node;
  }
}

}  // namespace
