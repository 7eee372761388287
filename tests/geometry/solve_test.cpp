#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/solve.h"

namespace {

TEST(IntersectLines, CrossingAndParallelLines) {
  float x = -1.0f, y = -1.0f;
  // y = x through the origin and the vertical x = 2.
  EXPECT_EQ(IntersectLines(0, 0, 1, 1, 2, -5, 0, 3, &x, &y), 1);
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);

  // Outputs are optional.
  EXPECT_EQ(IntersectLines(0, 0, 1, 0, 3, 3, 0, 1), 1);
  float only = 0.0f;
  EXPECT_EQ(IntersectLines(0, 1, 1, 0, 3, 3, 0, 1, nullptr, &only), 1);
  EXPECT_FLOAT_EQ(only, 1.0f);

  // RPoint2 form, same lines written the other way round.
  EXPECT_EQ(IntersectLines(RPoint2(2, -5), RPoint2(0, 3), RPoint2(0, 0), RPoint2(1, 1), &x, &y), 1);
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(y, 2.0f);

  // Parallel and nearly parallel (determinant within the tolerance): no write.
  x = y = 42.0f;
  EXPECT_EQ(IntersectLines(0, 0, 1, 2, 5, 0, 2, 4, &x, &y), 0);
  EXPECT_EQ(IntersectLines(RPoint2(0, 0), RPoint2(1, 0), RPoint2(0, 1), RPoint2(1, 0.00005f), &x, &y), 0);
  EXPECT_EQ(x, 42.0f);
  EXPECT_EQ(y, 42.0f);
}

TEST(SolveQuadratic, RootOrderDegeneratesAndNoRoots) {
  struct Case {
    float a, b, c;
    std::vector<float> roots;
  };
  const Case cases[] = {
      {1, -3, 2, {1, 2}},
      {-1, 3, -2, {2, 1}},      // a < 0: larger root first
      {0, 2, -4, {2}},          // linear
      {0, 0, 1, {}},            // constant
      {0.00005f, 2, -4, {2}},   // a within the tolerance counts as zero
      {1, -2, 1, {1}},          // double root
      {1, 0, 1, {}},            // negative discriminant
      {1, 0, -0.00002f, {0}},   // discriminant within the tolerance: one root
  };
  for (const Case& c : cases) {
    float roots[2] = {NAN, NAN};
    const int n = SolveQuadratic(c.a, c.b, c.c, roots);
    ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(roots[i], c.roots[i], 1e-5f) << c.a << " " << c.b << " " << c.c;
  }
}

TEST(SolveCubic, ThreeRootsOneRootAndFallback) {
  struct Case {
    float a, b, c, d;
    std::vector<float> roots;
  };
  const Case cases[] = {
      {1, -6, 11, -6, {1, 3, 2}},   // roots in k = 0, 1, 2 order
      {2, -12, 22, -12, {1, 3, 2}}, // leading coefficient divided out
      {1, 0, 0, -8, {2}},           // one real root
      {1, 0, 0, 8, {-2}},
      {1, -3, 3, -1, {1, 1, 1}},    // triple root: Q = R = 0
      {0, 1, -3, 2, {1, 2}},        // a == 0: quadratic
      {0, 0, 0, 1, {}},
  };
  for (const Case& c : cases) {
    float roots[3] = {NAN, NAN, NAN};
    const int n = SolveCubic(c.a, c.b, c.c, c.d, roots);
    ASSERT_EQ(n, static_cast<int>(c.roots.size())) << c.a << " " << c.b << " " << c.c << " " << c.d;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(roots[i], c.roots[i], 1e-3f) << i;
  }
}

TEST(SolveCubic, NearMultipleRootsStayReal) {
  // Cubics whose Q^3 - R^2 lies just below zero, within the tolerance, so the
  // three-root branch is taken with |R| > sqrt(Q^3) or with Q < 0. The roots
  // must stay real numbers near the multiple root (a NaN would slip through
  // ClipParameters' tolerant tests).
  struct Case {
    float a, b, c, d;
  };
  const Case cases[] = {
      {1, -1.25f, 0.5f, -0.0625f},             // (t - 0.5)^2 (t - 0.25)
      {1, -1.25f, 0.5f, -0.0625f + 3e-6f},     // lifted: |R| > sqrt(Q^3)
      {1, -1.25f, 0.5f, -0.0625f - 3e-6f},
      {1, -3, 3.0003f, -1},                    // Q slightly negative
  };
  for (const Case& c : cases) {
    float roots[3];
    const int n = SolveCubic(c.a, c.b, c.c, c.d, roots);
    ASSERT_EQ(n, 3) << c.d;
    for (int i = 0; i < n; ++i) {
      ASSERT_FALSE(std::isnan(roots[i])) << c.c << " " << c.d;
      const float t = roots[i];
      EXPECT_NEAR(((c.a * t + c.b) * t + c.c) * t + c.d, 0.0f, 1e-3f) << c.c << " " << c.d;
    }
  }
}

TEST(ClipParameters, OpenAndClosedIntervals) {
  float closed[] = {-0.5f, 0.0f, 0.5f, 1.0f, 1.00005f};
  ASSERT_EQ(ClipParameters(closed, 5, false), 4);
  EXPECT_EQ(closed[0], 0.0f);
  EXPECT_EQ(closed[1], 0.5f);
  EXPECT_EQ(closed[2], 1.0f);
  EXPECT_EQ(closed[3], 1.00005f);

  float open[] = {-0.5f, 0.0f, 0.5f, 1.0f, 1.00005f};
  ASSERT_EQ(ClipParameters(open, 5, true), 1);
  EXPECT_EQ(open[0], 0.5f);

  float edge[] = {0.00005f, 0.0002f, 0.9999f, 0.99995f, -0.00005f, NAN};
  ASSERT_EQ(ClipParameters(edge, 6, true), 2);
  EXPECT_EQ(edge[0], 0.0002f);
  EXPECT_EQ(edge[1], 0.9999f);
  float edge2[] = {-0.00005f, -0.0002f, NAN, 1.0002f};
  ASSERT_EQ(ClipParameters(edge2, 4, false), 1);
  EXPECT_EQ(edge2[0], -0.00005f);
  EXPECT_EQ(ClipParameters(edge2, 0, false), 0);
}

TEST(RoundToHundredths, RoundsToTheNearestHundredthOnBothSidesOfZero) {
  struct Case {
    float in, out;
  };
  const Case cases[] = {{1.234f, 1.23f},   {-0.006f, -0.01f}, {1.235f, 1.24f}, {-1.234f, -1.23f},
                        {-3.0f, -3.0f},    {-0.004f, 0.0f},   {2.0f, 2.0f},    {1e30f, 1e30f}};
  for (const Case& c : cases) {
    RPoint2 p(c.in, c.in);
    RoundToHundredths(p);
    EXPECT_FLOAT_EQ(p.x, c.out) << c.in;
    EXPECT_FLOAT_EQ(p.y, c.out) << c.in;
  }
}

}  // namespace
