/*
 * Checks the perspective view class against values worked by hand from its defaults: a view
 * distance D of 250 and a pixel offset of (100, 100). Each test builds a fresh view, changes it
 * only through setters and Init, and reads results back through getters and the projection calls.
 * Points go from object to world through the object matrix, then from world to view through the
 * view matrix. They are then divided by a depth weight and placed around the pixel offset with
 * screen y running down, and the unproject and screen-to-world calls must reverse that path.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "extrude/view3d.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Compares each coordinate on its own against an absolute tolerance, so callers with large or
// distant coordinates pass a wider eps.
void ExpectPoint(const RPoint3& p, float x, float y, float z, float eps = 1e-4f) {
  EXPECT_NEAR(p.x, x, eps);
  EXPECT_NEAR(p.y, y, eps);
  EXPECT_NEAR(p.z, z, eps);
}

// A camera five hundred units out on a tilted line, looking at the origin.
CMatrix3D TiltedCamera() {
  const RPoint3 eye(120, -80, 400);
  // The direction runs from the eye to the origin, so the frame's z axis points at the origin; a
  // view built from this frame has its point of interest at (120, -80, 400).
  return CMatrix3D::MakeDirUpMatrix(eye, RPoint3(0, 0, 0) - eye, RPoint3(0, 1, 0));
}

TEST(CView3D, FreshViewDefaults) {
  const CView3D v;
  EXPECT_EQ(v.GetViewDistance(), 250.0f);
  EXPECT_FLOAT_EQ(v.GetNearClippingDistance(), 0.1f);
  EXPECT_EQ(v.GetFarClippingDistance(), 1000.0f);
  EXPECT_EQ(v.GetPixelOffset().x, 100.0f);
  EXPECT_EQ(v.GetPixelOffset().y, 100.0f);
  EXPECT_EQ(v.GetViewport().left, 0);
  EXPECT_EQ(v.GetViewport().bottom, 0);
  EXPECT_EQ(v.GetViewMatrix().IsIdentity(), 1);
  EXPECT_EQ(v.GetViewInvMat().IsIdentity(), 1);
  EXPECT_EQ(v.GetObjMatrix().IsIdentity(), 1);
  EXPECT_EQ(v.GetObjToViewMatrix().IsIdentity(), 1);

  // Screen x adds to the offset and screen y subtracts from it: (10, 10, 0) at depth zero lands at
  // (100 + 10, 100 - 10) = (110, 90).
  ExpectPoint(v.ObjToScreen(RPoint3(0, 0, 0)), 100, 100, 0);
  ExpectPoint(v.ObjToScreen(RPoint3(10, 10, 0)), 110, 90, 0);
  // With identity matrices the eye sits the view distance out along +z, and the view direction is
  // the point of interest minus the eye.
  ExpectPoint(v.GetEyePoint(), 0, 0, 250);
  ExpectPoint(v.GetPointOfInterest(), 0, 0, 0);
  ExpectPoint(v.GetViewDirection(), 0, 0, -250);
}

TEST(CView3D, ProjectScalesByDepthAndUnprojectInvertsIt) {
  CView3D v;
  // Halfway to the eye a point appears twice as far from the offset; z grows
  // toward the viewer.
  ExpectPoint(v.Project(RPoint3(10, 10, 125)), 120, 80, -250);
  ExpectPoint(v.Project(RPoint3(10, 10, -250)), 105, 95, 125);

  v.SetPixelOffset(RPoint2(-30, 412));
  v.SetViewDistance(180);
  // With D = 180 the last point lies one unit in front of the eye, where the weight is 1/180 and
  // projection magnifies it 180 times.
  const RPoint3 pts[] = {RPoint3(0, 0, 0), RPoint3(12, -7, 40), RPoint3(-300, 55, -900), RPoint3(1, 2, 179)};
  for (const RPoint3& p : pts) {
    RPoint3 s, back;
    v.Project(p, &s);
    v.Unproject(&s, &back);
    // The tolerance grows with |z| because unprojecting multiplies by the depth again, scaling any
    // float error; at z = -900 it is about 0.9.
    ExpectPoint(back, p.x, p.y, p.z, 1e-3f * (1 + std::fabs(p.z)));
    ExpectPoint(v.Unproject(v.Project(p)), p.x, p.y, p.z, 1e-3f * (1 + std::fabs(p.z)));
  }
}

TEST(CView3D, HomogeneousComponents) {
  CView3D v;
  // The expected values fit (D + z) / D on a z that points away from the viewer: (250 + 250) / 250
  // = 2 and (250 + 0) / 250 = 1.
  EXPECT_FLOAT_EQ(v.GetHomogeneousComponent(RPoint3(5, 5, 250)), 2.0f);
  EXPECT_FLOAT_EQ(v.GetHomogeneousComponent(RPoint3(5, 5, 0)), 1.0f);
  CMatrix3D obj = CMatrix3D::MakeIdentity();
  obj.Translate(RPoint3(0, 0, 30));
  v.SetObjMatrix(obj);
  // The object matrix moves the point 30 toward the eye. The result flips y and z, and its w is
  // (250 - 30) / 250, the same weight as (D + z) / D with z = -30.
  const HPoint3 h = v.ObjToHomogeneous(RPoint3(10, 20, 0));
  EXPECT_FLOAT_EQ(h.x, 10.0f);
  EXPECT_FLOAT_EQ(h.y, -20.0f);
  EXPECT_FLOAT_EQ(h.z, -30.0f);
  EXPECT_FLOAT_EQ(h.w, 220.0f / 250.0f);
}

TEST(CView3D, FieldOfViewFromTheViewport) {
  CView3D v;
  // The expected angles depend on the viewport only through its shape: height 288 is twice width
  // 144, so the vertical angle uses 2 / D where the horizontal one uses 1 / D.
  v.Init(RECT{0, 0, 144, 288});
  float h = 0, vert = 0;
  v.GetFOV(&h, &vert);
  EXPECT_FLOAT_EQ(h, 2 * std::atan(1.0f / 250.0f));
  EXPECT_FLOAT_EQ(vert, 2 * std::atan(2.0f / 250.0f));
  v.SetViewDistance(1);
  float only = 0;
  // A null output pointer skips that angle; with D = 1 the horizontal angle is 2 atan 1 = pi / 2.
  v.GetFOV(nullptr, &only);
  EXPECT_FLOAT_EQ(only, 2 * std::atan(2.0f));
  v.GetFOV(&only, nullptr);
  EXPECT_FLOAT_EQ(only, kPi / 2);
}

TEST(CView3D, InitNormalisesAndCentres) {
  struct Case {
    RECT in;
    RECT stored;
    float ox, oy;
  };
  // Init swaps reversed edges so that left <= right and top <= bottom, then puts the pixel offset
  // at the rounded-down midpoint: (-3 + 0) / 2 = -1.5 gives -2 and (0 - 1) / 2 = -0.5 gives -1.
  const Case cases[] = {
      {{0, 0, 3, 3}, {0, 0, 3, 3}, 1, 1},
      {{3, 3, 0, 0}, {0, 0, 3, 3}, 1, 1},         // right-to-left, bottom-to-top
      {{10, 40, 20, 0}, {10, 0, 20, 40}, 15, 20},
      {{-3, 0, 0, -1}, {-3, -1, 0, 0}, -2, -1},   // halving rounds down
  };
  for (const Case& c : cases) {
    CView3D v;
    v.Init(c.in);
    EXPECT_EQ(v.GetViewport().left, c.stored.left);
    EXPECT_EQ(v.GetViewport().top, c.stored.top);
    EXPECT_EQ(v.GetViewport().right, c.stored.right);
    EXPECT_EQ(v.GetViewport().bottom, c.stored.bottom);
    EXPECT_EQ(v.GetPixelOffset().x, c.ox) << c.in.left;
    EXPECT_EQ(v.GetPixelOffset().y, c.oy) << c.in.top;
  }
}

TEST(CView3D, ViewMatrixMovesTheCamera) {
  CView3D v;
  const CMatrix3D cam = TiltedCamera();
  v.SetViewMatrix(cam);
  // SetViewMatrix keeps the stored inverse in step, so the product of the two is the identity.
  const CMatrix3D product = v.GetViewMatrix() * v.GetViewInvMat();
  EXPECT_EQ(product.IsIdentity(), 1);
  // View-space origin = the frame's position; the eye is D along the frame's
  // z axis (the direction given to MakeDirUpMatrix), so the view direction
  // runs against it.
  const RPoint3 poi = v.GetPointOfInterest();
  ExpectPoint(poi, 120, -80, 400, 1e-3f);
  RPoint3 z = RPoint3(0, 0, 0) - RPoint3(120, -80, 400);
  z.Normalize();
  const RPoint3 eye = v.GetEyePoint();
  // The frame's position is about 425 units from the origin, so an eye 250 units along the unit
  // direction lies between that position and the origin.
  ExpectPoint(eye, 120 + 250 * z.x, -80 + 250 * z.y, 400 + 250 * z.z, 1e-3f);
  const RPoint3 dir = v.GetViewDirection();
  ExpectPoint(dir, -250 * z.x, -250 * z.y, -250 * z.z, 1e-3f);

  // World and screen round trip; object space goes through the object matrix.
  CMatrix3D obj = CMatrix3D::MakeIdentity();
  obj.RotateY(0.6f);
  obj.Translate(RPoint3(5, 6, 7));
  v.SetObjMatrix(obj);
  // Init after SetObjMatrix moves the pixel offset to (320, 240). The three ObjToScreen forms must
  // match WorldToScreen of p * obj, where multiplying a point by a matrix applies that matrix.
  v.Init(RECT{0, 0, 640, 480});
  const RPoint3 p(13, -21, 8);
  RPoint3 s1, s2, s3;
  v.ObjToScreen(p, &s1);
  v.ObjToScreen(&p, &s2);
  s3 = v.ObjToScreen(p);
  const RPoint3 w = v.WorldToScreen(p * obj);
  ExpectPoint(s1, w.x, w.y, w.z);
  ExpectPoint(s2, w.x, w.y, w.z);
  ExpectPoint(s3, w.x, w.y, w.z);
  RPoint3 ws;
  v.WorldToScreen(p * obj, &ws);
  ExpectPoint(ws, w.x, w.y, w.z);
  RPoint3 back;
  v.ScreenToWorld(&ws, &back);
  const RPoint3 world = p * obj;
  // ScreenToWorld undoes WorldToScreen and returns the world point, not the object point p.
  ExpectPoint(back, world.x, world.y, world.z, 1e-3f);
  ExpectPoint(v.ScreenToWorld(ws), world.x, world.y, world.z, 1e-3f);
}

TEST(CView3D, ResetKeepsTheObjectMatrixButNotTheProduct) {
  CView3D v;
  CMatrix3D obj = CMatrix3D::MakeIdentity();
  obj.Scale(3.0f);
  v.SetViewMatrix(TiltedCamera());
  v.SetObjMatrix(obj);
  v.SetViewDistance(99);
  v.SetPixelOffset(RPoint2(7, 8));
  // Reset puts the view matrix, view distance and pixel offset back to their defaults but keeps
  // the object matrix. The object-to-view product stays at identity until the next SetViewMatrix
  // rebuilds it from the kept object matrix.
  v.Reset();
  EXPECT_EQ(v.GetObjToViewMatrix().IsIdentity(), 1);
  EXPECT_EQ(v.GetObjMatrix().IsEqual(obj), 1);
  EXPECT_EQ(v.GetViewMatrix().IsIdentity(), 1);
  EXPECT_EQ(v.GetViewDistance(), 250.0f);
  EXPECT_EQ(v.GetPixelOffset().x, 100.0f);
  v.SetViewMatrix(CMatrix3D::MakeIdentity());
  EXPECT_EQ(v.GetObjToViewMatrix().IsEqual(obj), 1);
}

TEST(CView3D, CopiesCarryEveryField) {
  CView3D v;
  v.Init(RECT{4, 5, 60, 70});
  v.SetViewMatrix(TiltedCamera());
  CMatrix3D obj = CMatrix3D::MakeIdentity();
  obj.RotateX(0.4f);
  v.SetObjMatrix(obj);
  v.SetViewDistance(321);
  v.SetNearClippingDistance(2);
  v.SetFarClippingDistance(3);
  v.SetPixelOffset(RPoint2(-1, -2));

  CView3D c;
  c.CopySettings(v);
  const CView3D copied(v);
  // The cast gives the initializer list a single element type. Both the settings copy and the copy
  // constructor must carry the viewport, the matrices, the inverse, the distances and the offset.
  for (const CView3D* x : {static_cast<const CView3D*>(&c), &copied}) {
    EXPECT_EQ(x->GetViewport().right, 60);
    EXPECT_EQ(x->GetViewport().top, 5);
    EXPECT_EQ(x->GetViewMatrix().IsEqual(v.GetViewMatrix()), 1);
    EXPECT_EQ(x->GetViewInvMat().IsEqual(v.GetViewInvMat()), 1);
    EXPECT_EQ(x->GetObjMatrix().IsEqual(obj), 1);
    EXPECT_EQ(x->GetObjToViewMatrix().IsEqual(v.GetObjToViewMatrix()), 1);
    EXPECT_EQ(x->GetViewDistance(), 321.0f);
    EXPECT_EQ(x->GetNearClippingDistance(), 2.0f);
    EXPECT_EQ(x->GetFarClippingDistance(), 3.0f);
    EXPECT_EQ(x->GetPixelOffset().y, -2.0f);
  }
}

TEST(CView3D, ProjectedRectOfAnExtrudedRectangle) {
  const FPRect r(-40, -10, 60, 30);
  CView3D v;
  // GetProjectedRect divides a rectangle lying at depth z by (z + D) / D and adds no pixel offset
  // or y flip. Depth 0 returns it unchanged and depth 250 halves it, so xMin -40 becomes -20.
  FPRect same = v.GetProjectedRect(r, 0);
  EXPECT_FLOAT_EQ(same.xMin, -40);
  EXPECT_FLOAT_EQ(same.xMax, 60);
  EXPECT_FLOAT_EQ(same.yMin, -10);
  EXPECT_FLOAT_EQ(same.yMax, 30);
  FPRect half = v.GetProjectedRect(r, 250);
  EXPECT_FLOAT_EQ(half.xMin, -20);
  EXPECT_FLOAT_EQ(half.xMax, 30);
  EXPECT_FLOAT_EQ(half.yMin, -5);
  EXPECT_FLOAT_EQ(half.yMax, 15);

  // A rotation in the object plane does not change the depth division.
  CMatrix3D spin = CMatrix3D::MakeIdentity();
  spin.RotateZ(0.8f);
  v.SetObjMatrix(spin);
  half = v.GetProjectedRect(r, 250);
  EXPECT_NEAR(half.xMin, -20, 1e-3f);
  EXPECT_NEAR(half.yMax, 15, 1e-3f);

  // Tilted about x by t: a corner (x, y) at depth z lands at
  // (x / w, (y cos t - z sin t) cos t / w) with w = (z + D) / D.
  const float t = 0.5f, z = 50, w = (z + 250) / 250;
  CMatrix3D tilt = CMatrix3D::MakeIdentity();
  tilt.RotateX(t);
  v.SetObjMatrix(tilt);
  const FPRect got = v.GetProjectedRect(r, z);
  auto ty = [&](float y) { return (y * std::cos(t) - z * std::sin(t)) * std::cos(t) / w; };
  EXPECT_NEAR(got.xMin, -40 / w, 1e-3f);
  EXPECT_NEAR(got.xMax, 60 / w, 1e-3f);
  EXPECT_NEAR(got.yMin, ty(-10), 1e-3f);
  EXPECT_NEAR(got.yMax, ty(30), 1e-3f);
}

}  // namespace
