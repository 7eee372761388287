// The winding test of a noted segment gives the same count as a plain search
// on the segment itself (the crossing found by a full bisection, every time),
// for points where the shortcuts are closest to going wrong: on and a few
// rounding steps beside the curve, at the heights of its control points and
// of its horizontal tangents, on degenerate segments and with coordinates
// that are not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <new>
#include <random>
#include <vector>

#include "curves/curve.h"
#include "curves/segment.h"
#include "curves/winding.h"

namespace {

double CubicAt(const double c[4], double t) {
  const double u = 1.0 - t;
  return u * u * u * c[0] + 3.0 * u * u * t * c[1] + 3.0 * u * t * t * c[2] + t * t * t * c[3];
}

// Parameters in (0, 1) where dy/dt vanishes, sorted.
std::vector<double> Turns(const double y[4]) {
  const double d0 = y[1] - y[0], d1 = y[2] - y[1], d2 = y[3] - y[2];
  const double a = d0 - 2.0 * d1 + d2, b = 2.0 * (d1 - d0), c = d0;
  std::vector<double> roots;
  if (a == 0.0) {
    if (b != 0.0) roots.push_back(-c / b);
  } else {
    const double disc = b * b - 4.0 * a * c;
    if (disc >= 0.0) {
      roots.push_back((-b - std::sqrt(disc)) / (2.0 * a));
      roots.push_back((-b + std::sqrt(disc)) / (2.0 * a));
    }
  }
  std::vector<double> turns;
  for (double r : roots) {
    if (r > 0.0 && r < 1.0) turns.push_back(r);
  }
  if (turns.size() == 2 && turns[0] > turns[1]) std::swap(turns[0], turns[1]);
  return turns;
}

// The count read straight off the segment, each crossing found by 48 steps
// of bisection.
int PlainSegmentWinding(const CCurveSeg& s, const RPoint2& p) {
  RPoint2 c[4];
  const int n = s.GetControlPoints(c);
  bool above = true, below = true, left = true;
  for (int i = 0; i < n; ++i) {
    above = above && c[i].y > p.y;
    below = below && c[i].y < p.y;
    left = left && c[i].x <= p.x;
  }
  if (above || below || left) return 0;
  FPRect hull;
  s.GetHullBounds(hull);
  hull.Union(s.GetStart());
  if (hull.yMin > p.y || hull.yMax < p.y || hull.xMax <= p.x) return 0;
  RPoint2 pts[4];
  s.GetCubicControls(pts);
  const double x[4] = {pts[0].x, pts[1].x, pts[2].x, pts[3].x};
  const double y[4] = {pts[0].y, pts[1].y, pts[2].y, pts[3].y};
  const double clear = ClearRightOf(p);
  const bool right = x[0] > clear && x[1] > clear && x[2] > clear && x[3] > clear;
  std::vector<double> ts = Turns(y);
  ts.insert(ts.begin(), 0.0);
  ts.push_back(1.0);
  int w = 0;
  for (size_t k = 0; k + 1 < ts.size(); ++k) {
    const double y0 = CubicAt(y, ts[k]), y1 = CubicAt(y, ts[k + 1]);
    if ((y0 > p.y) == (y1 > p.y)) continue;
    const int dir = y1 > y0 ? 1 : -1;
    if (right) {
      w += dir;
      continue;
    }
    double lo = ts[k], hi = ts[k + 1];
    for (int i = 0; i < 48 && hi - lo > 1e-12; ++i) {
      const double mid = 0.5 * (lo + hi);
      if ((CubicAt(y, mid) > p.y) == (y0 > p.y)) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
    if (CubicAt(x, 0.5 * (lo + hi)) > p.x) w += dir;
  }
  return w;
}

// A curve of one segment from `start` through the other points: straight
// with one more point, quadratic with two, cubic with three.
CCurve* OneSegment(const std::vector<RPoint2>& pts) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = pts[0];
  CCurveSeg* s = nullptr;
  if (pts.size() == 2) {
    s = new (std::nothrow) CCurveSeg(pts[1].x, pts[1].y);
  } else if (pts.size() == 3) {
    CQuadSeg* q = new (std::nothrow) CQuadSeg();
    q->ctrl = pts[1];
    q->end = pts[2];
    s = q;
  } else {
    s = new (std::nothrow) CCubicSeg(pts[0], pts[1], pts[2], pts[3]);
  }
  c->AppendSegment(s);
  return c;
}

// Points where the two counts could part: on the curve at many parameters
// and a few float steps either side of it in x, at every control point's
// height (left of, at and right of its x) and at the heights of the
// horizontal tangents.
std::vector<RPoint2> ProbesFor(const CCurveSeg& s) {
  std::vector<RPoint2> probes;
  auto addAround = [&probes](float x, float y) {
    float lo = x, hi = x;
    probes.push_back(RPoint2(x, y));
    for (int k = 0; k < 4; ++k) {
      lo = std::nextafter(lo, -INFINITY);
      hi = std::nextafter(hi, INFINITY);
      probes.push_back(RPoint2(lo, y));
      probes.push_back(RPoint2(hi, y));
    }
    probes.push_back(RPoint2(x - 0.001f * (1 + std::fabs(x)), y));
    probes.push_back(RPoint2(x + 0.001f * (1 + std::fabs(x)), y));
  };
  for (int i = 0; i <= 64; ++i) {
    RPoint2 p;
    s.EvaluatePoint(float(i) / 64, p);
    addAround(p.x, p.y);
  }
  RPoint2 c[4];
  const int n = s.GetControlPoints(c);
  for (int i = 0; i < n; ++i) addAround(c[i].x, c[i].y);
  RPoint2 pts[4];
  s.GetCubicControls(pts);
  const double y[4] = {pts[0].y, pts[1].y, pts[2].y, pts[3].y};
  for (double t : Turns(y)) {
    RPoint2 p;
    s.EvaluatePoint(float(t), p);
    addAround(p.x, p.y);
  }
  return probes;
}

int CountAgreements(const std::vector<RPoint2>& pts, int* crossings) {
  CCurve* c = OneSegment(pts);
  const CCurveSeg& s = *c->firstSeg;
  WindingSegment noted;
  NoteWindingSegment(s, &noted);
  int agreed = 0;
  for (const RPoint2& p : ProbesFor(s)) {
    const int expected = PlainSegmentWinding(s, p);
    const int got = SegmentWinding(noted, p);
    EXPECT_EQ(got, expected) << "segment of " << pts.size() << " points from (" << pts[0].x << ", " << pts[0].y
                             << "), probe (" << p.x << ", " << p.y << ")";
    if (got == expected) ++agreed;
    if (expected != 0) ++*crossings;
  }
  delete c;
  return agreed;
}

TEST(SegmentWinding, MatchesAFullBisectionOnRandomSegments) {
  std::mt19937 random(11);
  int crossings = 0;
  for (int scale : {1, 1000, 100000}) {
    std::uniform_real_distribution<float> coordinate(-float(scale), float(scale));
    for (int i = 0; i < 300; ++i) {
      const int points = 2 + i % 3;
      std::vector<RPoint2> pts;
      for (int k = 0; k < points; ++k) pts.push_back(RPoint2(coordinate(random), coordinate(random)));
      CountAgreements(pts, &crossings);
    }
  }
  // The probes beside the curve must reach the bisection, not only the
  // quick tests before it.
  EXPECT_GT(crossings, 10000);
}

TEST(SegmentWinding, MatchesAFullBisectionOnSpecialSegments) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* name;
    std::vector<RPoint2> pts;
  } cases[] = {
      {"point", {RPoint2(1, 1), RPoint2(1, 1)}},
      {"quadratic point", {RPoint2(1, 1), RPoint2(1, 1), RPoint2(1, 1)}},
      {"level line", {RPoint2(0, 2), RPoint2(5, 2)}},
      {"upright line", {RPoint2(3, 0), RPoint2(3, 5)}},
      {"quadratic turning in y", {RPoint2(0, 0), RPoint2(2, 4), RPoint2(4, 0)}},
      {"quadratic turning in x", {RPoint2(0, 0), RPoint2(4, 2), RPoint2(0, 4)}},
      {"cubic turning twice", {RPoint2(0, 0), RPoint2(1, 6), RPoint2(2, -6), RPoint2(3, 0)}},
      {"cubic with a cusp", {RPoint2(0, 0), RPoint2(4, 3), RPoint2(0, 3), RPoint2(4, 0)}},
      {"cubic with a loop", {RPoint2(0, 0), RPoint2(6, 4), RPoint2(-2, 4), RPoint2(4, 0)}},
      {"steep quadratic", {RPoint2(0, 0), RPoint2(0.001f, 50), RPoint2(0.002f, 0.5f)}},
      {"far from the origin", {RPoint2(1e7f, 1e7f), RPoint2(1e7f + 3, 1e7f + 9), RPoint2(1e7f + 6, 1e7f)}},
      {"tiny", {RPoint2(1e-30f, 0), RPoint2(3e-30f, 2e-30f), RPoint2(1e-30f, 4e-30f)}},
      {"huge", {RPoint2(-3e38f, -3e38f), RPoint2(3e38f, 0), RPoint2(-3e38f, 3e38f)}},
      {"NaN control", {RPoint2(0, 0), RPoint2(nan, 2), RPoint2(4, 4)}},
      {"NaN end", {RPoint2(0, 0), RPoint2(2, 2), RPoint2(4, nan)}},
      {"infinite control", {RPoint2(0, 0), RPoint2(inf, 2), RPoint2(4, 4)}},
      {"infinite end", {RPoint2(0, 0), RPoint2(2, 2), RPoint2(-inf, 4)}},
  };
  int crossings = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CountAgreements(c.pts, &crossings);
  }
  EXPECT_GT(crossings, 100);
}

}  // namespace
