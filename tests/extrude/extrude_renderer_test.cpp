// The extrude effect drawn through the composite renderer: which walls show,
// how the light shades them, the front face, the edges and the picture's
// bounds, on squares, a ring and a circle whose walls are easy to locate.
#include "extrude/extrude_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "../raster/test_shapes.h"
#include "../support/alloc_fault.h"
#include "effects/composite_render.h"
#include "effects/extrude_settings.h"
#include "extrude/extrude_view_setup.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"

namespace {

using Pixel = std::array<int, 4>;  // blue, green, red, alpha

constexpr std::uint32_t kFront = MakeColour(255, 0, 0, 255);  // red
constexpr std::uint32_t kSide = MakeColour(0, 0, 255, 255);   // blue
constexpr std::uint32_t kLight = MakeColour(0, 255, 0, 255);  // green
constexpr std::uint32_t kEdge = MakeColour(255, 255, 0, 255); // yellow

Pixel Opaque(std::uint32_t colour) {
  return {ColourChannel(colour, 2), ColourChannel(colour, 1), ColourChannel(colour, 0), 255};
}

struct Picture {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  ~Picture() { BlockFree(pixels); }

  int Width() const { return header.biWidth; }
  int Height() const { return header.biHeight; }
  Pixel At(int column, int row) const {
    const std::uint8_t* p = pixels + 4 * (std::size_t(row) * Width() + column);
    return {p[0], p[1], p[2], p[3]};
  }
  // The pixel over document point (x, y).
  Pixel Over(float x, float y) const {
    return At(int(std::floor(x - rect.xMin)), int(std::floor(rect.yMax - y)));
  }
};

// Settings with distinct colours, the view set up on `bounds` as the extrude
// dialog does with the vanishing point at `vanishing` (shape sizes, x right,
// y down) and the eye at distance 250.
void Configure(CExtrudeSettings* s, const FPRect& bounds, RPoint2 vanishing, float depth,
           RPoint2 light, float shininess, int drawEdges) {
  s->frontColor = kFront;
  s->sideColor = kSide;
  s->lightColor = kLight;
  s->edgeColor = kEdge;
  s->extrudeDepth = depth;
  const float length = std::hypot(light.x, light.y);
  s->lightDirection = RPoint2(light.x / length, light.y / length);
  s->shininess = shininess;
  s->drawEdges = drawEdges;
  SetUpExtrudeView(s->GetView3D(), bounds, vanishing, 250.0f);
}

// Renders a copy of the settings over the shape (consumed) as a look of one
// effect.
void Render(const CExtrudeSettings& s, CCurveGroup* shape, Picture* out) {
  CCurveGroup* group = shape;
  CompositeRender(&group, s.Copy(), &out->header, &out->pixels, &out->rect);
  delete group;
}

CCurveGroup* Square(float x0, float y0, float x1, float y1) {
  return MakeNested(MakeRectCurve(x0, y0, x1, y1, 0));
}

// A square seen with the vanishing point behind its centre shows no wall:
// every pixel of the picture, borders included, is the front colour.
TEST(ExtrudeRenderer, StraightBackShowsOnlyTheFrontFace) {
  for (float depth : {10.0f, 50.0f, 400.0f}) {
    CExtrudeSettings s;
    Configure(&s, FPRect(0, 0, 40, 40), RPoint2(0, 0), depth, RPoint2(1, 1), 3, 0);
    Picture p;
    Render(s, Square(0, 0, 40, 40), &p);
    ASSERT_NE(p.pixels, nullptr) << depth;
    ASSERT_EQ(p.Width(), 40);
    ASSERT_EQ(p.Height(), 40);
    int others = 0;
    for (int row = 0; row < 40; ++row)
      for (int col = 0; col < 40; ++col) others += p.At(col, row) != Opaque(kFront);
    EXPECT_EQ(others, 0) << depth;
  }
}

// The square 0..40 with the vanishing point at (60, -20), one width right and
// one height below its centre; depth 250 = D halves the back face toward it.
// The right wall then spans x 40..50 and the bottom wall y -10..0.
struct SideCase {
  RPoint2 light;
  float shininess;
  float rightE, bottomE;  // cosine between each wall's normal and the light
};

std::uint32_t Expected(float e, float shininess) {
  if (e <= 0) return kSide;
  const float f = std::pow(e, shininess);
  int channel[3];
  for (int c = 0; c < 3; ++c) {
    const float side = float(ColourChannel(kSide, c)), light = float(ColourChannel(kLight, c));
    channel[c] = int(side + f * (light - side));
  }
  return MakeColour(channel[0], channel[1], channel[2], 255);
}

void ExpectNear(const Pixel& got, const Pixel& want, const char* what, RPoint2 light) {
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(got[c], want[c], 1) << what << " channel " << c << " light " << light.x << ","
                                    << light.y;
}

TEST(ExtrudeRenderer, WallsAreLitByHowSquarelyTheyFaceTheLight) {
  const float k = std::numbers::sqrt2_v<float> / 2;
  const SideCase cases[] = {
      {{1, 0}, 3, 1, 0},     // faces the right wall squarely
      {{0, -1}, 3, 0, 1},    // faces the bottom wall squarely
      {{-1, 1}, 3, -k, -k},  // behind both walls
      {{1, -1}, 1, k, k},    // linear in the cosine
      {{1, -1}, 4, k, k},    // a higher shininess darkens the same angle
      {{2, -1}, 2, 2 / std::sqrt(5.0f), 1 / std::sqrt(5.0f)},
  };
  for (const SideCase& c : cases) {
    CExtrudeSettings s;
    Configure(&s, FPRect(0, 0, 40, 40), RPoint2(1, 1), 250, c.light, c.shininess, 0);
    Picture p;
    Render(s, Square(0, 0, 40, 40), &p);
    ASSERT_NE(p.pixels, nullptr);
    ExpectNear(p.Over(45, 5), Opaque(Expected(c.rightE, c.shininess)), "right wall", c.light);
    ExpectNear(p.Over(25, -5), Opaque(Expected(c.bottomE, c.shininess)), "bottom wall", c.light);
    EXPECT_EQ(p.Over(20, 20), Opaque(kFront));
    // Left of the bottom wall and above the right wall lies nothing.
    EXPECT_EQ(p.Over(5, -8)[3], 0);
    EXPECT_EQ(p.Over(48, 35)[3], 0);
  }
}

// A light direction far from unit length makes the shade's colour run far
// beyond 0..255: each channel saturates at the light colour's side instead of
// wrapping when it becomes an integer.
TEST(ExtrudeRenderer, LightFarFromUnitLengthSaturatesTheShade) {
  struct FarLight {
    RPoint2 light;
    std::uint32_t right, bottom;
  };
  const FarLight cases[] = {
      {{1000, -1000}, kLight, kLight},
      {{-1000, -1000}, kSide, kLight},
      {{1e30f, 0}, kLight, kSide},
  };
  for (const FarLight& c : cases) {
    CExtrudeSettings s;
    Configure(&s, FPRect(0, 0, 40, 40), RPoint2(1, 1), 250, RPoint2(1, 0), 3, 0);
    s.lightDirection = c.light;
    Picture p;
    Render(s, Square(0, 0, 40, 40), &p);
    ASSERT_NE(p.pixels, nullptr);
    EXPECT_EQ(p.Over(45, 5), Opaque(c.right)) << c.light.x << "," << c.light.y;
    EXPECT_EQ(p.Over(25, -5), Opaque(c.bottom)) << c.light.x << "," << c.light.y;
  }
}

// The top of a round hole lies inside the picture, at a fraction of a
// scanline: the arcs on either side of it rise past their truncated last
// scanline before they end at the top. The outline still runs unbroken over
// the top: every column near it has an edge pixel there. Only the edges are
// green (the light colour is made the side colour).
TEST(ExtrudeRenderer, EdgesCloseOverTheTopsOfRoundContours) {
  for (float holeRadius : {20.3f, 20.6f, 25.45f}) {
    CExtrudeSettings s;
    Configure(&s, FPRect(10, 10, 90, 90), RPoint2(0, 0), 50, RPoint2(1, 1), 3, 1);
    s.lightColor = kSide;
    Picture p;
    Render(s, MakeNested(MakeCircleCurve(50, 50, 40, 0), MakeCircleCurve(50, 50, holeRadius, 0)),
           &p);
    ASSERT_NE(p.pixels, nullptr);
    const float top = 50 + holeRadius;
    int gaps = 0;
    for (float x = 50 - holeRadius / 2; x <= 50 + holeRadius / 2; x += 1) {
      int green = 0;
      for (float y = top - 3; y <= top + 3; y += 1) green = std::max(green, p.Over(x, y)[1]);
      gaps += green < 128;
    }
    EXPECT_EQ(gaps, 0) << holeRadius;
  }
}

// A circle's visible walls turn through many angles: the point of the wall
// facing the light is the brightest, whichever way the light points.
TEST(ExtrudeRenderer, CurvedWallIsBrightestWhereItFacesTheLight) {
  const float pi = std::numbers::pi_v<float>;
  const float angles[] = {-0.1f * pi, -0.25f * pi, -0.4f * pi};
  for (float lightAngle : angles) {
    CExtrudeSettings s;
    const FPRect bounds(10, 10, 90, 90);
    Configure(&s, bounds, RPoint2(1, 1), 100, RPoint2(std::cos(lightAngle), std::sin(lightAngle)), 3,
          0);
    Picture p;
    Render(s, MakeNested(MakeCircleCurve(50, 50, 40, 0)), &p);
    ASSERT_NE(p.pixels, nullptr);
    // Halfway along the wall from the front circle toward the back one.
    auto sample = [&](float a) {
      const RPoint2 front(50 + 40 * std::cos(a), 50 + 40 * std::sin(a));
      const RPoint3 v = RPoint3(front.x, front.y, 100) * s.GetView3D()->GetObjToViewMatrix();
      const float w = (100 + 250) / 250.0f;
      const RPoint2 back =
          RPoint2(v.x / w, v.y / w) * s.GetView3D()->GetObjToViewMatrix().Inverse().Make2D();
      return p.Over((front.x + back.x) / 2, (front.y + back.y) / 2);
    };
    const Pixel lit = sample(lightAngle);
    EXPECT_GE(lit[1], 235) << lightAngle;  // nearly the light colour
    for (float a : angles) {
      if (a == lightAngle) continue;
      const Pixel other = sample(a);
      EXPECT_EQ(other[3], 255);
      EXPECT_LT(other[1], lit[1]) << "light " << lightAngle << " wall " << a;
      EXPECT_GT(other[0], lit[0]) << "light " << lightAngle << " wall " << a;
    }
  }
}

struct EdgeCase {
  int drawEdges;
  RPoint2 at;
  std::uint32_t expected;
  const char* what;
};

// Edges are traced over walls and face in the edge colour, only when asked.
TEST(ExtrudeRenderer, EdgesInTheEdgeColour) {
  const EdgeCase cases[] = {
      {1, {0.5f, 20}, kEdge, "front face's left side"},
      {1, {20, 39.5f}, kEdge, "front face's level top (no scan edge)"},
      {1, {45, -5}, kEdge, "corner between the walls"},
      {1, {49.5f, 5}, kEdge, "back edge of the right wall"},
      {1, {20, 20}, kFront, "inside the face"},
      {0, {0.5f, 20}, kFront, "front face's left side"},
      {0, {20, 39.5f}, kFront, "front face's level top"},
      {0, {45, -5.5f}, kSide, "corner between the walls"},
  };
  for (const EdgeCase& c : cases) {
    CExtrudeSettings s;
    Configure(&s, FPRect(0, 0, 40, 40), RPoint2(1, 1), 250, RPoint2(-1, 1), 3, c.drawEdges);
    Picture p;
    Render(s, Square(0, 0, 40, 40), &p);
    ASSERT_NE(p.pixels, nullptr);
    EXPECT_EQ(p.Over(c.at.x, c.at.y), Opaque(c.expected)) << c.what << " edges " << c.drawEdges;
  }
}

// The picture covers the shape and the back face: the union of the shape's
// bounds and their projection at the depth, so no wall is cut off.
TEST(ExtrudeRenderer, PictureCoversShapeAndBackFace) {
  const struct {
    RPoint2 vanishing;
    float depth;
    FPRect expected;
  } cases[] = {
      {{1, 1}, 250, FPRect(0, -10, 50, 40)},    // back face halved toward (60, -20)
      {{-1, -1}, 250, FPRect(-10, 0, 40, 50)},  // toward (-20, 60)
      {{1, 1}, 0, FPRect(0, 0, 40, 40)},
      {{0, 0}, 250, FPRect(0, 0, 40, 40)},
  };
  for (const auto& c : cases) {
    CExtrudeSettings s;
    Configure(&s, FPRect(0, 0, 40, 40), c.vanishing, c.depth, RPoint2(1, 1), 3, 1);
    Picture p;
    Render(s, Square(0, 0, 40, 40), &p);
    ASSERT_NE(p.pixels, nullptr);
    EXPECT_NEAR(p.rect.xMin, c.expected.xMin, 1e-3);
    EXPECT_NEAR(p.rect.xMax, c.expected.xMax, 1e-3);
    EXPECT_NEAR(p.rect.yMin, c.expected.yMin, 1e-3);
    EXPECT_NEAR(p.rect.yMax, c.expected.yMax, 1e-3);
    EXPECT_EQ(p.Width(), int(c.expected.GetWidth() + 0.5f));
    EXPECT_EQ(p.Height(), int(c.expected.GetHeight() + 0.5f));
    // The wall reaches the far corner of the picture.
    if (c.depth > 0 && (c.vanishing.x != 0 || c.vanishing.y != 0)) {
      EXPECT_GT(p.At(c.vanishing.x > 0 ? p.Width() - 2 : 1, c.vanishing.y > 0 ? p.Height() - 2 : 1)[3],
                0);
    }
  }
}

// A square with a square hole, the vanishing point below and to the right:
// through the hole show the hole's left and top walls, and beyond them the
// background.
TEST(ExtrudeRenderer, HoleShowsItsInnerWalls) {
  CExtrudeSettings s;
  Configure(&s, FPRect(0, 0, 60, 60), RPoint2(1, 1), 50, RPoint2(1, 0), 1, 0);
  Picture p;
  Render(s, MakeNested(MakeRectCurve(0, 0, 60, 60, 0), MakeRectCurve(20, 20, 40, 40, 0)), &p);
  ASSERT_NE(p.pixels, nullptr);
  EXPECT_EQ(p.Over(10, 30), Opaque(kFront));
  // The hole's left wall faces right, squarely into the light.
  EXPECT_EQ(p.Over(22, 30), Opaque(kLight));
  // The hole's top wall faces down: side colour.
  EXPECT_EQ(p.Over(30, 38), Opaque(kSide));
  EXPECT_EQ(p.Over(38, 22)[3], 0);
}

// Depth 0 puts every back point on its front point: the walls vanish, only
// the front face is left, its edge pixels partly covered.
TEST(ExtrudeRenderer, DepthZeroLeavesTheFrontFace) {
  CExtrudeSettings s;
  Configure(&s, FPRect(10, 10, 90, 90), RPoint2(1, 1), 0, RPoint2(1, -1), 3, 0);
  Picture p;
  Render(s, MakeNested(MakeCircleCurve(50, 50, 40, 0)), &p);
  ASSERT_NE(p.pixels, nullptr);
  EXPECT_EQ(p.Width(), 80);
  int covered = 0;
  for (int row = 0; row < p.Height(); ++row) {
    for (int col = 0; col < p.Width(); ++col) {
      const Pixel px = p.At(col, row);
      covered += px[3] > 0;
      // Premultiplied front colour: blue and green stay 0, red follows alpha.
      EXPECT_EQ(px[0], 0);
      EXPECT_EQ(px[1], 0);
      EXPECT_EQ(px[2], px[3]);
    }
  }
  EXPECT_NEAR(covered, std::numbers::pi * 40 * 40, 200);
}

// Views that put the back face nowhere behind the front are refused; views
// that merely look odd still make a picture.
TEST(ExtrudeRenderer, DegenerateViewsRefuseOrRender) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float depth, distance;
    RPoint2 vanishing;
    bool picture;
  } cases[] = {
      {50, 250, {0, 0}, true},      // vanishing point on the shape
      {50, 250, {0.2f, 0}, true},   // inside the shape, off centre
      {1e30f, 250, {1, 1}, true},   // back face shrunk to the vanishing point
      {50, 1e-30f, {1, 1}, true},
      {50, 250, {10, -10}, true},   // far away
      {-10, 250, {1, 1}, false},
      {-250, 250, {1, 1}, false},
      {50, 0, {1, 1}, false},
      {50, -250, {1, 1}, false},
      {std::nanf(""), 250, {1, 1}, false},
      {inf, 250, {1, 1}, false},
      {50, inf, {1, 1}, false},
  };
  for (const auto& c : cases) {
    CExtrudeSettings s;
    Configure(&s, FPRect(0, 0, 40, 40), c.vanishing, c.depth, RPoint2(1, 1), 3, 1);
    s.GetView3D()->SetViewDistance(c.distance);
    BITMAPINFOHEADER header{};
    std::uint8_t* pixels = nullptr;
    CCurveGroup* square = Square(0, 0, 40, 40);
    s.Render(&square, &header, &pixels);
    EXPECT_EQ(pixels != nullptr, c.picture) << c.depth << " " << c.distance;
    BlockFree(pixels);
    delete square;
  }
}

// Render works on a copy: the caller's group is not changed. At four times
// the size RenderExtrusion hands back the wall edges and their back edges.
TEST(ExtrudeRenderer, SettingsRenderLeavesTheGroupAndExtrusionHandsBackWalls) {
  CExtrudeSettings s;
  Configure(&s, FPRect(0, 0, 40, 40), RPoint2(1, 1), 250, RPoint2(1, 1), 3, 1);
  CCurveGroup* shape = Square(0, 0, 40, 40);
  CCurveGroup* before = shape;
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  s.Render(&shape, &header, &pixels);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(shape, before);
  EXPECT_EQ(shape->CountSegments(), 4);
  EXPECT_EQ(header.biWidth, 50);
  BlockFree(pixels);

  RenderExtrusion(&shape, &s, &header, &pixels, 1);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(header.biWidth, 200);
  EXPECT_EQ(header.biHeight, 200);
  // One open wall (bottom then right side) and its back edge.
  ASSERT_EQ(shape->CountNodes(), 2);
  EXPECT_EQ(shape->curve->SegmentCount(), 2);
  FPRect back = shape->next->GetHullBounds();
  EXPECT_NEAR(back.xMax, 50, 1e-3);
  EXPECT_NEAR(back.yMin, -10, 1e-3);
  BlockFree(pixels);
  delete shape;
}

TEST(ExtrudeRenderer, AllocationFailuresLeaveNothingBehind) {
  CExtrudeSettings s;
  Configure(&s, FPRect(0, 0, 60, 60), RPoint2(1, 1), 50, RPoint2(1, 0), 3, 1);
  CCurveGroup* ring = MakeNested(MakeCircleCurve(30, 30, 30, 0), MakeCircleCurve(30, 30, 12, 0));
  const int points = WalkAllocationFailures([&] {
    BITMAPINFOHEADER header{};
    std::uint8_t* pixels = nullptr;
    s.Render(&ring, &header, &pixels);
    BlockFree(pixels);
    return pixels != nullptr;
  });
  EXPECT_GT(points, 20);
  delete ring;
}

}  // namespace
