// Point-in-curve answers for rays that pass close to a vertex or run along a
// level stretch of the outline, checked against a winding test on a fine
// flattening of the same curve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>
#include <vector>

#include "curves/curve.h"
#include "curves/winding.h"
#include "shapes.h"

namespace {

struct Vertex2 {
  double x, y;
};

// The outline as a polygon: straight segments by their start, quadratics by
// 64 points each, in double precision.
std::vector<Vertex2> Flatten(const CCurve& c) {
  constexpr int kSteps = 64;
  std::vector<Vertex2> pts;
  for (const CCurveSeg* s = c.firstSeg; s; s = s->next) {
    const RPoint2 a = s->GetStart();
    if (s->type != kQuadSeg) {
      pts.push_back({a.x, a.y});
      continue;
    }
    const RPoint2 q = static_cast<const CQuadSeg*>(s)->ctrl;
    for (int i = 0; i < kSteps; ++i) {
      const double t = double(i) / kSteps, u = 1 - t;
      pts.push_back({u * u * a.x + 2 * t * u * q.x + t * t * s->end.x, u * u * a.y + 2 * t * u * q.y + t * t * s->end.y});
    }
  }
  return pts;
}

double DistanceToPolygon(const std::vector<Vertex2>& poly, double px, double py) {
  double best = INFINITY;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::fmax(0, std::fmin(1, ((px - a.x) * dx + (py - a.y) * dy) / len2)) : 0;
    best = std::fmin(best, std::hypot(a.x + t * dx - px, a.y + t * dy - py));
  }
  return best;
}

// Winding number of the polygon around the point: edges crossing the
// point's height to its right, each a half-open interval in y.
int Winding(const std::vector<Vertex2>& poly, double px, double py) {
  int w = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const Vertex2 a = poly[i], b = poly[(i + 1) % poly.size()];
    if ((a.y <= py) == (b.y <= py)) continue;
    if (a.x + (py - a.y) / (b.y - a.y) * (b.x - a.x) > px) w += b.y > a.y ? 1 : -1;
  }
  return w;
}

// An open path through the points; the caller appends the rest and closes it.
CCurve* PathThrough(std::initializer_list<RPoint2> pts) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = *pts.begin();
  for (auto it = pts.begin() + 1; it != pts.end(); ++it) c->LineTo(it->x, it->y);
  return c;
}

CCurve* Reversed(CCurve* c) {
  c->Reverse();
  return c;
}

// Spikes of different heights: rays just below a peak meet a short edge and
// a long one, whose parameters differ a hundredfold for the same distance.
CCurve* Crown() {
  return MakePolygon({{0, 0}, {40, 0}, {40, 30}, {39, 31}, {30, 1}, {29, 30}, {20, 2},
                      {10, 32}, {9.5f, 2}, {1, 29}, {0, 30}});
}

// Vertices where the outline keeps going up from a short edge into a long one.
CCurve* Steps() { return MakePolygon({{0, 0}, {40, 0}, {41, 1}, {42, 31}, {20, 32}, {19, 33}, {0, 31}}); }

// Quadratic corners joined by straight pieces.
CCurve* Rounded() {
  CCurve* c = PathThrough({{0, 0}, {30, 0}});
  c->AppendSegment(NewQuad(RPoint2(40, 0), RPoint2(40, 15)));
  c->AppendSegment(NewQuad(RPoint2(40, 30), RPoint2(20, 31)));
  c->LineTo(19, 31.5f);
  c->AppendSegment(NewQuad(RPoint2(0, 30), RPoint2(1, 14)));
  c->AppendSegment(NewQuad(RPoint2(2, 5), RPoint2(0, 0)));
  return c;
}

// Rounded's outline drawn twice round in one curve: it winds twice round
// every point inside.
CCurve* RoundedTwice() {
  CCurve* twice = Rounded();
  CCurve* again = Rounded();
  twice->LastSegment()->next = again->firstSeg;
  again->firstSeg->prev = twice->LastSegment();
  for (CCurveSeg* s = again->firstSeg; s; s = s->next) s->curve = twice;
  again->firstSeg = nullptr;
  delete again;
  return twice;
}

// A slab with a post on a flared foot, as in a serif glyph: the slab's top is
// level stretches made of quadratics whose control point is their start, and
// the foot's curves leave and meet that level with a level tangent.
CCurve* Pedestal() {
  CCurve* c = PathThrough({{0, 0}, {20, 0}, {20, 2}});
  c->AppendSegment(NewQuad(RPoint2(20, 2), RPoint2(17, 2)));
  c->AppendSegment(NewQuad(RPoint2(14, 2), RPoint2(13, 5)));
  c->LineTo(13, 10);
  c->LineTo(7, 10);
  c->LineTo(7, 5);
  c->AppendSegment(NewQuad(RPoint2(6, 2), RPoint2(3, 2)));
  c->AppendSegment(NewQuad(RPoint2(3, 2), RPoint2(0, 2)));
  c->LineTo(0, 0);
  return c;
}

// A notch cut into a block's top: the top edge runs level into a quadratic
// whose control point is its start, so its tangent there vanishes.
CCurve* Notch() {
  CCurve* c = PathThrough({{0, 0}, {10, 0}, {10, 6}, {6, 6}});
  c->AppendSegment(NewQuad(RPoint2(6, 6), RPoint2(3, 2)));
  c->LineTo(2, 6);
  c->LineTo(0, 6);
  c->LineTo(0, 0);
  return c;
}

// A cup whose rim is two quadratics meeting at their lowest point, as a
// prepared glyph has it: a ray a hair above that vertex meets the first
// quadratic just before its end and the second just after its start, two
// crossings that lie apart and both count.
CCurve* Cup() {
  CCurve* c = PathThrough({{74.65f, 69.49f}});
  c->AppendSegment(NewQuad(RPoint2(68.22f, 63.21f), RPoint2(58.59f, 63.23f)));
  c->AppendSegment(NewQuad(RPoint2(48.72f, 63.23f), RPoint2(42.69f, 70.51f)));
  c->LineTo(58.59f, 90);
  c->LineTo(74.65f, 69.49f);
  return c;
}

// For every vertex, rays at the vertex's height and just above and below it,
// from points across the whole shape that lie clearly inside or outside.
TEST(ContainsPoint, RaysNearVerticesAgreeWithTheWindingNumber) {
  const struct {
    const char* name;
    CCurve* curve;
  } shapes[] = {
      {"crown", Crown()},   {"crown reversed", Reversed(Crown())}, {"steps", Steps()},
      {"steps reversed", Reversed(Steps())}, {"rounded", Rounded()}, {"rounded reversed", Reversed(Rounded())},
      {"pedestal", Pedestal()}, {"pedestal reversed", Reversed(Pedestal())}, {"notch", Notch()},
      {"notch reversed", Reversed(Notch())}, {"cup", Cup()}, {"cup reversed", Reversed(Cup())},
  };
  const double kOffsets[] = {0, -0.0002, 0.0002, -0.001, 0.001, -0.002, 0.002, -0.003, 0.003};
  // Heights one and two float steps off the vertex's own.
  const int kUlps[] = {-2, -1, 1, 2};
  for (const auto& shape : shapes) {
    ASSERT_TRUE(shape.curve->IsClosed()) << shape.name;
    const std::vector<Vertex2> poly = Flatten(*shape.curve);
    const FPRect hull = shape.curve->GetHullBounds();
    int checked = 0;
    for (const CCurveSeg* s = shape.curve->firstSeg; s; s = s->next) {
      std::vector<float> heights;
      for (double offset : kOffsets) heights.push_back(float(s->end.y + offset));
      for (int ulps : kUlps) {
        float y = s->end.y;
        for (int i = 0; i < std::abs(ulps); ++i) y = std::nextafter(y, ulps > 0 ? INFINITY : -INFINITY);
        heights.push_back(y);
      }
      for (float y : heights) {
        for (float x = hull.xMin - 0.5f; x < hull.xMax + 0.5f; x += 0.37f) {
          if (DistanceToPolygon(poly, x, y) < 0.01) continue;
          const int expected = Winding(poly, x, y) != 0 ? 0 : 1;
          ++checked;
          EXPECT_EQ(shape.curve->ContainsPoint(x, y), expected) << shape.name << ": (" << x << ", " << y
                                                                << "), vertex (" << s->end.x << ", " << s->end.y << ")";
        }
      }
    }
    EXPECT_GT(checked, 500) << shape.name;
    delete shape.curve;
  }
}

// Far from the origin and at other scales most segments lie clear of the
// ray and are passed over; the answers still agree with the flattening.
TEST(ContainsPoint, MovedAndScaledShapesAgreeWithTheWindingNumber) {
  const CMatrix moves[] = {CMatrix(1, 0, 0, 1, 5000, -7000), CMatrix(0.02f, 0, 0, 0.02f, 0, 0),
                           CMatrix(40, 0, 0, 40, -90000, 30000)};
  for (const CMatrix& m : moves) {
    for (CCurve* c : {Crown(), Reversed(Rounded()), Cup(), Steps()}) {
      c->Transform(m);
      const std::vector<Vertex2> poly = Flatten(*c);
      const FPRect hull = c->GetHullBounds();
      const float step = 0.037f * std::fmax(hull.GetWidth(), hull.GetHeight());
      const float clear = 0.001f * std::fmax(hull.GetWidth(), hull.GetHeight());
      int inside = 0;
      for (float y = hull.yMin - 3 * step; y < hull.yMax + 3 * step; y += step) {
        for (float x = hull.xMin - 3 * step; x < hull.xMax + 3 * step; x += 0.7f * step) {
          if (DistanceToPolygon(poly, x, y) < clear) continue;
          const int expected = Winding(poly, x, y) != 0 ? 0 : 1;
          inside += expected == 0;
          EXPECT_EQ(c->ContainsPoint(x, y), expected) << "(" << x << ", " << y << ")";
        }
      }
      EXPECT_GT(inside, 20);
      delete c;
    }
  }
}

// With ray bands a point is tested against the segments of its band only:
// the answers are those of the whole walk, on the outline (2), inside and
// outside, for a long many-pointed star with curved and straight edges.
TEST(ContainsPoint, RayBandsGiveTheAnswersOfTheWholeWalk) {
  CCurve* star = new (std::nothrow) CCurve();
  star->start = RPoint2(100, 0);
  const int kPoints = 40;
  for (int i = 1; i <= 2 * kPoints; ++i) {
    const float a = 3.14159265f * float(i) / kPoints;
    const float r = i % 2 ? 55.0f : 100.0f;
    const RPoint2 p(r * std::cos(a), r * std::sin(a));
    if (i % 4 == 1) {
      star->AppendSegment(NewQuad(RPoint2(p.x * 0.8f + 10, p.y * 0.8f - 5), p));
    } else {
      star->LineTo(p.x, p.y);
    }
  }
  star->LastSegment()->end = star->start;
  const FPRect hull = star->GetHullBounds();
  bool ok = true;
  RayBands* bands = NoteRayBands(*star, hull, &ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(bands, nullptr);
  int answers[3] = {0, 0, 0};
  for (float y = -110; y <= 110; y += 1.37f) {
    for (float x = -110; x <= 110; x += 2.11f) {
      const int walked = star->ContainsPoint(x, y);
      ++answers[walked];
      EXPECT_EQ(star->ContainsPoint(x, y, hull, bands), walked) << "(" << x << ", " << y << ")";
    }
  }
  for (const CCurveSeg* s = star->firstSeg; s; s = s->next) {
    RPoint2 p;
    s->EvaluatePoint(0.5f, p);
    const int walked = star->ContainsPoint(p.x, p.y);
    ++answers[walked];
    EXPECT_EQ(star->ContainsPoint(p.x, p.y, hull, bands), walked);
    // Rays through, just off and within the margin of each vertex, from
    // points just before and just after it.
    const RPoint2 v = s->GetStart();
    for (float dx : {-0.3f, 0.3f}) {
      for (float dy : {0.0f, 0.00005f, -0.00005f, 0.3f, -0.3f}) {
        const int near = star->ContainsPoint(v.x + dx, v.y + dy);
        EXPECT_EQ(star->ContainsPoint(v.x + dx, v.y + dy, hull, bands), near) << "(" << v.x + dx << ", " << v.y + dy << ")";
      }
    }
  }
  EXPECT_GT(answers[0], 100);
  EXPECT_GT(answers[1], 100);
  EXPECT_GT(answers[2], 20);
  DestroyRayBands(bands);
  // A short curve gets no bands, and that is no failure.
  CCurve* square = MakePolygon({{0, 0}, {1, 0}, {1, 1}});
  EXPECT_EQ(NoteRayBands(*square, square->GetHullBounds(), &ok), nullptr);
  EXPECT_TRUE(ok);
  delete square;
  delete star;
}

// The signed winding number agrees with the flattened outline's at points
// clear of the outline, across and beyond each shape (where the ray meets
// segments wholly to the right, partly to the right, or none), both ways
// round, and for an outline drawn twice.
TEST(WindingNumber, AgreesWithTheFlattenedOutline) {
  const struct {
    const char* name;
    CCurve* curve;
    int loops;
  } shapes[] = {{"crown", Crown(), 1}, {"rounded reversed", Reversed(Rounded()), 1}, {"cup", Cup(), 1},
                {"pedestal", Pedestal(), 1}, {"rounded twice", RoundedTwice(), 2}};
  for (const auto& shape : shapes) {
    const std::vector<Vertex2> poly = Flatten(*shape.curve);
    const FPRect hull = shape.curve->GetHullBounds();
    int inside = 0, deep = 0;
    for (float y = hull.yMin - 1.1f; y < hull.yMax + 1.1f; y += 0.53f) {
      for (float x = hull.xMin - 1.3f; x < hull.xMax + 1.3f; x += 0.41f) {
        if (DistanceToPolygon(poly, x, y) < 0.01) continue;
        const int expected = Winding(poly, x, y);
        if (expected != 0) ++inside;
        if (std::abs(expected) == shape.loops) ++deep;
        EXPECT_EQ(WindingNumber(*shape.curve, RPoint2(x, y)), expected) << shape.name << ": (" << x << ", " << y << ")";
      }
    }
    EXPECT_GT(inside, 50) << shape.name;
    EXPECT_EQ(deep, inside) << shape.name;
    delete shape.curve;
  }
}

// A closed curve whose control points all lie past ClearRightOf(p) winds 0
// times round p, at every height, vertices and tangent heights included: the
// union of outlines passes over such curves without counting them.
TEST(WindingNumber, IsZeroForPointsClearlyLeftOfAClosedCurve) {
  const struct {
    const char* name;
    CCurve* curve;
  } shapes[] = {{"crown", Crown()}, {"rounded reversed", Reversed(Rounded())}, {"cup", Cup()},
                {"pedestal", Pedestal()}, {"rounded twice", RoundedTwice()}};
  for (const auto& shape : shapes) {
    double left = HUGE_VAL;
    std::vector<float> heights;
    for (const CCurveSeg* s = shape.curve->firstSeg; s; s = s->next) {
      RPoint2 pts[4];
      s->GetCubicControls(pts);
      for (const RPoint2& c : pts) {
        left = std::min(left, double(c.x));
        heights.push_back(c.y);
      }
    }
    const FPRect hull = shape.curve->GetHullBounds();
    for (float y = hull.yMin - 0.5f; y < hull.yMax + 0.5f; y += 0.137f) heights.push_back(y);
    for (const float y : heights) {
      // The largest x whose clearance still lies before the curve.
      float x = float(left) - 1.0f;
      for (float step = 0.5f; step > 1e-6f; step *= 0.5f) {
        if (ClearRightOf(RPoint2(x + step, y)) < left) x += step;
      }
      ASSERT_LT(ClearRightOf(RPoint2(x, y)), left);
      EXPECT_EQ(WindingNumber(*shape.curve, RPoint2(x, y)), 0) << shape.name << ": (" << x << ", " << y << ")";
    }
    delete shape.curve;
  }
}

// The points that showed the fault, with the answer a ray far from any
// vertex gives.
TEST(ContainsPoint, PointsBelowTheCupsLowestVertexAreOutside) {
  CCurve* cup = Cup();
  for (float y : {63.23f, 63.2300034f, 63.231f, 63.2299f}) {
    EXPECT_EQ(cup->ContainsPoint(48.845f, y), 1) << y;
  }
  EXPECT_EQ(cup->ContainsPoint(48.845f, 70.0f), 0);
  delete cup;
}

}  // namespace
