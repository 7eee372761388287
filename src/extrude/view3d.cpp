/*
 * Implements the perspective camera. Init derives the viewport and its screen centre, and
 * SetViewMatrix and SetObjMatrix keep the cached inverse and the object-to-view product in step.
 * The projection routines scale view-space points by s = D / (D - z) and add the pixel offset.
 * Every mapping reads the cached objToView or viewInverse, so matrices must change only through
 * these setters.
 */
#include "extrude/view3d.h"

#include <cmath>

namespace {

// floor((a + b) / 2) without overflowing the sum.
long FloorHalfSum(long a, long b) { return (a >> 1) + (b >> 1) + (a & b & 1); }

}  // namespace

// The object matrix is set here because Reset leaves it alone; Reset's objToView = viewMatrix only
// agrees while objMatrix is the identity.
CView3D::CView3D() : viewport{0, 0, 0, 0} {
  viewMatrix.Identity();
  viewInverse.Identity();
  objMatrix.Identity();
  objToView.Identity();
  Reset();
}

void CView3D::Reset() {
  viewMatrix.Identity();
  viewInverse.Identity();
  objToView = viewMatrix;
  viewDistance = 250.0f;
  nearClip = 0.1f;
  farClip = 1000.0f;
  pixelOffset = RPoint2(100.0f, 100.0f);
}

void CView3D::Init(const RECT& r) {
  viewport.left = r.left < r.right ? r.left : r.right;
  viewport.right = r.left < r.right ? r.right : r.left;
  viewport.top = r.top < r.bottom ? r.top : r.bottom;
  viewport.bottom = r.top < r.bottom ? r.bottom : r.top;
  // Example: viewport (-3, 0)-(0, 101) gives offset (-2, 50), since FloorHalfSum(-3, 0) is -2 =
  // floor(-1.5).
  pixelOffset = RPoint2(static_cast<float>(FloorHalfSum(viewport.left, viewport.right)),
                        static_cast<float>(FloorHalfSum(viewport.top, viewport.bottom)));
}

void CView3D::SetViewMatrix(const CMatrix3D& m) {
  viewMatrix = m;
  viewInverse = m.Inverse();
  // The object transform comes first, then the view: a point goes object to world to view.
  objToView = objMatrix * viewMatrix;
}

void CView3D::SetObjMatrix(const CMatrix3D& m) {
  objMatrix = m;
  objToView = objMatrix * viewMatrix;
}

RPoint3 CView3D::GetEyePoint() const { return RPoint3(0.0f, 0.0f, viewDistance) * viewInverse; }

RPoint3 CView3D::GetPointOfInterest() const { return RPoint3(0.0f, 0.0f, 0.0f) * viewInverse; }

RPoint3 CView3D::GetViewDirection() const { return GetPointOfInterest() - GetEyePoint(); }

void CView3D::GetFOV(float* horizontal, float* vertical) const {
  // Extents in double: the difference of two longs may exceed a long.
  auto fov = [this](double extent) {
    return static_cast<float>(2.0 * std::atan((extent / 144.0) / viewDistance));
  };
  if (horizontal) *horizontal = fov(static_cast<double>(viewport.right) - static_cast<double>(viewport.left));
  if (vertical) *vertical = fov(static_cast<double>(viewport.bottom) - static_cast<double>(viewport.top));
}

RPoint3 CView3D::Project(const RPoint3& p) const {
  // With D = 250, a point at z = 50 (toward the eye) gets s = 1.25 and one at z = -250 gets s =
  // 0.5.
  const float s = viewDistance / (viewDistance - p.z);
  return RPoint3(p.x * s + pixelOffset.x, -p.y * s + pixelOffset.y, -p.z * s);
}

RPoint3 CView3D::Unproject(const RPoint3& q) const {
  const RPoint3 r(q.x - pixelOffset.x, q.y - pixelOffset.y, q.z);
  // f = D / (D - q.z) equals 1 / s of the Project call that produced q, which is why all three
  // components come back unchanged.
  const float f = q.z / (viewDistance - q.z) + 1.0f;
  return RPoint3(r.x * f, -(r.y * f), -(r.z * f));
}

float CView3D::GetHomogeneousComponent(const RPoint3& p) const { return (p.z + viewDistance) / viewDistance; }

HPoint3 CView3D::ObjToHomogeneous(const RPoint3& p) const {
  const RPoint3 v = p * objToView;
  // w is 1 / s from Project, so dividing x and y by w reproduces Project's screen position without
  // the pixel offset.
  return HPoint3(v.x, -v.y, -v.z, (viewDistance - v.z) / viewDistance);
}

RPoint3 CView3D::WorldToScreen(const RPoint3& p) const { return Project(p * viewMatrix); }

RPoint3 CView3D::ScreenToWorld(const RPoint3& q) const { return Unproject(q) * viewInverse; }

RPoint3 CView3D::ObjToScreen(const RPoint3& p) const { return Project(p * objToView); }

FPRect CView3D::GetProjectedRect(const FPRect& r, float z) const {
  const CMatrix3D back = objToView.Inverse();
  FPRect out;
  for (int i = 0; i < 4; ++i) {
    const RPoint2 corner = r.GetPoint(i);
    const RPoint3 q(corner.x, corner.y, z);
    const float w = GetHomogeneousComponent(q);
    const RPoint3 t = q * objToView;
    const RPoint3 u = RPoint3(t.x / w, t.y / w, 0.0f) * back;
    if (i == 0)
      out.InitToPoint(u.x, u.y);
    else
      out.Union(u.x, u.y);
  }
  return out;
}
