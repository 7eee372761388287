// Crossings that the subdivision solvers must find wherever they fall: close
// to an end of a segment or to a subdivision boundary, at a shallow angle,
// between a long segment and a very short one. Every result is checked
// against an independent evaluation of the two segments and against the
// crossings of two fine polylines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "curves/intersect.h"
#include "shapes.h"

namespace {

enum Kind { kLine = 1, kQuad = 2, kCubic = 3 };  // the number of legs

// A segment by its control points (start first, end last).
struct Shape {
  Kind kind;
  RPoint2 p[4];
};

struct DPoint {
  double x, y;
};

// The Bézier point at t in double precision, from the control points alone.
DPoint PointAt(const Shape& s, double t) {
  double x[4], y[4];
  for (int i = 0; i <= s.kind; ++i) x[i] = s.p[i].x, y[i] = s.p[i].y;
  for (int level = s.kind; level > 0; --level) {
    for (int i = 0; i < level; ++i) {
      x[i] += (x[i + 1] - x[i]) * t;
      y[i] += (y[i + 1] - y[i]) * t;
    }
  }
  return {x[0], y[0]};
}

// A segment with B(tb) = x, B'(tb) = d, and, for the curved kinds, the
// higher terms `bend`·(t - tb)^2 and `twist`·(t - tb)^3 it has room for.
// The polynomial in u = t - tb is expanded in t and turned into control
// points: P(t) = c0 + c1 t + c2 t^2 + c3 t^3 has the controls c0, c0 + c1/n,
// ... (n the degree), the forward differences of the Bernstein form.
Shape Through(Kind kind, DPoint x, double tb, DPoint d, DPoint bend, DPoint twist) {
  const DPoint u[4] = {x, d, kind >= kQuad ? bend : DPoint{0, 0}, kind == kCubic ? twist : DPoint{0, 0}};
  DPoint c[4] = {};
  const double binomial[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j <= k; ++j) {  // u^k = sum over j of C(k, j) t^j (-tb)^(k-j)
      const double w = binomial[k][j] * std::pow(-tb, k - j);
      c[j].x += u[k].x * w;
      c[j].y += u[k].y * w;
    }
  }
  Shape s{kind, {}};
  const int n = kind;
  // Controls from the power basis: b0 = c0, b1 = c0 + c1/n,
  // b2 = c0 + 2c1/n + c2/C(n,2), b3 = c0 + c1 + c2 + c3.
  for (int i = 0; i <= n; ++i) {
    double bx = 0, by = 0;
    for (int j = 0; j <= i; ++j) {
      const double w = binomial[i][j] / binomial[n][j];
      bx += c[j].x * w;
      by += c[j].y * w;
    }
    s.p[i] = RPoint2(static_cast<float>(bx), static_cast<float>(by));
  }
  return s;
}

// A segment that crosses `a` at its parameter ta, at its own parameter tb,
// turned by `degrees` from a's direction there, `length` long (its speed),
// bending by `bend` across its direction (and twisting as much for cubics).
Shape Crossing(const Shape& a, double ta, Kind kind, double tb, double degrees, double length, double bend) {
  const DPoint x = PointAt(a, ta);
  const double h = 1e-6;
  const DPoint p0 = PointAt(a, std::max(0.0, ta - h)), p1 = PointAt(a, std::min(1.0, ta + h));
  const double angle = std::atan2(p1.y - p0.y, p1.x - p0.x) + degrees * std::numbers::pi / 180;
  const DPoint d{std::cos(angle) * length, std::sin(angle) * length};
  const DPoint across{-std::sin(angle) * bend, std::cos(angle) * bend};
  const DPoint twist{std::cos(angle) * bend * 0.5, std::sin(angle) * bend * 0.5};
  return Through(kind, x, tb, d, across, twist);
}

CCurveSeg* NewSegment(const Shape& s) {
  if (s.kind == kLine) return new (std::nothrow) CCurveSeg(s.p[1].x, s.p[1].y);
  if (s.kind == kQuad) return NewQuad(s.p[1], s.p[2]);
  return NewCubic(s.p[1], s.p[2], s.p[3]);
}

double Distance(const DPoint& p, const DPoint& q) { return std::hypot(p.x - q.x, p.y - q.y); }

struct Param {
  double a, b;
};

// Crossings of the two segments drawn as polylines of 1024 chords each.
std::vector<Param> PolylineCrossings(const Shape& a, const Shape& b) {
  constexpr int kChords = 1024;
  std::vector<DPoint> pa, pb;
  for (int i = 0; i <= kChords; ++i) pa.push_back(PointAt(a, double(i) / kChords));
  for (int i = 0; i <= kChords; ++i) pb.push_back(PointAt(b, double(i) / kChords));
  std::vector<Param> out;
  for (int i = 0; i < kChords; ++i) {
    const DPoint p = pa[i], r{pa[i + 1].x - p.x, pa[i + 1].y - p.y};
    for (int j = 0; j < kChords; ++j) {
      const DPoint q = pb[j], s{pb[j + 1].x - q.x, pb[j + 1].y - q.y};
      if (std::max(p.x, p.x + r.x) < std::min(q.x, q.x + s.x) || std::max(q.x, q.x + s.x) < std::min(p.x, p.x + r.x) ||
          std::max(p.y, p.y + r.y) < std::min(q.y, q.y + s.y) || std::max(q.y, q.y + s.y) < std::min(p.y, p.y + r.y)) {
        continue;
      }
      // p + u r = q + v s, by Cramer's rule; [0, 1) so a vertex counts once.
      const double den = r.x * s.y - r.y * s.x;
      if (den == 0) continue;
      const double u = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / den;
      const double v = ((q.x - p.x) * r.y - (q.y - p.y) * r.x) / den;
      const bool lastA = i == kChords - 1, lastB = j == kChords - 1;
      if (u < 0 || u > 1 || (u == 1 && !lastA) || v < 0 || v > 1 || (v == 1 && !lastB)) continue;
      out.push_back({(i + u) / kChords, (j + v) / kChords});
    }
  }
  return out;
}

struct Case {
  std::string name;
  Shape a, b;
};

std::vector<Case> Cases() {
  // Two quadratics from a glyph's offset outline; they cross at a ≈ 0.9834,
  // b ≈ 0.0134, about 10 degrees apart.
  const Shape glyphR{kQuad, {{63.266f, 110.862f}, {64.743f, 109.847f}, {67.655f, 106.700f}}};
  const Shape glyphF{kQuad, {{67.455f, 106.957f}, {71.358f, 101.383f}, {72.231f, 72.498f}}};
  const Shape arch{kQuad, {{0, 0}, {50, 40}, {100, 0}}};
  const Shape wave{kCubic, {{0, 0}, {30, 60}, {70, -60}, {100, 0}}};
  const Shape flat{kLine, {{-10, 3}, {110, 5}}};
  const Shape longArch{kQuad, {{-500, 0}, {0, 300}, {500, 0}}};
  const Shape longWave{kCubic, {{-500, 0}, {-200, 400}, {200, -400}, {500, 0}}};
  return {
      {"GlyphOffsetQuadratics", glyphR, glyphF},
      {"QuadNearItsEnd", arch, Crossing(arch, 0.999, kQuad, 0.02, 8, 60, 10)},
      {"QuadNearItsStart", arch, Crossing(arch, 0.0007, kQuad, 0.997, -12, 40, -6)},
      {"QuadsAtMiddleSplit", arch, Crossing(arch, 0.5, kQuad, 0.5, 5, 80, 15)},
      {"QuadsAtQuarterSplit", arch, Crossing(arch, 0.25, kQuad, 0.75, 30, 50, 20)},
      {"QuadsNearlyTangent", arch, Crossing(arch, 0.6, kQuad, 0.4, 3, 70, 4)},
      {"CubicNearItsEndAndQuad", wave, Crossing(wave, 0.985, kQuad, 0.015, 10, 60, 20)},
      {"CubicsNearlyTangent", wave, Crossing(wave, 0.3, kCubic, 0.6, 4, 70, 5)},
      {"CubicsNearBothEnds", wave, Crossing(wave, 0.0015, kCubic, 0.9985, 20, 50, 10)},
      {"CubicAndStraightNearEnd", wave, Crossing(wave, 0.996, kLine, 0.5, 40, 30, 0)},
      {"StraightAndQuadNearEnd", flat, Crossing(flat, 0.9995, kQuad, 0.003, 60, 40, 10)},
      {"LongQuadShortStraight", longArch, Crossing(longArch, 0.37, kLine, 0.5, 70, 0.05, 0)},
      {"LongQuadShortQuad", longArch, Crossing(longArch, 0.8125, kQuad, 0.3, 50, 0.05, 0.01)},
      {"LongCubicShortCubic", longWave, Crossing(longWave, 0.999, kCubic, 0.9, 35, 0.05, 0.01)},
      {"LongStraightShortQuad", flat, Crossing(flat, 0.5, kQuad, 0.998, 25, 0.05, 0.02)},
  };
}

// Intersect `a` with `b` and check the results against the polyline
// crossings: as many as there are (at most two), each pair naming one point
// and lying close to a polyline crossing on both segments (compared as
// points: on a very short segment a few float steps of a coordinate are a
// large change of parameter).
void ExpectCrossingsFound(const Shape& a, const Shape& b, const std::vector<Param>& crossings) {
  CCurve ca, cb;
  CCurveSeg* sa = Attach(ca, a.p[0], NewSegment(a));
  CCurveSeg* sb = Attach(cb, b.p[0], NewSegment(b));
  float ta[kMaxIntersections], tb[kMaxIntersections];
  const int n = sa->Intersect(sb, ta, tb);
  std::string listed = "found";
  for (int i = 0; i < n; ++i) listed += " (" + std::to_string(ta[i]) + ", " + std::to_string(tb[i]) + ")";
  listed += "; polylines cross at";
  for (const Param& c : crossings) listed += " (" + std::to_string(c.a) + ", " + std::to_string(c.b) + ")";
  ASSERT_EQ(n, std::min<int>(static_cast<int>(crossings.size()), kMaxIntersections)) << listed;
  for (int i = 0; i < n; ++i) {
    const DPoint pa = PointAt(a, ta[i]), pb = PointAt(b, tb[i]);
    EXPECT_LT(Distance(pa, pb), 1e-3) << "result " << i << " at " << ta[i] << ", " << tb[i];
    const bool nearOne = std::any_of(crossings.begin(), crossings.end(), [&](const Param& c) {
      return Distance(pa, PointAt(a, c.a)) < 2e-3 && Distance(pb, PointAt(b, c.b)) < 2e-3;
    });
    EXPECT_TRUE(nearOne) << "result " << i << " at " << ta[i] << ", " << tb[i] << " is no crossing";
  }
}

TEST(IntersectCrossing, FoundWhereverTheyFall) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Param> crossings = PolylineCrossings(c.a, c.b);
    ASSERT_FALSE(crossings.empty());  // the case does cross
    ExpectCrossingsFound(c.a, c.b, crossings);
    std::vector<Param> swapped;
    for (const Param& p : crossings) swapped.push_back({p.b, p.a});
    ExpectCrossingsFound(c.b, c.a, swapped);
  }
}

}  // namespace
