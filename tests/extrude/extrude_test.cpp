#include "extrude/extrude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <vector>

#include "../support/alloc_fault.h"

namespace {

// Exposes the per-segment tests of the wall search.
class ExtrudeProbe : public CExtrude {
 public:
  using CExtrude::FindSilhouettePoints;
  using CExtrude::GetBackfacingValue;
};

struct GroupDeleter {
  void operator()(CCurveGroup* g) const { delete g; }
};
using GroupPtr = std::unique_ptr<CCurveGroup, GroupDeleter>;

// A node holding the closed polygon through pts and back to pts[0].
CCurveGroup* Polygon(std::initializer_list<RPoint2> pts) {
  auto* node = new (std::nothrow) CCurveGroup();
  auto* c = new (std::nothrow) CCurve();
  c->start = *pts.begin();
  for (auto p = pts.begin() + 1; p != pts.end(); ++p) c->LineTo(p->x, p->y);
  c->LineTo(c->start.x, c->start.y);
  node->SetCurve(c);
  return node;
}

// Counter-clockwise rectangle starting at its lower-left corner.
CCurveGroup* Rect(float x0, float y0, float x1, float y1) {
  return Polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

CQuadSeg* Quad(const RPoint2& ctrl, const RPoint2& end) {
  auto* q = new (std::nothrow) CQuadSeg();
  q->ctrl = ctrl;
  q->end = end;
  return q;
}

// A closed counter-clockwise outline right of the origin whose left side is a
// quadratic from (20, 10) down to (20, -10) bulging to (5, 0): its middle
// faces the origin, its ends turn away.
CCurveGroup* BulgingShape() {
  auto* node = new (std::nothrow) CCurveGroup();
  auto* c = new (std::nothrow) CCurve();
  c->start = RPoint2(20, 10);
  c->AppendSegment(Quad(RPoint2(-10, 0), RPoint2(20, -10)));
  c->LineTo(40, -10);
  c->LineTo(40, 10);
  c->LineTo(20, 10);
  node->SetCurve(c);
  return node;
}

std::vector<const CCurveGroup*> Nodes(const CCurveGroup* chain) {
  std::vector<const CCurveGroup*> v;
  for (const CCurveGroup* n = chain; n; n = n->next) v.push_back(n);
  return v;
}

void ExpectNear(const RPoint2& p, const RPoint2& q, float eps = 1e-3f) {
  EXPECT_NEAR(p.x, q.x, eps);
  EXPECT_NEAR(p.y, q.y, eps);
}

// Every point of a against the same point of b mapped by f.
template <class Map>
void ExpectCurvesMatch(const CCurve& a, const CCurve& b, Map f, float eps = 1e-3f) {
  ASSERT_EQ(a.SegmentCount(), b.SegmentCount());
  ExpectNear(a.start, f(b.start), eps);
  for (const CCurveSeg *s = a.firstSeg, *t = b.firstSeg; s; s = s->next, t = t->next) {
    ASSERT_EQ(s->type, t->type);
    ExpectNear(s->end, f(t->end), eps);
    if (s->type == kQuadSeg) {
      ExpectNear(static_cast<const CQuadSeg*>(s)->ctrl, f(static_cast<const CQuadSeg*>(t)->ctrl), eps);
    }
  }
}

RPoint2 Same(const RPoint2& p) { return p; }

// Scale, a turn about the view axis and a shift: a view whose object plane
// maps onto the view plane without leaving it.
CView3D TurnedView() {
  CView3D v;
  CMatrix3D obj = CMatrix3D::MakeIdentity();
  obj.Scale(1.5f);
  obj.RotateZ(0.4f);
  v.SetObjMatrix(obj);
  CMatrix3D view = CMatrix3D::MakeIdentity();
  view.Translate(RPoint3(-30, 12, 0));
  v.SetViewMatrix(view);
  return v;
}

// Runs the wall search on g with the default (identity) view and returns the
// visible wall edges.
GroupPtr VisibleWalls(CCurveGroup* g) {
  CExtrude e;
  EXPECT_TRUE(e.SetCurveGroup(g));
  delete g;
  EXPECT_TRUE(e.RemoveBackFacing());
  return GroupPtr(e.ExtractCurveGroup());
}

TEST(CExtrudeFacing, BackfacingValueOfSegments) {
  struct Case {
    const char* name;
    RPoint2 start;
    RPoint2 ctrl;  // unused for straight segments
    RPoint2 end;
    bool quad;
    int expected;
  };
  const Case cases[] = {
      {"downward right of the origin", {10, 5}, {}, {10, -5}, false, 1},
      {"upward right of the origin", {10, -5}, {}, {10, 5}, false, -1},
      {"line through the origin", {-5, -5}, {}, {5, 5}, false, 0},
      {"quadratic leaving the origin on its tangent", {10, 0}, {20, 0}, {20, 10}, true, -1},
      {"quadratic heading for the origin on its tangent", {10, 0}, {5, 0}, {0, 10}, true, 1},
      {"quadratic curving down right of the origin", {10, 5}, {8, 0}, {10, -5}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurve curve;
    curve.start = c.start;
    if (c.quad) {
      curve.AppendSegment(Quad(c.ctrl, c.end));
    } else {
      curve.LineTo(c.end.x, c.end.y);
    }
    EXPECT_EQ(ExtrudeProbe::GetBackfacingValue(curve.firstSeg, 0.0f), c.expected);
  }
}

TEST(CExtrudeFacing, SilhouettePointsAreWhereTheTangentMeetsTheOrigin) {
  struct Case {
    const char* name;
    RPoint2 start, ctrl, end;
    int expected;
  };
  const Case cases[] = {
      {"bulge toward the origin", {20, 10}, {-10, 0}, {20, -10}, 2},
      {"shallow bulge", {20, 10}, {2, 0}, {20, -10}, 0},
      {"first half of the bulge", {20, 10}, {5, 5}, {5, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCurve curve;
    curve.start = c.start;
    curve.AppendSegment(Quad(c.ctrl, c.end));
    const CCurveSeg* s = curve.firstSeg;
    float t[CExtrude::kMaxSilhouettePoints];
    const int n = ExtrudeProbe::FindSilhouettePoints(s, t);
    ASSERT_EQ(n, c.expected);
    for (int i = 0; i < n; ++i) {
      EXPECT_GT(t[i], 0.0f);
      EXPECT_LT(t[i], 1.0f);
      if (i > 0) {
        EXPECT_LT(t[i - 1], t[i]);
      }
      // The tangent line passes through the origin: P x P' = 0.
      const RPoint2 tangent = s->DerivativePoint(t[i]);
      RPoint2 p;
      s->EvaluatePoint(t[i], p);
      EXPECT_NEAR(p.Cross(tangent) / (p.Mag() * tangent.Mag()), 0.0f, 1e-4f);
      // And the facing differs on either side.
      EXPECT_EQ(ExtrudeProbe::GetBackfacingValue(s, t[i] - 0.01f),
                -ExtrudeProbe::GetBackfacingValue(s, t[i] + 0.01f));
    }
  }
  CCurve line;
  line.start = RPoint2(10, 5);
  line.LineTo(10, -5);
  float t[CExtrude::kMaxSilhouettePoints];
  EXPECT_EQ(ExtrudeProbe::FindSilhouettePoints(line.firstSeg, t), 0);
}

TEST(CExtrudeWalls, ConvexShapeAroundTheViewAxisHasNoVisibleWall) {
  EXPECT_EQ(VisibleWalls(Rect(-10, -10, 10, 10)), nullptr);
}

// A rectangle off the view axis shows exactly the side that faces the axis.
TEST(CExtrudeWalls, RectangleShowsTheSideTowardTheOrigin) {
  struct Case {
    const char* name;
    float x0, y0, x1, y1;
    RPoint2 from, to;
  };
  const Case cases[] = {
      {"right", 10, -5, 20, 5, {10, 5}, {10, -5}},
      {"left", -20, -5, -10, 5, {-10, -5}, {-10, 5}},
      {"above", -5, 10, 5, 20, {-5, 10}, {5, 10}},
      {"below", -5, -20, 5, -10, {5, -10}, {-5, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupPtr walls = VisibleWalls(Rect(c.x0, c.y0, c.x1, c.y1));
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->CountNodes(), 1);
    const CCurve& edge = *walls->curve;
    ASSERT_EQ(edge.SegmentCount(), 1);
    EXPECT_EQ(edge.firstSeg->type, kStraightSeg);
    ExpectNear(edge.start, c.from);
    ExpectNear(edge.LastSegment()->end, c.to);
    EXPECT_EQ(edge.IsClosed(), 0);
  }
}

// The rectangle below and right of the origin shows its top and left sides,
// one stretch from (20, -10) through (10, -10) to (10, -20), wherever the
// outline starts.
TEST(CExtrudeWalls, StretchThroughTheStartPointStaysOneCurve) {
  const RPoint2 corners[] = {{10, -20}, {20, -20}, {20, -10}, {10, -10}};
  for (int first = 0; first < 4; ++first) {
    SCOPED_TRACE(first);
    GroupPtr walls = VisibleWalls(Polygon({corners[first], corners[(first + 1) % 4],
                                           corners[(first + 2) % 4], corners[(first + 3) % 4]}));
    ASSERT_NE(walls, nullptr);
    ASSERT_EQ(walls->CountNodes(), 1);
    const CCurve& edge = *walls->curve;
    ASSERT_EQ(edge.SegmentCount(), 2);
    ExpectNear(edge.start, RPoint2(20, -10));
    ExpectNear(edge.firstSeg->end, RPoint2(10, -10));
    ExpectNear(edge.LastSegment()->end, RPoint2(10, -20));
  }
}

TEST(CExtrudeWalls, BulgingQuadraticShowsOnlyItsMiddle) {
  GroupPtr shape(BulgingShape());
  GroupPtr walls = VisibleWalls(shape->Copy());
  ASSERT_NE(walls, nullptr);
  ASSERT_EQ(walls->CountNodes(), 1);
  const CCurve& edge = *walls->curve;
  ASSERT_EQ(edge.SegmentCount(), 1);
  ASSERT_EQ(edge.firstSeg->type, kQuadSeg);

  const CCurveSeg* source = shape->curve->firstSeg;
  float t[CExtrude::kMaxSilhouettePoints];
  ASSERT_EQ(ExtrudeProbe::FindSilhouettePoints(source, t), 2);
  RPoint2 a, b, mid, part;
  source->EvaluatePoint(t[0], a);
  source->EvaluatePoint(t[1], b);
  source->EvaluatePoint((t[0] + t[1]) / 2, mid);
  ExpectNear(edge.start, a);
  ExpectNear(edge.firstSeg->end, b);
  // The middle piece lies on the original curve.
  edge.firstSeg->EvaluatePoint(0.5f, part);
  ExpectNear(part, mid, 0.05f);
}

// The walls of a hole around the view axis all show; the outer ones do not.
TEST(CExtrudeWalls, HoleAroundTheViewAxisShowsAllItsWalls) {
  CCurveGroup* ring = Rect(-20, -20, 20, 20);
  CCurveGroup* hole = Polygon({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}});
  ring->AddChildren(hole);
  GroupPtr walls = VisibleWalls(ring);
  ASSERT_NE(walls, nullptr);
  ASSERT_EQ(walls->CountNodes(), 1);
  EXPECT_EQ(walls->curve->SegmentCount(), 4);
  ExpectNear(walls->curve->start, RPoint2(-10, -10));
}

// Walls are found in the view plane: a centred square seen through a view
// shifted to the right shows its left side, handed back in object coordinates.
TEST(CExtrudeWalls, FacingFollowsTheView) {
  CExtrude e;
  CMatrix3D shift = CMatrix3D::MakeIdentity();
  shift.Translate(RPoint3(100, 0, 0));
  e.GetView3D()->SetViewMatrix(shift);
  GroupPtr square(Rect(-10, -10, 10, 10));
  ASSERT_TRUE(e.SetCurveGroup(square.get()));
  ASSERT_TRUE(e.RemoveBackFacing());
  GroupPtr walls(e.ExtractCurveGroup());
  ASSERT_NE(walls, nullptr);
  ASSERT_EQ(walls->CountNodes(), 1);
  ExpectNear(walls->curve->start, RPoint2(-10, 10));
  ExpectNear(walls->curve->LastSegment()->end, RPoint2(-10, -10));
}

// Two visible walls given near first come out far first, and the projected
// group follows the same order node by node.
TEST(CExtrudeWalls, SortPaintsFarthestFirstAndBackEdgesFollow) {
  CCurveGroup* shapes = Rect(10, -5, 20, 5);
  shapes->AppendSibling(Rect(50, -5, 60, 5), 0);
  CExtrude e;
  ASSERT_TRUE(e.SetCurveGroup(shapes));
  delete shapes;
  ASSERT_TRUE(e.RemoveBackFacing());
  e.Sort();
  const float d = 50;
  GroupPtr back(e.GetProjectedGroup(d));
  GroupPtr walls(e.ExtractCurveGroup());
  ASSERT_NE(walls, nullptr);
  ASSERT_NE(back, nullptr);
  auto w = Nodes(walls.get()), b = Nodes(back.get());
  ASSERT_EQ(w.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(w[0]->curve->start.x, 50, 1e-4f);
  EXPECT_NEAR(w[1]->curve->start.x, 10, 1e-4f);
  // With the identity view the back face is the front scaled by D / (D + d).
  const float s = 250 / (250 + d);
  for (size_t i = 0; i < w.size(); ++i) {
    ExpectCurvesMatch(*b[i]->curve, *w[i]->curve, [s](const RPoint2& p) { return p * s; });
  }
}

TEST(CExtrudeHolding, ExtractReturnsTheOutlineAndReleasesIt) {
  CExtrude e;
  e.SetView3D(TurnedView());
  GroupPtr shape(BulgingShape());
  shape->AppendSibling(Rect(-60, -70, -20, -40), 0);
  ASSERT_TRUE(e.SetCurveGroup(shape.get()));
  GroupPtr back(e.ExtractCurveGroup());
  ASSERT_NE(back, nullptr);
  auto a = Nodes(back.get()), b = Nodes(shape.get());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ExpectCurvesMatch(*a[i]->curve, *b[i]->curve, Same);
  EXPECT_EQ(e.ExtractCurveGroup(), nullptr);
}

// The held group is the outline in view-plane coordinates: the view's walls
// come from there, so its back face must match the projected rectangle of the
// camera for any view that keeps the object plane in the view plane.
TEST(CExtrudeHolding, ProjectedGroupMatchesTheCameraProjectedRect) {
  CExtrude e;
  e.SetView3D(TurnedView());
  const FPRect r(10, -25, 70, 15);  // corners (10, -25) and (70, 15)
  GroupPtr rect(Rect(10, -25, 70, 15));
  ASSERT_TRUE(e.SetCurveGroup(rect.get()));
  for (float d : {0.0f, 50.0f, 200.0f}) {
    SCOPED_TRACE(d);
    GroupPtr back(e.GetProjectedGroup(d));
    ASSERT_NE(back, nullptr);
    const FPRect got = back->GetBounds();
    const FPRect want = e.GetView3D()->GetProjectedRect(r, d);
    EXPECT_NEAR(got.xMin, want.xMin, 1e-3f);
    EXPECT_NEAR(got.xMax, want.xMax, 1e-3f);
    EXPECT_NEAR(got.yMin, want.yMin, 1e-3f);
    EXPECT_NEAR(got.yMax, want.yMax, 1e-3f);
  }
  // Projecting leaves the held outline as it was.
  GroupPtr front(e.ExtractCurveGroup());
  ASSERT_NE(front, nullptr);
  ExpectCurvesMatch(*front->curve, *rect->curve, Same);
}

TEST(CExtrudeHolding, NothingHeld) {
  CExtrude e;
  EXPECT_EQ(e.GetProjectedGroup(50), nullptr);
  EXPECT_EQ(e.ExtractCurveGroup(), nullptr);
  EXPECT_TRUE(e.RemoveBackFacing());
  e.Sort();
  EXPECT_EQ(e.ExtractCurveGroup(), nullptr);

  // A new group replaces the held one; a null group clears it.
  const long before = LiveBlockCount();
  GroupPtr a(Rect(0, 0, 1, 1)), b(Rect(5, 5, 9, 9));
  ASSERT_TRUE(e.SetCurveGroup(a.get()));
  ASSERT_TRUE(e.SetCurveGroup(b.get()));
  GroupPtr got(e.ExtractCurveGroup());
  ASSERT_NE(got, nullptr);
  ExpectCurvesMatch(*got->curve, *b->curve, Same);
  ASSERT_TRUE(e.SetCurveGroup(a.get()));
  EXPECT_TRUE(e.SetCurveGroup(nullptr));
  EXPECT_EQ(e.ExtractCurveGroup(), nullptr);
  got.reset();
  a.reset();
  b.reset();
  EXPECT_EQ(LiveBlockCount(), before);
}

TEST(CExtrudeHolding, CopiesTakeTheViewButNeverTheGroup) {
  const long before = LiveBlockCount();
  {
    CExtrude e;
    e.SetView3D(TurnedView());
    GroupPtr shape(Rect(0, 0, 5, 5));
    ASSERT_TRUE(e.SetCurveGroup(shape.get()));

    CExtrude copy(e);
    EXPECT_TRUE(copy.GetView3D()->GetObjToViewMatrix().IsEqual(e.GetView3D()->GetObjToViewMatrix()));
    EXPECT_EQ(copy.ExtractCurveGroup(), nullptr);

    CExtrude target;
    ASSERT_TRUE(target.SetCurveGroup(shape.get()));
    target = e;  // destroys what target held
    EXPECT_TRUE(target.GetView3D()->GetViewMatrix().IsEqual(e.GetView3D()->GetViewMatrix()));
    EXPECT_EQ(target.ExtractCurveGroup(), nullptr);

    GroupPtr still(e.ExtractCurveGroup());
    EXPECT_NE(still, nullptr);
  }
  EXPECT_EQ(LiveBlockCount(), before);
}

// A forest that takes every path of the wall search: a hole, a split
// quadratic and a stretch joined through the start point.
GroupPtr BusyForest() {
  CCurveGroup* ring = Rect(-100, -100, 100, 100);
  ring->AddChildren(Polygon({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}}));
  ring->AppendSibling(BulgingShape(), 0);
  ring->AppendSibling(Polygon({{210, -10}, {210, -20}, {220, -20}, {220, -10}}), 0);
  return GroupPtr(ring);
}

TEST(CExtrudeAllocation, SetCurveGroupFailsCleanly) {
  GroupPtr shape = BusyForest();
  CExtrude e;
  int points = WalkAllocationFailures([&] {
    const bool ok = e.SetCurveGroup(shape.get());
    GroupPtr got(e.ExtractCurveGroup());
    EXPECT_EQ(ok, got != nullptr);
    return ok;
  });
  EXPECT_GT(points, 0);
}

TEST(CExtrudeAllocation, GetProjectedGroupFailsCleanly) {
  GroupPtr shape = BusyForest();
  CExtrude e;
  ASSERT_TRUE(e.SetCurveGroup(shape.get()));
  int points = WalkAllocationFailures([&] {
    GroupPtr got(e.GetProjectedGroup(40));
    return got != nullptr;
  });
  EXPECT_GT(points, 0);
}

// A failure ends the pass; whatever was found so far is held as open curves.
TEST(CExtrudeAllocation, RemoveBackFacingKeepsWhatItFound) {
  GroupPtr shape = BusyForest();
  const int complete = VisibleWalls(shape->Copy())->CountNodes();
  CExtrude e;
  int points = WalkAllocationFailures([&] {
    if (!e.SetCurveGroup(shape.get())) return false;
    const bool ok = e.RemoveBackFacing();
    GroupPtr walls(e.ExtractCurveGroup());
    const int found = walls ? walls->CountNodes() : 0;
    if (ok) {
      EXPECT_EQ(found, complete);
    } else {
      EXPECT_LE(found, complete);
    }
    for (const CCurveGroup* n = walls.get(); n; n = n->next) {
      EXPECT_GT(n->curve->SegmentCount(), 0);
    }
    return ok;
  });
  EXPECT_GT(points, 0);
}

}  // namespace
