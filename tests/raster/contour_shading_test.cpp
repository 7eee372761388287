#include "raster/contour_shading.h"

#include <gtest/gtest.h>

#include <cmath>

#include "raster/pixel.h"
#include "raster/test_shapes.h"

namespace {

const std::uint32_t kThree[3] = {MakeColour(0, 0, 0, 255), MakeColour(255, 100, 0, 255),
                                 MakeColour(255, 255, 255, 0)};
const float kThreeAt[3] = {0.0f, 0.5f, 1.0f};

// A chain of rectangles with the given depths (a ladder without geometry
// that matters here).
CCurveGroup* Ladder(std::initializer_list<float> depths) {
  CCurveGroup* head = nullptr;
  float inset = 0;
  for (float d : depths) {
    CCurve* c = MakeRectCurve(inset, inset, 100 - inset, 100 - inset, 0);
    c->depth = d;
    CCurveGroup* node = MakeNested(c);
    if (head)
      head->AppendSiblings(node);
    else
      head = node;
    inset += 2;
  }
  return head;
}

std::uint32_t ColourOf(CCurveGroup* g, int index) {
  for (int i = 0; i < index; ++i) g = g->next;
  return g->curve->color;
}

}  // namespace

TEST(InterpolateRamp, StopsBetweenAndBeyond) {
  struct Case {
    float u;
    std::uint32_t want;
  };
  for (Case c : {
           Case{0.0f, kThree[0]},
           {0.5f, kThree[1]},  // exactly on a stop: that stop (f = 1 of the span below)
           {1.0f, kThree[2]},
           {0.25f, MakeColour(127, 50, 0, 255)},  // half way 0..255 truncates to 127
           {0.75f, MakeColour(255, 177, 127, 127)},
           {1.5f, kThree[2]},
           {-0.5f, kThree[0]},
       }) {
    EXPECT_EQ(InterpolateRamp(kThree, kThreeAt, 3, c.u), c.want) << c.u;
  }
  const float shortRamp[2] = {0.0f, 0.6f};
  EXPECT_EQ(InterpolateRamp(kThree, shortRamp, 2, 0.8f), kThree[1]);  // past the last stop
  EXPECT_EQ(InterpolateRamp(kThree, kThreeAt, 1, 0.7f), kThree[0]);
  const float repeated[3] = {0.0f, 0.5f, 0.5f};  // a zero-width span stays finite
  EXPECT_EQ(InterpolateRamp(kThree, repeated, 3, 0.5f), kThree[1]);
}

TEST(ShadeByDistance, DepthRelativeToTheDeepestThroughThePowerCurve) {
  struct Case {
    float exponent;  // percentage
    float e;         // resulting power
  };
  for (Case c : {Case{50, 1.0f}, {100, 2.0f}, {30, 0.6f}, {250, 2.0f}, {-5, 0.0f}}) {
    CCurveGroup* g = Ladder({0.0f, -2.0f, -4.0f, -8.0f});
    ShadeByDistance(g, kThree, kThreeAt, 3, c.exponent);
    const float depths[4] = {0, 2, 4, 8};
    for (int i = 0; i < 4; ++i) {
      float u = std::pow(depths[i] / 8.0f, c.e);
      EXPECT_EQ(ColourOf(g, i), InterpolateRamp(kThree, kThreeAt, 3, u))
          << "exponent " << c.exponent << " curve " << i;
    }
    delete g;
  }
}

TEST(ShadeByDistance, EdgeCasesOfStopsAndDepths) {
  // One stop paints everything.
  CCurveGroup* g = Ladder({0.0f, 2.0f, 4.0f});
  ShadeByDistance(g, &kThree[1], kThreeAt, 1, 100);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ColourOf(g, i), kThree[1]);
  // Exponent 0: u = 1 everywhere, even at depth 0.
  ShadeByDistance(g, kThree, kThreeAt, 3, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ColourOf(g, i), kThree[2]);
  delete g;
  // All depths 0: the colour at u = 0 for a positive exponent.
  g = Ladder({0.0f, 0.0f});
  ShadeByDistance(g, kThree, kThreeAt, 3, 100);
  EXPECT_EQ(ColourOf(g, 0), kThree[0]);
  EXPECT_EQ(ColourOf(g, 1), kThree[0]);
  delete g;
}

TEST(ShadeByDistance, WalksChildrenToo) {
  CCurve* outer = MakeRectCurve(0, 0, 10, 10, 0);
  CCurve* inner = MakeRectCurve(2, 2, 8, 8, 0);
  inner->depth = 3.0f;
  CCurveGroup* g = MakeNested(outer, inner);
  ShadeByDistance(g, kThree, kThreeAt, 3, 50);
  EXPECT_EQ(g->curve->color, kThree[0]);
  EXPECT_EQ(g->firstChild->curve->color, kThree[2]);
  delete g;
}
