// The area read off the closed form gives the same answers as the chord sum of
// CCurve::SignedArea: the same area sign, the same verdict on whether a loop is
// thinner than a width, and an estimate within its stated distance of the
// sum. Checked where rounding is largest against the answer: thin slivers far
// across whose area passes through the sign tolerance and through zero, loops
// whose mean width passes the width asked about, random shapes at many scales,
// and curves the estimate must leave to the chord sum.
#include "curves/curve_area.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "curves/curve.h"
#include "curves/outline_union.h"
#include "curves/segment.h"
#include "geometry/tolerance.h"
#include "shapes.h"

namespace {

// A vertex of a test loop: the end of a straight segment, or of a quadratic
// with the control point given.
struct Vertex {
  RPoint2 end;
  bool curved;
  RPoint2 ctrl;
};

Vertex Line(float x, float y) { return Vertex{RPoint2(x, y), false, RPoint2(0, 0)}; }
Vertex Quad(float cx, float cy, float x, float y) { return Vertex{RPoint2(x, y), true, RPoint2(cx, cy)}; }

// A curve from `start` through the vertices.
std::unique_ptr<CCurve> MakeLoop(const RPoint2& start, const std::vector<Vertex>& vertices) {
  std::unique_ptr<CCurve> c(new (std::nothrow) CCurve());
  c->start = start;
  for (const Vertex& v : vertices) {
    if (v.curved) {
      c->AppendSegment(NewQuad(v.ctrl, v.end));
    } else {
      c->AppendSegment(new (std::nothrow) CCurveSeg(v.end.x, v.end.y));
    }
  }
  return c;
}

// Checks every answer against the chord sum.
void ExpectSameAnswers(const CCurve& c, const char* what) {
  SCOPED_TRACE(what);
  const float area = c.SignedArea();
  EXPECT_EQ(SignedAreaSign(c), FloatSign(area));
  for (float width : {0.02f, 0.5f, 3.0f}) EXPECT_EQ(ThinnerThan(c, width), MeanWidth(c) < width) << width;
  double estimate = 0, error = 0;
  if (EstimateSignedArea(c, &estimate, &error)) {
    // The float the sum is rounded to lies within half a float step more.
    EXPECT_LE(std::fabs(double(area) - estimate), error + std::fabs(double(area)) * 6e-8) << estimate;
  }
}

// A sliver from a to b along one quadratic and back along another whose
// control point lies `gap` further up, with the whole sliver moved by `at`.
std::unique_ptr<CCurve> Sliver(const RPoint2& at, float span, float bulge, float gap) {
  const RPoint2 a(at.x, at.y), b(at.x + span, at.y + 0.37f * span);
  const RPoint2 mid(at.x + 0.5f * span, at.y + 0.2f * span + bulge);
  return MakeLoop(a, {Quad(mid.x, mid.y, b.x, b.y), Quad(mid.x, mid.y + gap, a.x, a.y)});
}

TEST(CurveArea, SliversPassingTheSignToleranceGetTheChordSumsSign) {
  // The area of a sliver is 2/3 of span * gap in closed form; gaps are
  // chosen round the areas 0 and +-kFloatTolerance, and in fine steps
  // across them, on slivers long enough for the chords' rounding to matter.
  for (float span : {0.5f, 40.0f, 900.0f}) {
    for (const RPoint2& at : {RPoint2(0, 0), RPoint2(-3000.5f, 2000.25f)}) {
      for (double target : {0.0, 1e-4, -1e-4, 2e-4, -2e-4, 5e-5}) {
        for (int k = -40; k <= 40; ++k) {
          const double area = target * (1.0 + k * 0.02) + k * 1e-7;
          const float gap = float(-1.5 * area / span);
          const auto c = Sliver(at, span, 0.3f * span, gap);
          ExpectSameAnswers(*c, "sliver");
        }
      }
    }
  }
}

TEST(CurveArea, LoopsNearAWidthGetTheChordSumsVerdict) {
  // A lens of two quadratics whose mean width passes 0.02 in fine steps.
  for (float span : {1.0f, 50.0f, 2000.0f}) {
    for (int k = 0; k <= 120; ++k) {
      const float gap = span * 0.06f * (0.7f + k * 0.005f) / span * 1.0f;
      const auto c = Sliver(RPoint2(100.0f, -50.0f), span, 0.1f * span, gap);
      SCOPED_TRACE(k);
      EXPECT_EQ(ThinnerThan(*c, 0.02f), MeanWidth(*c) < 0.02f);
      ExpectSameAnswers(*c, "lens");
    }
  }
}

TEST(CurveArea, RandomLoopsAtManyScalesGetTheChordSumsAnswers) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (float scale : {1e-6f, 1e-2f, 1.0f, 300.0f, 1e5f}) {
    for (int n = 0; n < 300; ++n) {
      const RPoint2 origin(unit(random) * scale * 50.0f, unit(random) * scale * 50.0f);
      const auto point = [&] { return RPoint2(origin.x + unit(random) * scale, origin.y + unit(random) * scale); };
      std::vector<Vertex> vertices;
      const int count = 1 + int(random() % 12);
      for (int i = 0; i < count; ++i) {
        const RPoint2 end = point(), ctrl = point();
        vertices.push_back(random() % 3 == 0 ? Line(end.x, end.y) : Quad(ctrl.x, ctrl.y, end.x, end.y));
      }
      const RPoint2 start = point();
      const RPoint2 ctrl = point();
      vertices.push_back(random() % 2 ? Line(start.x, start.y) : Quad(ctrl.x, ctrl.y, start.x, start.y));
      ExpectSameAnswers(*MakeLoop(start, vertices), "random loop");
    }
  }
}

TEST(CurveArea, CurvesTheEstimateDoesNotCoverFallBackOnTheChordSum) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    RPoint2 start;
    std::vector<Vertex> vertices;
    bool covered;
  };
  const std::vector<Case> cases = {
      {"square", RPoint2(0, 0), {Line(1, 0), Line(1, 1), Line(0, 1), Line(0, 0)}, true},
      {"one quadratic loop", RPoint2(0, 0), {Quad(5, 5, 0, 0)}, true},
      {"out and back", RPoint2(0, 0), {Quad(3, 4, 8, 1), Quad(3, 4, 0, 0)}, true},
      {"open", RPoint2(0, 0), {Line(10, 0), Quad(10, 10, 0, 10)}, false},
      {"closed a hair off", RPoint2(0, 0), {Line(10, 0), Line(10, 10), Line(0, 1e-7f)}, false},
      {"point", RPoint2(2, 3), {Line(2, 3)}, false},
      {"tiny", RPoint2(0, 0), {Line(1e-20f, 0), Line(1e-20f, 1e-20f), Line(0, 0)}, false},
      {"huge", RPoint2(0, 0), {Line(1e31f, 0), Line(1e31f, 1e31f), Line(0, 0)}, false},
      {"infinite", RPoint2(0, 0), {Line(kInf, 0), Line(1, 1), Line(0, 0)}, false},
      {"NaN control", RPoint2(0, 0), {Quad(kNaN, 1, 4, 0), Line(4, 4), Line(0, 0)}, false},
      {"NaN start", RPoint2(kNaN, 0), {Line(4, 0), Line(4, 4), Line(kNaN, 0)}, false},
  };
  for (const Case& k : cases) {
    const auto c = MakeLoop(k.start, k.vertices);
    double area = 0, error = 0;
    EXPECT_EQ(EstimateSignedArea(*c, &area, &error), k.covered) << k.what;
    ExpectSameAnswers(*c, k.what);
  }
  CCurve cubic;
  cubic.start = RPoint2(0, 0);
  cubic.AppendSegment(NewCubic(RPoint2(4, -1), RPoint2(5, 3), RPoint2(4, 4)));
  cubic.AppendSegment(new (std::nothrow) CCurveSeg(0, 0));
  double area = 0, error = 0;
  EXPECT_FALSE(EstimateSignedArea(cubic, &area, &error));
  ExpectSameAnswers(cubic, "cubic");
  CCurve empty;
  EXPECT_FALSE(EstimateSignedArea(empty, &area, &error));
  EXPECT_EQ(SignedAreaSign(empty), 0);
  EXPECT_FALSE(ThinnerThan(empty, 0.0f));
  EXPECT_TRUE(ThinnerThan(empty, 0.02f));
}

TEST(CurveArea, TheEstimateOfASquareIsItsTwiceArea) {
  const std::unique_ptr<CCurve> square(MakeSquare(10, 20, 3));
  double area = 0, error = 0;
  ASSERT_TRUE(EstimateSignedArea(*square, &area, &error));
  EXPECT_DOUBLE_EQ(area, 18.0);
  EXPECT_LT(error, 1e-3);
  EXPECT_EQ(SignedAreaSign(*square), 1);
  const std::unique_ptr<CCurve> turned(MakeSquare(10, 20, 3, true));
  EXPECT_EQ(SignedAreaSign(*turned), -1);
}

}  // namespace
