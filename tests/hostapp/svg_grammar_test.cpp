/*
 * Table-driven tests of the SVG value parsers: numbers, lengths, transform lists, colours and
 * paints, and path data turned into subpaths of cubic anchors. Each case gives text, whether it
 * must parse, and the value expected; arcs are checked against their ellipse and path data against
 * an anchor budget. Parse and At are helpers shared by the path data tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hostapp/svg_color.h"
#include "hostapp/svg_number.h"
#include "hostapp/svg_path_data.h"
#include "hostapp/svg_transform.h"

// Cases show a tiny exponent underflowing to 0 is accepted, while overflow, nan, inf, a trailing
// exponent sign, an empty string and 2e9 are refused.
TEST(SvgGrammar, Numbers) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"1", true, 1},      {" -1.5 ", true, -1.5}, {".5", true, 0.5},   {"+2", true, 2},
               {"1e3", true, 1000}, {"2.5E-1", true, 0.25}, {"1e", false, 0},    {"1.5.5", false, 0},
               {"abc", false, 0},   {"1e999", false, 0},    {"nan", false, 0},   {"inf", false, 0},
               {"", false, 0},      {"-", false, 0},        {"1e-400", true, 0}, {"2e9", false, 0}};
  for (const Case& c : cases) {
    // -7 is a sentinel; the value is checked only when parsing must succeed.
    double v = -7;
    EXPECT_EQ(ParseSvgNumber(c.text, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

TEST(SvgGrammar, Lengths) {
  // The cases fix the context so 2em is 20 (em 10), 2ex is 10 (ex half an em) and 50% is 100 (of
  // 200).
  LengthContext context{10, 200};
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"10", true, 10},   {"10px", true, 10}, {"1in", true, 96},   {"72pt", true, 96},
               {"2.54cm", true, 96}, {"1pc", true, 16}, {"25.4mm", true, 96}, {"50%", true, 100},
               {"2em", true, 20},  {"2ex", true, 10},  {"10 px", false, 0}, {"10xx", false, 0},
               {"px", false, 0},   {"1e2em", true, 1000}};
  for (const Case& c : cases) {
    double v = -7;
    EXPECT_EQ(ParseSvgLength(c.text, context, &v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(v, c.value, 1e-9) << c.text;
    }
  }
}

// Each case maps a point through the parsed list and checks where it lands.
TEST(SvgGrammar, TransformLists) {
  struct Case {
    const char* text;
    double x, y;        // a point
    double ex, ey;      // where the list takes it
  } cases[] = {
      {"translate(10)", 1, 1, 11, 1},
      {"translate(10,20) scale(2)", 1, 1, 12, 22},  // scale first, then translate
      {"scale(2 3)", 1, 1, 2, 3},
      {"rotate(90)", 1, 0, 0, 1},
      {"rotate(90 5 5)", 5, 5, 5, 5},
      {"rotate(90, 5, 5)", 6, 5, 5, 6},
      {"skewX(45)", 0, 1, 1, 1},
      {"skewY(45)", 1, 0, 1, 1},
      {"matrix(1 2 3 4 5 6)", 1, 1, 9, 12},
      {"  translate(1,1)  ,  translate(2,2)  ", 0, 0, 3, 3},
      {"", 4, 5, 4, 5},
  };
  for (const Case& c : cases) {
    Affine m;
    ASSERT_TRUE(ParseSvgTransform(c.text, &m)) << c.text;
    double x, y;
    Apply(m, c.x, c.y, &x, &y);
    EXPECT_NEAR(x, c.ex, 1e-9) << c.text;
    EXPECT_NEAR(y, c.ey, 1e-9) << c.text;
  }
  // Bad arity, unknown names, missing parentheses and a product overflowing to 1e600 are refused.
  for (const char* bad : {"scale()", "foo(1)", "translate(1 2 3)", "rotate(1 2)", "matrix(1 2 3 4 5)",
                          "translate(1", "translate 1", "scale(1e300) scale(1e300)"}) {
    // Starting at scale 2 shows a refused list writes nothing.
    Affine m{2, 0, 0, 2, 0, 0};
    EXPECT_FALSE(ParseSvgTransform(bad, &m)) << bad;
    EXPECT_EQ(m.a, 2) << "a refused list leaves the transform alone: " << bad;
  }
}

// rgb(300,-5,0) clamps to 255, 0, 0; 50% becomes 128; alpha is not in the check; names ignore case
// and surrounding spaces; two hex digits, bad digits and two rgb values are refused.
TEST(SvgGrammar, Colours) {
  struct Case {
    const char* text;
    bool ok;
    int r, g, b;
  } cases[] = {{"#f00", true, 255, 0, 0},          {"#FF8000", true, 255, 128, 0},
               {"rgb(255, 128, 0)", true, 255, 128, 0}, {"rgb(100%,50%,0%)", true, 255, 128, 0},
               {"rgba(1,2,3,0.5)", true, 1, 2, 3},  {"rgb(300,-5,0)", true, 255, 0, 0},
               {"red", true, 255, 0, 0},            {"RebeccaPurple", true, 0x66, 0x33, 0x99},
               {" navy ", true, 0, 0, 128},         {"#ff", false, 0, 0, 0},
               {"#gg0000", false, 0, 0, 0},         {"rgb(1,2)", false, 0, 0, 0},
               {"notacolor", false, 0, 0, 0},       {"", false, 0, 0, 0}};
  for (const Case& c : cases) {
    SvgPaint p;
    EXPECT_EQ(ParseSvgColor(c.text, &p), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(p.kind, SvgPaint::kColor);
    EXPECT_EQ(int(p.r), c.r) << c.text;
    EXPECT_EQ(int(p.g), c.g) << c.text;
    EXPECT_EQ(int(p.b), c.b) << c.text;
  }
  SvgPaint p;
  ASSERT_TRUE(ParseSvgPaint("none", &p));
  EXPECT_EQ(p.kind, SvgPaint::kNone);
  ASSERT_TRUE(ParseSvgPaint("currentColor", &p));
  EXPECT_EQ(p.kind, SvgPaint::kCurrentColor);
  // A paint server reference keeps its fallback colour, green 255 here; an unclosed url is
  // refused.
  ASSERT_TRUE(ParseSvgPaint("url(#g) #00ff00", &p));
  EXPECT_EQ(p.kind, SvgPaint::kServer);
  EXPECT_EQ(p.g, 255);
  EXPECT_FALSE(ParseSvgPaint("url(#g", &p));
}

namespace {

// Subpaths are returned even when parsing stops early; limit is the anchor budget, 1000 unless a
// test says otherwise.
std::vector<SvgSubpath> Parse(const char* d, PathDataResult* result = nullptr, std::size_t limit = 1000) {
  std::vector<SvgSubpath> out;
  PathDataResult r = ParsePathData(d, limit, &out);
  if (result) *result = r;
  return out;
}

// The cubic from anchor a to anchor b at t.
SvgPoint At(const SvgAnchor& a, const SvgAnchor& b, double t) {
  double s = 1 - t;
  return {s * s * s * a.p.x + 3 * s * s * t * a.out.x + 3 * s * t * t * b.in.x + t * t * t * b.p.x,
          s * s * s * a.p.y + 3 * s * s * t * a.out.y + 3 * s * t * t * b.in.y + t * t * t * b.p.y};
}

}  // namespace

// Expected counts are anchors per subpath; complete is false when parsing stopped at an error.
TEST(SvgGrammar, PathDataCommands) {
  struct Case {
    const char* d;
    std::vector<int> anchors;  // per subpath
    std::vector<bool> closed;
    bool complete;
    double endX, endY;  // the last subpath's last anchor
  } cases[] = {
      {"M0 0 L10 0 L10 10 Z", {3}, {true}, true, 10, 10},
      {"M0 0 10 0 10 10z", {3}, {true}, true, 10, 10},  // implicit linetos
      {"m1 1 h10 v10 h-10 z m20 0 l5 5", {4, 2}, {true, false}, true, 26, 6},
      {"M0 0 L10 0 L0 0 Z", {2}, {true}, true, 10, 0},  // a last anchor on the first is folded in
      {"M0,0L10,0", {2}, {false}, true, 10, 0},
      {"M0 0 H 5 V 5 H 0", {4}, {false}, true, 0, 5},
      {"M0 0 Z L 5 5", {1, 2}, {true, false}, true, 5, 5},  // after Z a new subpath starts at the start
      {"M0 0 M 5 5 L 6 6", {2}, {false}, true, 6, 6},       // a lone moveto draws nothing
      {"M0 0 L5 5 L 10 #", {2}, {false}, false, 5, 5},      // kept up to the error
      {"M 0 0 1", {}, {}, false, 0, 0},
      {"L 10 10", {}, {}, false, 0, 0},
      {"M1e400 0 L 1 1", {}, {}, false, 0, 0},
      {"M0 0 a5,5 0 1010,0", {3}, {false}, true, 10, 0},    // compact arc flags
      {"M0 0 A 0 5 0 0 1 10 0", {2}, {false}, true, 10, 0}, // zero radius: a line
      {"M0 0 A 5 5 0 0 1 0 0", {1}, {false}, true, 0, 0},   // no arc to itself (dropped: lone anchor)
  };
  for (const Case& c : cases) {
    PathDataResult r;
    std::vector<SvgSubpath> s = Parse(c.d, &r);
    EXPECT_EQ(r.complete, c.complete) << c.d;
    std::vector<int> anchors;
    std::vector<bool> closed;
    for (const SvgSubpath& p : s) {
      anchors.push_back(int(p.anchors.size()));
      closed.push_back(p.closed);
    }
    // A case expecting one anchor expects no subpath at all, since a lone anchor is dropped.
    if (c.anchors == std::vector<int>{1}) {
      EXPECT_TRUE(s.empty()) << c.d;
      continue;
    }
    EXPECT_EQ(anchors, c.anchors) << c.d;
    EXPECT_EQ(closed, c.closed) << c.d;
    // With no subpaths there is no last anchor to check.
    if (s.empty()) continue;
    EXPECT_DOUBLE_EQ(s.back().anchors.back().p.x, c.endX) << c.d;
    EXPECT_DOUBLE_EQ(s.back().anchors.back().p.y, c.endY) << c.d;
  }
}

TEST(SvgGrammar, SmoothCurvesReflectThePreviousControl) {
  // S reflects the previous second control (2,2) about the current point (3,3), giving the first
  // control (4,4).
  std::vector<SvgSubpath> s = Parse("M0 0 C 1 1 2 2 3 3 S 5 5 6 6");
  ASSERT_EQ(s.size(), 1u);
  ASSERT_EQ(s[0].anchors.size(), 3u);
  EXPECT_DOUBLE_EQ(s[0].anchors[1].out.x, 4);  // (2,2) reflected about (3,3)
  EXPECT_DOUBLE_EQ(s[0].anchors[1].out.y, 4);

  s = Parse("M0 0 Q 1 1 2 0 T 4 0");
  ASSERT_EQ(s[0].anchors.size(), 3u);
  // The reflected quadratic control is (3, -1); its cubic's first control
  // lies two thirds of the way there from (2, 0).
  EXPECT_NEAR(s[0].anchors[1].out.x, 2 + 2.0 / 3, 1e-12);
  EXPECT_NEAR(s[0].anchors[1].out.y, -2.0 / 3, 1e-12);

  // With no previous curve, S takes its first control at the current point (1,1).
  s = Parse("M0 0 L 1 1 S 5 5 6 6");  // S after a line: first control at the current point
  EXPECT_DOUBLE_EQ(s[0].anchors[1].out.x, 1);
}

// Every piece is sampled at five points; each must satisfy the ellipse equation within 3e-4, the
// error allowed to a cubic approximating an arc.
TEST(SvgGrammar, ArcsStayOnTheirEllipse) {
  struct Case {
    const char* d;
    double cx, cy, rx, ry;
    int anchors;
  } cases[] = {
      {"M0 0 A 5 5 0 0 1 10 0", 5, 0, 5, 5, 3},   // half circle: two quarter pieces
      {"M0 0 A 5 5 0 1 1 5 5", 5, 0, 5, 5, 4},    // three quarters
      {"M0 0 A 1 1 0 0 0 10 0", 5, 0, 5, 5, 3},   // radii too small: grown to span the chord
      {"M0 0 A 10 5 0 0 1 20 0", 10, 0, 10, 5, 3},
  };
  for (const Case& c : cases) {
    std::vector<SvgSubpath> s = Parse(c.d);
    ASSERT_EQ(s.size(), 1u) << c.d;
    const auto& a = s[0].anchors;
    EXPECT_EQ(int(a.size()), c.anchors) << c.d;
    for (std::size_t i = 1; i < a.size(); ++i)
      for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        SvgPoint p = At(a[i - 1], a[i], t);
        double e = std::hypot((p.x - c.cx) / c.rx, (p.y - c.cy) / c.ry);
        EXPECT_NEAR(e, 1.0, 3e-4) << c.d << " piece " << i << " t " << t;
      }
  }
  // The sweep flag picks the side: positive-angle sweep goes through y > 0 here.
  std::vector<SvgSubpath> s = Parse("M0 0 A 5 5 0 0 1 10 0");
  EXPECT_LT(s[0].anchors[1].p.y, 0);
  s = Parse("M0 0 A 5 5 0 0 0 10 0");
  EXPECT_GT(s[0].anchors[1].p.y, 0);
}

// The path holds 101 anchors: a budget of 20 flags it too large and incomplete, while 1000 takes
// it all.
TEST(SvgGrammar, AnchorBudget) {
  std::string d = "M0 0";
  for (int i = 0; i < 100; ++i) d += " L" + std::to_string(i) + " 1";
  PathDataResult r;
  std::vector<SvgSubpath> s = Parse(d.c_str(), &r, 20);
  EXPECT_TRUE(r.tooLarge);
  EXPECT_FALSE(r.complete);
  r = PathDataResult();
  Parse(d.c_str(), &r, 1000);
  EXPECT_FALSE(r.tooLarge);
}
