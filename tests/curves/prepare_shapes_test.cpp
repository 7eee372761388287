// Shapes prepared for the effects fill as they were drawn: overlapping shapes
// as their union, self-crossing outlines with every lobe, near copies once,
// holes nested without crossing as holes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "curves/outline_union.h"
#include "curves/prepare_shapes.h"
#include "curves/winding.h"
#include "offset_shapes.h"
#include "raster/test_shapes.h"
#include "support/alloc_fault.h"

namespace {

using Region = std::function<bool(const RPoint2&)>;

// What the rasteriser fills: points where the crossing count of all curves
// is odd. The parity of a winding number is that of its crossings.
bool FilledAt(const CCurveGroup* chain, const RPoint2& p) {
  int crossings = 0;
  for (const CCurveGroup* n = chain; n; n = NextInForest(n, chain)) {
    if (n->curve) crossings += WindingNumber(*n->curve, p);
  }
  return crossings % 2 != 0;
}

// A chain of one node per curve.
CCurveGroup* Chain(const std::vector<CCurve*>& curves) {
  CCurveGroup* head = nullptr;
  for (CCurve* c : curves) {
    CCurveGroup* n = MakeNode(c);
    if (head) {
      head->AppendSiblings(n);
    } else {
      head = n;
    }
  }
  return head;
}

CCurve* Circle(float cx, float cy, float r) { return MakeCircleCurve(cx, cy, r, 0xff0000ffu); }

CCurve* Translated(CCurve* c, float dx, float dy) {
  c->Transform(CMatrix(1, 0, 0, 1, dx, dy));
  return c;
}

bool InCircle(const RPoint2& p, float cx, float cy, float r) { return std::hypot(p.x - cx, p.y - cy) < r; }

struct Fixture {
  const char* name;
  std::function<CCurveGroup*()> shapes;
  Region region;  // the area the shapes should fill
  FPRect frame;   // where to compare
  float margin;   // points this close to the region's edge are not compared
  Region ignore = nullptr;  // where the expected fill is left open
};

// The windings of all curves round p added up.
int WindingAt(const CCurveGroup* chain, const RPoint2& p) {
  int w = 0;
  for (const CCurveGroup* n = chain; n; n = NextInForest(n, chain)) {
    if (n->curve) w += WindingNumber(*n->curve, p);
  }
  return w;
}

// Whether the point's fill is right: filled as the rasteriser fills, or, with
// `wound`, wound once inside the region and not at all outside (loops that
// keep the region on their left).
bool Agrees(const CCurveGroup* prepared, const RPoint2& p, bool in, bool wound) {
  return wound ? WindingAt(prepared, p) == (in ? 1 : 0) : FilledAt(prepared, p) == in;
}

// Grid points at which the prepared shapes and the expected region disagree.
// Points near the region's edge are skipped: rounding to hundredths and
// quadratic arcs move edges slightly.
std::vector<RPoint2> Disagreements(const CCurveGroup* prepared, const Fixture& f, bool wound = false) {
  std::vector<RPoint2> wrong;
  const float step = 0.25f;
  for (float y = f.frame.yMin + step / 2; y < f.frame.yMax; y += step) {
    for (float x = f.frame.xMin + step / 2; x < f.frame.xMax; x += step) {
      const RPoint2 p(x, y);
      if (f.ignore && f.ignore(p)) continue;
      const bool in = f.region(p);
      const float m = f.margin;
      if (f.region(RPoint2(x - m, y)) != in || f.region(RPoint2(x + m, y)) != in ||
          f.region(RPoint2(x, y - m)) != in || f.region(RPoint2(x, y + m)) != in) {
        continue;
      }
      if (!Agrees(prepared, p, in, wound)) wrong.push_back(p);
    }
  }
  return wrong;
}

std::string Describe(const std::vector<RPoint2>& points) {
  std::string s = std::to_string(points.size()) + " points, first";
  for (size_t i = 0; i < points.size() && i < 4; ++i) {
    s += " (" + std::to_string(points[i].x) + ", " + std::to_string(points[i].y) + ")";
  }
  return s;
}

CCurveGroup* Prepared(CCurveGroup* shapes) {
  int dropped = 0;
  bool ok = true;
  CCurveGroup* prepared = PrepareShapes(shapes, &dropped, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(dropped, 0);
  return prepared;
}

void ExpectFillsAsDrawn(const std::vector<Fixture>& fixtures) {
  for (const Fixture& f : fixtures) {
    CCurveGroup* prepared = Prepared(f.shapes());
    ASSERT_NE(prepared, nullptr) << f.name;
    EXPECT_TRUE(Disagreements(prepared, f).empty()) << f.name << ": " << Describe(Disagreements(prepared, f));
    delete prepared;
  }
}

TEST(PrepareShapes, OverlappingShapesFillAsTheirUnion) {
  const auto squares = [](const RPoint2& p) {
    return (p.x > 0 && p.x < 10 && p.y > 0 && p.y < 10) || (p.x > 5 && p.x < 15 && p.y > 5 && p.y < 15);
  };
  const auto circles = [](const RPoint2& p) {
    return InCircle(p, 0, 0, 5) || InCircle(p, 6, 0, 5) || InCircle(p, 3, 5, 5);
  };
  // A ring crossed by a bar: the bar fills the hole where it runs through it,
  // the rest of the hole stays empty.
  const auto ringAndBar = [](const RPoint2& p) {
    return (InCircle(p, 0, 0, 10) && !InCircle(p, 0, 0, 6)) || (std::fabs(p.x) < 12 && std::fabs(p.y) < 1);
  };
  // Two rings linked like a chain: their union keeps both holes where no
  // ring covers them.
  const auto rings = [](const RPoint2& p) {
    return (InCircle(p, 0, 0, 8) && !InCircle(p, 0, 0, 5)) || (InCircle(p, 10, 0, 8) && !InCircle(p, 10, 0, 5));
  };
  ExpectFillsAsDrawn({
      {"two squares", [] { return Chain({MakeSquare(0, 0, 10), MakeSquare(5, 5, 10)}); }, squares,
       FPRect(-1, -1, 16, 16), 0.05f},
      {"two squares drawn opposite ways", [] { return Chain({MakeSquare(0, 0, 10), MakeSquare(5, 5, 10, true)}); },
       squares, FPRect(-1, -1, 16, 16), 0.05f},
      {"three circles", [] { return Chain({Circle(0, 0, 5), Circle(6, 0, 5), Circle(3, 5, 5)}); }, circles,
       FPRect(-6, -6, 12, 11), 0.15f},
      {"ring crossed by a bar",
       [] {
         CCurve* hole = Circle(0, 0, 6);
         hole->Reverse();
         return Chain({Circle(0, 0, 10), hole, MakePolygon({{-12, -1}, {12, -1}, {12, 1}, {-12, 1}})});
       },
       ringAndBar, FPRect(-13, -11, 13, 11), 0.15f},
      {"linked rings", [] { return Chain({Circle(0, 0, 8), Circle(0, 0, 5), Circle(10, 0, 8), Circle(10, 0, 5)}); },
       rings, FPRect(-9, -9, 19, 9), 0.15f},
  });
}

// A regular polygon of many corners round (0, 0), counter-clockwise.
CCurve* ManyCorners(int corners, float r) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = RPoint2(r, 0);
  for (int i = 1; i <= corners; ++i) {
    const float a = 2 * 3.14159265f * float(i % corners) / float(corners);
    c->LineTo(r * std::cos(a), r * std::sin(a));
  }
  return c;
}

bool InManyCorners(const RPoint2& p, int corners, float r) {
  // Inside every edge's half-plane: the polygon is convex.
  for (int i = 0; i < corners; ++i) {
    const float a0 = 2 * 3.14159265f * float(i) / float(corners), a1 = 2 * 3.14159265f * float(i + 1) / float(corners);
    const RPoint2 u(r * std::cos(a0), r * std::sin(a0)), v(r * std::cos(a1), r * std::sin(a1));
    if ((v - u).Cross(p - u) <= 0) return false;
  }
  return true;
}

// Long outlines crossed by many small ones: a ring of two 48-cornered
// polygons, 12 squares astride its outer edge and 8 spokes across it from
// inside the hole to beyond the outer edge (so that none lies inside another
// curve), each winding test meeting only some of the long outlines' segments.
CCurveGroup* SpokedRing() {
  CCurve* hole = ManyCorners(48, 6);
  hole->Reverse();
  std::vector<CCurve*> curves = {ManyCorners(48, 10), hole};
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * 3.14159265f * (float(i) + 0.3f) / 12;
    curves.push_back(MakeSquare(10 * std::cos(a) - 1.5f, 10 * std::sin(a) - 1.5f, 3));
  }
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * 3.14159265f * (float(i) + 0.7f) / 8;
    const RPoint2 u(std::cos(a), std::sin(a)), n(-0.4f * u.y, 0.4f * u.x);
    curves.push_back(MakePolygon({u * 4 - n, u * 11 - n, u * 11 + n, u * 4 + n}));
  }
  return Chain(curves);
}

bool InSpokedRing(const RPoint2& p) {
  if (InManyCorners(p, 48, 10) && !InManyCorners(p, 48, 6)) return true;
  for (int i = 0; i < 12; ++i) {
    const float a = 2 * 3.14159265f * (float(i) + 0.3f) / 12;
    if (std::fabs(p.x - 10 * std::cos(a)) < 1.5f && std::fabs(p.y - 10 * std::sin(a)) < 1.5f) return true;
  }
  for (int i = 0; i < 8; ++i) {
    const float a = 2 * 3.14159265f * (float(i) + 0.7f) / 8;
    const float along = p.x * std::cos(a) + p.y * std::sin(a), across = -p.x * std::sin(a) + p.y * std::cos(a);
    if (along > 4 && along < 11 && std::fabs(across) < 0.4f) return true;
  }
  return false;
}

TEST(PrepareShapes, LongOutlinesCrossedByManyShapesFillAsTheirUnion) {
  ExpectFillsAsDrawn({{"spoked ring", SpokedRing, InSpokedRing, FPRect(-12, -12, 12, 12), 0.05f}});
}

TEST(PrepareShapes, HolesThatCrossNothingStayHoles) {
  // A square with a square hole and an island in the hole, all drawn the
  // same way round, and a second square beside them that touches nothing.
  const auto nested = [](const RPoint2& p) {
    const auto in = [&](float x0, float size) { return p.x > x0 && p.x < x0 + size && p.y > x0 && p.y < x0 + size; };
    return (in(0, 12) && !in(2, 8)) || in(4, 4) || (p.x > 14 && p.x < 18 && p.y > 0 && p.y < 4);
  };
  ExpectFillsAsDrawn({
      {"nested squares",
       [] { return Chain({MakeSquare(0, 0, 12), MakeSquare(2, 2, 8), MakeSquare(4, 4, 4), MakeSquare(14, 0, 4)}); },
       nested, FPRect(-1, -1, 19, 13), 0.05f},
  });
}

TEST(PrepareShapes, SelfCrossingOutlinesKeepTheirBodyAndEveryLobe) {
  const auto square24 = [](const RPoint2& p) { return p.x > 0 && p.x < 24 && p.y > 0 && p.y < 24; };
  const auto bowTie = [](const RPoint2& p) { return p.x > 0 && p.x < 10 && std::fabs(p.y - 5) < std::fabs(p.x - 5); };
  ExpectFillsAsDrawn({
      // Outlines whose closing join has a tiny crossing, as exported art
      // often has ("... h-.016 l.009-.012 z" at 24 units across): the loop
      // split off at the start point holds about a ten-thousandth of a
      // square unit once rounded to hundredths.
      {"closing join crosses the first side",
       [] {
         return Chain({MakePolygon(
             {{0, 0}, {0, 24}, {24, 24}, {24, 0}, {0.009f, 0.012f}, {-0.007f, 0.012f}, {0.002f, 0}})});
       },
       square24, FPRect(-1, -1, 25, 25), 0.05f},
      {"drawn the other way round",
       [] {
         return Chain({MakePolygon(
             {{0, 0}, {24, 0}, {24, 24}, {0, 24}, {0.012f, 0.009f}, {0.012f, -0.007f}, {0, 0.002f}})});
       },
       square24, FPRect(-1, -1, 25, 25), 0.05f},
      {"start point on the crossing loop",
       [] {
         return Chain({MakePolygon({{0.002f, 0}, {0, 24}, {24, 24}, {24, 0}, {0.009f, 0.012f}, {-0.007f, 0.012f}})});
       },
       square24, FPRect(-1, -1, 25, 25), 0.05f},
      {"figure-eight", [] { return Chain({MakePolygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}); }, bowTie,
       FPRect(-1, -1, 11, 11), 0.05f},
      // A path that runs round a square and then round a smaller one inside
      // it the same way, in and out through two lines that cross: the inner
      // square is wound twice and fills. The corner where the lines cross
      // is left open.
      {"drawn twice round",
       [] {
         return Chain({MakePolygon({{0, 0}, {24, 0}, {24, 24}, {0, 24}, {0, 1}, {6, 6}, {18, 6}, {18, 18}, {6, 18}, {6, 7}})});
       },
       square24, FPRect(-1, -1, 25, 25), 0.05f, [](const RPoint2& p) { return p.x < 7 && p.y < 8; }},
  });
}

TEST(PrepareShapes, FigureEightBecomesTwoLobes) {
  CCurveGroup* prepared = Prepared(Chain({MakePolygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}));
  ASSERT_NE(prepared, nullptr);
  int curves = 0;
  for (CCurveGroup* n = prepared; n; n = n->next) {
    ++curves;
    EXPECT_NEAR(std::fabs(n->curve->SignedArea()) / 2, 25.0, 0.1);
  }
  EXPECT_EQ(curves, 2);
  delete prepared;
}

TEST(PrepareShapes, NearCopiesFillOnce) {
  // A letter O stacked on a copy of itself shifted by a few hundredths: the
  // crossing parity of the two copies would leave only hairlines.
  const auto ring = [](const RPoint2& p) { return InCircle(p, 0, 0, 10) && !InCircle(p, 0, 0, 6); };
  std::vector<Fixture> fixtures;
  for (float d : {0.003f, 0.01f, 0.03f}) {
    for (RPoint2 dir : {RPoint2(1, 0), RPoint2(0.6f, 0.8f)}) {
      fixtures.push_back({"copy shifted", [d, dir] {
                            return Chain({Circle(0, 0, 10), Circle(0, 0, 6), Translated(Circle(0, 0, 10), d * dir.x, d * dir.y),
                                          Translated(Circle(0, 0, 6), d * dir.x, d * dir.y)});
                          },
                          ring, FPRect(-11, -11, 11, 11), 0.15f});
    }
  }
  ExpectFillsAsDrawn(fixtures);
}

TEST(PrepareShapes, ShapesTooSmallForTheGridAreKeptAsDrawn) {
  // Rounding to hundredths collapses these; the curve as drawn still
  // encloses area and must not be refused as not closed.
  const struct {
    const char* name;
    CCurve* (*make)();
  } cases[] = {
      {"tiny square", [] { return MakeSquare(3, 3, 0.004f); }},
      {"flat sliver", [] { return MakePolygon({{0, 0}, {20, 0.003f}, {40, 0}, {20, 0.001f}}); }},
  };
  for (const auto& c : cases) {
    CCurve* drawn = c.make();
    const float area = drawn->SignedArea();
    CCurveGroup* prepared = Prepared(Chain({drawn}));
    ASSERT_NE(prepared, nullptr) << c.name;
    EXPECT_EQ(prepared->next, nullptr) << c.name;
    EXPECT_FLOAT_EQ(prepared->curve->SignedArea(), area) << c.name;
    delete prepared;
  }
}

// By the non-zero and even-odd rules the region is the one SVG fills, and
// every loop keeps it on its left: wound once inside, not at all outside.
// A 10 x 10 grid of squares of side 1.5 two units apart, and three bars
// across the whole grid, the middle one clockwise.
struct Box {
  float x0, y0, x1, y1;
  int winding;
};
std::vector<Box> SquaresUnderBarsBoxes() {
  std::vector<Box> boxes;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 10; ++col) boxes.push_back(Box{2.0f * col, 2.0f * row, 2.0f * col + 1.5f, 2.0f * row + 1.5f, 1});
  }
  boxes.push_back(Box{3.2f, -0.5f, 3.7f, 19.5f, 1});
  boxes.push_back(Box{9.2f, -0.5f, 10.3f, 19.5f, -1});
  boxes.push_back(Box{14.6f, -0.5f, 15.1f, 19.5f, 1});
  return boxes;
}
std::vector<CCurve*> SquaresUnderBars() {
  std::vector<CCurve*> curves;
  for (const Box& b : SquaresUnderBarsBoxes()) {
    curves.push_back(b.winding > 0 ? MakePolygon({{b.x0, b.y0}, {b.x1, b.y0}, {b.x1, b.y1}, {b.x0, b.y1}})
                                   : MakePolygon({{b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}}));
  }
  return curves;
}
int SquaresUnderBarsWinding(const RPoint2& p) {
  int w = 0;
  for (const Box& b : SquaresUnderBarsBoxes()) {
    if (p.x > b.x0 && p.x < b.x1 && p.y > b.y0 && p.y < b.y1) w += b.winding;
  }
  return w;
}

TEST(UniteOutlines, FillRulesGiveTheirRegionWithLoopsThatKeepItOnTheirLeft) {
  const auto in = [](const RPoint2& p, float x0, float y0, float x1, float y1) {
    return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1;
  };
  const auto square = [in](const RPoint2& p) { return in(p, 0, 0, 12, 12); };
  const auto ring = [in](const RPoint2& p) { return in(p, 0, 0, 12, 12) && !in(p, 3, 3, 9, 9); };
  const auto nestedSameWay = [] { return Chain({MakeSquare(0, 0, 12), MakeSquare(3, 3, 6)}); };
  const auto nestedOtherWay = [] { return Chain({MakeSquare(0, 0, 12), MakeSquare(3, 3, 6, true)}); };
  // Round a square, then the same way round one inside it, in and out
  // through two lines that cross near the corner, which is not compared.
  const auto twice = [] {
    return Chain({MakePolygon({{0, 0}, {12, 0}, {12, 12}, {0, 12}, {0, 1}, {3, 3}, {9, 3}, {9, 9}, {3, 9}, {3, 4}})});
  };
  const auto corner = [](const RPoint2& p) { return p.x < 4 && p.y < 5; };
  const auto rect = [in](const RPoint2& p) { return in(p, 0, 0, 20, 10); };
  const struct {
    FillRule rule;
    Fixture f;
  } cases[] = {
      {FillRule::kNonZero, {"nested the same way", nestedSameWay, square, FPRect(-1, -1, 13, 13), 0.05f}},
      {FillRule::kEvenOdd, {"nested the same way", nestedSameWay, ring, FPRect(-1, -1, 13, 13), 0.05f}},
      {FillRule::kNonZero, {"nested the other way", nestedOtherWay, ring, FPRect(-1, -1, 13, 13), 0.05f}},
      {FillRule::kEvenOdd, {"nested the other way", nestedOtherWay, ring, FPRect(-1, -1, 13, 13), 0.05f}},
      {FillRule::kNonZero, {"wound twice", twice, square, FPRect(-1, -1, 13, 13), 0.05f, corner}},
      {FillRule::kEvenOdd, {"wound twice", twice, ring, FPRect(-1, -1, 13, 13), 0.05f, corner}},
      // Clockwise shapes come out counter-clockwise.
      {FillRule::kNonZero,
       {"clockwise square", [] { return Chain({MakeSquare(0, 0, 12, true)}); }, square, FPRect(-1, -1, 13, 13), 0.05f}},
      // Two squares that share a side, and a square over a rectangle that
      // shares three of its sides: the shared stretches bound nothing or
      // bound once.
      {FillRule::kNonZero,
       {"squares side by side", [] { return Chain({MakeSquare(0, 0, 10), MakeSquare(10, 0, 10)}); }, rect,
        FPRect(-1, -1, 21, 11), 0.05f}},
      {FillRule::kNonZero,
       {"rectangle along a square's sides",
        [] { return Chain({MakeSquare(0, 0, 12), MakePolygon({{0, 0}, {12, 0}, {12, 5}, {0, 5}}), MakeSquare(20, 0, 3)}); },
        [in](const RPoint2& p) { return in(p, 0, 0, 12, 12) || in(p, 20, 0, 23, 3); }, FPRect(-1, -1, 24, 13), 0.05f}},
      // A ring, and over its lower half a second ring laid along the first's
      // outlines, both drawn clockwise from their top-left corners.
      {FillRule::kNonZero,
       {"ring over half a ring",
        [] {
          return Chain({MakePolygon({{0, 12}, {12, 12}, {12, 0}, {0, 0}}), MakePolygon({{3, 9}, {3, 3}, {9, 3}, {9, 9}}),
                        MakePolygon({{0, 6}, {12, 6}, {12, 0}, {0, 0}}), MakePolygon({{3, 5}, {3, 3}, {9, 3}, {9, 5}})});
        },
        [in, ring](const RPoint2& p) { return ring(p) || (in(p, 0, 0, 12, 6) && !in(p, 3, 3, 9, 5)); },
        FPRect(-1, -1, 13, 13), 0.05f}},
      // Rows of small squares at many heights, tall bars across them (one
      // drawn clockwise): each winding test sees only some of the curves.
      {FillRule::kNonZero, {"rows of squares under bars", [] { return Chain(SquaresUnderBars()); },
                            [](const RPoint2& p) { return SquaresUnderBarsWinding(p) != 0; }, FPRect(-1, -1, 21, 21),
                            0.05f}},
      {FillRule::kEvenOdd, {"rows of squares under bars", [] { return Chain(SquaresUnderBars()); },
                            [](const RPoint2& p) { return SquaresUnderBarsWinding(p) % 2 != 0; },
                            FPRect(-1, -1, 21, 21), 0.05f}},
  };
  for (const auto& c : cases) {
    bool ok = true;
    CCurveGroup* united = UniteOutlines(c.f.shapes(), c.rule, &ok);
    ASSERT_TRUE(ok) << c.f.name;
    ASSERT_NE(united, nullptr) << c.f.name;
    const std::vector<RPoint2> wrong = Disagreements(united, c.f, true);
    EXPECT_TRUE(wrong.empty()) << c.f.name << (c.rule == FillRule::kEvenOdd ? " (even-odd): " : " (non-zero): ")
                               << Describe(wrong);
    delete united;
  }
}

// Every allocation of the union failing in turn, on a few overlapping
// shapes and on long outlines crossed by many shapes (which the union looks
// at through bands of height).
TEST(PrepareShapes, UnionSurvivesEveryAllocationFailure) {
  const struct {
    const char* name;
    std::function<CCurveGroup*()> source;
    int fewestPoints;
  } cases[] = {
      {"overlapping shapes",
       [] {
         return Chain({Circle(0, 0, 5), Circle(6, 0, 5), Circle(3, 5, 5),
                       MakePolygon({{20, 0}, {30, 10}, {30, 0}, {20, 10}})});
       },
       10},
      {"long outlines", [] { return SpokedRing(); }, 100},
  };
  for (const auto& c : cases) {
    CCurveGroup* source = c.source();
    const int points = WalkAllocationFailures([&] {
      CCurveGroup* copy = source->Copy();
      if (!copy) return false;
      int dropped = 0;
      bool ok = true;
      CCurveGroup* prepared = PrepareShapes(copy, &dropped, &ok);
      const bool made = ok && prepared != nullptr;
      EXPECT_EQ(made, prepared != nullptr) << c.name;
      delete prepared;
      return made;
    });
    EXPECT_GT(points, c.fewestPoints) << c.name;
    delete source;
  }
}

}  // namespace
