// The two light controls on rectangles of their own: the highlight spot's
// layout, picking, dragging and conversion back, and the light sphere's
// square, the light vector a click gives and the arrowhead faces drawn.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/highlight_spot.h"
#include "ui/light_sphere.h"

namespace {

const HostRect kSpotRect{0, 0, 80, 60};

TEST(HighlightSpot, FirstDrawPlacesCentreAndSizeHandleOnTheRectangle) {
  struct Case {
    HostRect rect;
    RPoint2 position;
    float size;
    RPoint2 centre, handle;
  } cases[] = {
      // d = 0.5 x 60 = 30, the handle 15 right of the centre: radius 15.
      {kSpotRect, {0.5f, 0.5f}, 0.5f, {40.0f, 30.0f}, {55.0f, 30.0f}},
      // Offset rectangle, corner position, d = trunc(0.33 x 60) = 19, 19 / 2 = 9.
      {{10, 20, 90, 80}, {0.0f, 1.0f}, 0.33f, {10.0f, 80.0f}, {19.0f, 80.0f}},
      // Taller than wide: the width is the smaller side, d = 0.25 x 40 = 10.
      {{0, 0, 40, 100}, {0.25f, 0.75f}, 0.25f, {10.0f, 75.0f}, {15.0f, 75.0f}},
  };
  for (const Case& c : cases) {
    RPoint2 position = c.position;
    float size = c.size;
    HighlightSpot spot(1039, &position, &size);
    spot.PlaceOn(c.rect);
    EXPECT_FLOAT_EQ(spot.Centre().x, c.centre.x) << c.size;
    EXPECT_FLOAT_EQ(spot.Centre().y, c.centre.y) << c.size;
    EXPECT_FLOAT_EQ(spot.SizeHandle().x, c.handle.x) << c.size;
    EXPECT_FLOAT_EQ(spot.SizeHandle().y, c.handle.y) << c.size;
  }
  RPoint2 position(0.5f, 0.5f);
  float size = 0.5f;
  HighlightSpot spot(1039, &position, &size);
  spot.PlaceOn(kSpotRect);
  EXPECT_FLOAT_EQ(spot.Radius(), 15.0f);
}

TEST(HighlightSpot, APressPicksTheHandleWithinSixUnitsCentreFirst) {
  struct Case {
    HostPointI press;
    HighlightSpot::Handle picked;
  } cases[] = {
      {{40, 30}, HighlightSpot::Handle::kCentre},
      {{46, 30}, HighlightSpot::Handle::kCentre},  // 6 away from C
      {{47, 30}, HighlightSpot::Handle::kNone},    // 7 from C, 8 from S
      {{49, 30}, HighlightSpot::Handle::kSize},    // 9 from C, 6 from S
      {{55, 36}, HighlightSpot::Handle::kSize},
      {{55, 37}, HighlightSpot::Handle::kNone},
  };
  for (const Case& c : cases) {
    RPoint2 position(0.5f, 0.5f);
    float size = 0.5f;
    HighlightSpot spot(1039, &position, &size);
    spot.PlaceOn(kSpotRect);
    EXPECT_TRUE(spot.TrackPoint(c.press, kMouseDown));
    EXPECT_EQ(spot.Picked(), c.picked) << c.press.x << "," << c.press.y;
  }
}

TEST(HighlightSpot, DraggingTheCentreKeepsTheRadiusAndTheSizeHandleSetsIt) {
  RPoint2 position(0.5f, 0.5f);
  float size = 0.5f;
  HighlightSpot spot(1039, &position, &size);
  spot.PlaceOn(kSpotRect);
  EXPECT_TRUE(spot.TrackPoint({41, 31}, kMouseDown));
  EXPECT_TRUE(spot.TrackPoint({20, 12}, kMouseDrag));
  EXPECT_FLOAT_EQ(spot.Centre().x, 20.0f);
  EXPECT_FLOAT_EQ(spot.Centre().y, 12.0f);
  EXPECT_FLOAT_EQ(spot.SizeHandle().x, 35.0f);
  EXPECT_FLOAT_EQ(spot.SizeHandle().y, 12.0f);
  EXPECT_FLOAT_EQ(spot.Radius(), 15.0f);
  // Held outside the rectangle, the picked handle still follows.
  EXPECT_TRUE(spot.TrackPoint({100, 12}, kMouseDrag));
  EXPECT_FLOAT_EQ(spot.Centre().x, 100.0f);
  EXPECT_FLOAT_EQ(spot.Radius(), 15.0f);
  EXPECT_TRUE(spot.TrackPoint({10, 10}, kMouseUp));
  EXPECT_EQ(spot.Picked(), HighlightSpot::Handle::kNone);
  EXPECT_FLOAT_EQ(spot.Centre().x, 100.0f) << "the release only drops the pick";
  // Without a pick, events outside the rectangle are not the spot's.
  EXPECT_FALSE(spot.TrackPoint({81, 10}, kMouseDown));
  EXPECT_FALSE(spot.TrackPoint({81, 10}, kMouseDrag));

  spot.PlaceOn(kSpotRect);
  EXPECT_TRUE(spot.TrackPoint({55, 30}, kMouseDown));
  EXPECT_TRUE(spot.TrackPoint({40, 10}, kMouseDrag));
  EXPECT_FLOAT_EQ(spot.Radius(), 20.0f);
  EXPECT_FLOAT_EQ(spot.Centre().x, 40.0f) << "the size handle leaves the centre";
  spot.Confirm();
  EXPECT_FLOAT_EQ(size, 40.0f / 60.0f);
}

TEST(HighlightSpot, ConfirmingUntouchedKeepsPositionAndSizeUpToTheTruncation) {
  struct Case {
    HostRect rect;
    RPoint2 position;
    float size;
  } cases[] = {
      {kSpotRect, {0.5f, 0.5f}, 0.5f},    {kSpotRect, {0.1f, 0.9f}, 0.33f},
      {kSpotRect, {1.0f, 0.0f}, 1.0f},    {{14, 14, 174, 134}, {0.25f, 0.75f}, 0.3f},
      {{0, 0, 40, 100}, {0.3f, 0.6f}, 0.77f},
  };
  for (const Case& c : cases) {
    RPoint2 position = c.position;
    float size = c.size;
    HighlightSpot spot(1039, &position, &size);
    spot.PlaceOn(c.rect);
    spot.Confirm();
    EXPECT_NEAR(position.x, c.position.x, 1e-5f) << c.size;
    EXPECT_NEAR(position.y, c.position.y, 1e-5f) << c.size;
    // The diameter is truncated twice (to whole units, then halved): at most
    // two units of the smaller side are lost.
    const float side = static_cast<float>(std::min(c.rect.right - c.rect.left, c.rect.bottom - c.rect.top));
    EXPECT_LE(size, c.size + 1e-6f) << c.size;
    EXPECT_GE(size, c.size - 2.0f / side) << c.size;
  }
}

TEST(LightSphere, TheSquareIsTheItemPulledInAndSquaredEvenly) {
  struct Case {
    HostRect item, square;
  } cases[] = {
      {{14, 14, 154, 154}, {16, 16, 152, 152}},
      // 101 x 56 pulled in: the sides lose 45 / 2 = 22 each, leaving 57 x 56.
      {{0, 0, 105, 60}, {24, 2, 81, 58}},
      {{0, 0, 60, 105}, {2, 24, 58, 81}},
  };
  for (const Case& c : cases) {
    const HostRect q = LightSphereSquare(c.item);
    EXPECT_EQ(q.left, c.square.left);
    EXPECT_EQ(q.top, c.square.top);
    EXPECT_EQ(q.right, c.square.right);
    EXPECT_EQ(q.bottom, c.square.bottom);
  }
  RPoint3 light(0.0f, 0.0f, 1.0f);
  LightSphere sphere(1077, &light);
  sphere.PlaceOn({0, 0, 105, 60});
  EXPECT_EQ(sphere.Centre().x, 52);
  EXPECT_EQ(sphere.Centre().y, 30);
  EXPECT_EQ(sphere.Radius(), 28);
}

void ExpectLight(const RPoint3& got, const RPoint3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-5f) << what;
}

TEST(LightSphere, AClickPointsTheLightAtTheSphereUnderTheMouse) {
  // Item (14, 14)-(154, 154): O = (84, 84), r = 68.
  const HostRect item{14, 14, 154, 154};
  const float s = 1.0f / std::sqrt(2.0f);
  struct Case {
    const char* what;
    HostPointI click;
    RPoint3 light;
  } cases[] = {
      {"centre", {84, 84}, {0.0f, 0.0f, 1.0f}},
      {"rim right", {152, 84}, {1.0f, 0.0f, 0.0f}},
      {"beyond the rim right", {153, 84}, {1.0f, 0.0f, 0.0f}},
      {"rim top", {84, 16}, {0.0f, 1.0f, 0.0f}},
      {"far beyond the rim top", {84, -500}, {0.0f, 1.0f, 0.0f}},
      {"half way left", {50, 84}, {-0.5f, 0.0f, std::sqrt(0.75f)}},
      {"beyond the rim, lower left", {14, 154}, {-s, -s, 0.0f}},
  };
  for (const Case& c : cases) {
    RPoint3 light(-1.0f, 1.0f, 1.0f);
    light.Normalize();
    LightSphere sphere(1077, &light);
    sphere.PlaceOn(item);
    // Pressed in the item, the mouse may be dragged anywhere.
    EXPECT_TRUE(sphere.TrackPoint({20, 20}, kMouseDown)) << c.what;
    EXPECT_TRUE(sphere.TrackPoint(c.click, kMouseDrag)) << c.what;
    ExpectLight(light, c.light, c.what);
    EXPECT_NEAR(light.Mag(), 1.0f, 1e-5f) << c.what;
    if (c.light.z == 0.0f) {
      EXPECT_EQ(light.z, 0.0f) << c.what;
    }
  }
  // A press on the rim and one beyond it along the same ray give the same
  // vector, in the picture's plane.
  RPoint3 rim(0.0f, 0.0f, 1.0f), beyond(0.0f, 0.0f, 1.0f);
  LightSphere onRim(1077, &rim), past(1077, &beyond);
  onRim.PlaceOn({0, 0, 104, 104});  // O = (52, 52), r = 50
  past.PlaceOn({0, 0, 104, 104});
  EXPECT_TRUE(onRim.TrackPoint({52 + 30, 52 - 40}, kMouseDown));
  EXPECT_TRUE(past.TrackPoint({52 + 36, 52 - 48}, kMouseDown));  // in the item, 60 out
  ExpectLight(rim, RPoint3(0.6f, 0.8f, 0.0f), "on the rim");
  ExpectLight(beyond, rim, "beyond the rim");
  EXPECT_EQ(rim.z, 0.0f);
  EXPECT_EQ(beyond.z, 0.0f);
}

TEST(LightSphere, DragsFollowUntilTheReleaseAndOutsideEventsPassWhenNotDragging) {
  RPoint3 light(0.0f, 0.0f, 1.0f);
  LightSphere sphere(1077, &light);
  sphere.PlaceOn({14, 14, 154, 154});
  EXPECT_FALSE(sphere.TrackPoint({200, 84}, kMouseDown)) << "outside, not dragging";
  ExpectLight(light, RPoint3(0.0f, 0.0f, 1.0f), "untouched");
  EXPECT_TRUE(sphere.TrackPoint({84, 84}, kMouseDown));
  EXPECT_TRUE(sphere.Dragging());
  EXPECT_TRUE(sphere.TrackPoint({300, 84}, kMouseDrag)) << "dragged outside";
  ExpectLight(light, RPoint3(1.0f, 0.0f, 0.0f), "dragged outside");
  EXPECT_TRUE(sphere.TrackPoint({0, 0}, kMouseUp));
  EXPECT_FALSE(sphere.Dragging());
  ExpectLight(light, RPoint3(1.0f, 0.0f, 0.0f), "the release moves nothing");
  EXPECT_FALSE(sphere.TrackPoint({300, 84}, kMouseDrag));
}

TEST(LightSphere, TheArrowheadShowsTheFacesTurnedToTheViewer) {
  const HostPointI tip{100, 50};
  ArrowFace faces[4];
  // Towards the viewer: all four faces, the base a square of half-width 5
  // around the tip.
  ASSERT_EQ(ArrowheadFaces(tip, RPoint3(0.0f, 0.0f, 1.0f), faces), 4);
  for (const ArrowFace& f : faces) {
    EXPECT_EQ(f.points[0].x, tip.x);
    EXPECT_EQ(f.points[0].y, tip.y);
    for (int k = 1; k < 3; ++k) {
      EXPECT_EQ(std::abs(f.points[k].x - tip.x), 5);
      EXPECT_EQ(std::abs(f.points[k].y - tip.y), 5);
    }
  }
  // Away from the viewer: the base hides every side face.
  EXPECT_EQ(ArrowheadFaces(tip, RPoint3(0.0f, 0.0f, -1.0f), faces), 0);
  // In the picture's plane, straight up (the up vector falls back to -z):
  // one face turned to the viewer, two seen edge on, its base 15 below the tip.
  ASSERT_EQ(ArrowheadFaces(tip, RPoint3(0.0f, 1.0f, 0.0f), faces), 1);
  EXPECT_EQ(faces[0].points[1].y, tip.y + 15);
  EXPECT_EQ(faces[0].points[2].y, tip.y + 15);
  EXPECT_EQ(std::abs(faces[0].points[1].x - faces[0].points[2].x), 10);
  // In the plane, to the right: the base lies 15 left of the tip.
  ASSERT_EQ(ArrowheadFaces(tip, RPoint3(1.0f, 0.0f, 0.0f), faces), 1);
  EXPECT_EQ(faces[0].points[1].x, tip.x - 15);
  EXPECT_EQ(faces[0].points[2].x, tip.x - 15);
}

}  // namespace
