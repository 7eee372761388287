// CView3D: the perspective camera of the 3D extrusion. It holds a view matrix
// (world to view), its inverse, an object matrix (object to world) and their
// product (object to view), a viewing distance D and a screen offset, and maps
// points between object, world, view and screen space.
//
// View space has the eye on the positive z axis at distance D from the origin,
// looking toward the origin; screen space has y pointing down. Points are row
// vectors multiplied on the left of a CMatrix3D. A view is a value object.
#pragma once

#include "geometry/matrix3d.h"
#include "geometry/point.h"
#include "geometry/rect.h"
#include "geometry/screen_rect.h"

class CView3D {
 public:
  // Identity matrices, then Reset.
  CView3D();
  CView3D(const CView3D&) = default;
  CView3D& operator=(const CView3D&) = default;
  virtual ~CView3D() = default;

  // View matrix and its inverse = identity, object-to-view = view matrix,
  // D = 250, near = 0.1, far = 1000, pixel offset (100, 100). The object
  // matrix is kept (so object-to-view disagrees with it until the next
  // SetViewMatrix or SetObjMatrix).
  void Reset();
  // Copies every field.
  void CopySettings(const CView3D& other) { *this = other; }
  // viewport = r normalised (left <= right, top <= bottom); pixel offset =
  // the integer centre, halving rounded down.
  void Init(const RECT& r);
  const RECT& GetViewport() const { return viewport; }

  void SetPixelOffset(const RPoint2& p) { pixelOffset = p; }
  RPoint2 GetPixelOffset() const { return pixelOffset; }

  CMatrix3D GetViewMatrix() const { return viewMatrix; }
  CMatrix3D GetViewInvMat() const { return viewInverse; }
  CMatrix3D GetObjMatrix() const { return objMatrix; }
  CMatrix3D GetObjToViewMatrix() const { return objToView; }
  // view = m; view inverse = m inverted; object-to-view = object * view.
  virtual void SetViewMatrix(const CMatrix3D& m);
  // object = m; object-to-view = object * view.
  void SetObjMatrix(const CMatrix3D& m);

  float GetViewDistance() const { return viewDistance; }
  void SetViewDistance(float d) { viewDistance = d; }
  // Stored and copied only.
  void SetNearClippingDistance(float d) { nearClip = d; }
  void SetFarClippingDistance(float d) { farClip = d; }
  float GetNearClippingDistance() const { return nearClip; }
  float GetFarClippingDistance() const { return farClip; }

  // (0, 0, D) and (0, 0, 0) mapped by the view inverse; direction = poi - eye.
  RPoint3 GetEyePoint() const;
  RPoint3 GetPointOfInterest() const;
  RPoint3 GetViewDirection() const;
  // 2 * atan((extent / 144) / D) for the viewport width and height (radians);
  // null pointers are skipped.
  void GetFOV(float* horizontal, float* vertical) const;

  // View space to screen: s = D / (D - p.z); (p.x*s + ox, -p.y*s + oy, -p.z*s).
  // Divides by zero on the eye plane p.z = D.
  RPoint3 Project(const RPoint3& p) const;
  void Project(const RPoint3& p, RPoint3* out) const { *out = Project(p); }
  // Screen to view, the exact inverse of Project.
  RPoint3 Unproject(const RPoint3& q) const;
  void Unproject(const RPoint3* in, RPoint3* out) const { *out = Unproject(*in); }

  // (p.z + D) / D.
  float GetHomogeneousComponent(const RPoint3& p) const;
  // v = p * object-to-view; (v.x, -v.y, -v.z, (D - v.z) / D).
  HPoint3 ObjToHomogeneous(const RPoint3& p) const;

  // Project(p * view matrix).
  RPoint3 WorldToScreen(const RPoint3& p) const;
  void WorldToScreen(const RPoint3& p, RPoint3* out) const { *out = WorldToScreen(p); }
  // Unproject(q) * view inverse.
  RPoint3 ScreenToWorld(const RPoint3& q) const;
  void ScreenToWorld(const RPoint3* in, RPoint3* out) const { *out = ScreenToWorld(*in); }
  // Project(p * object-to-view).
  RPoint3 ObjToScreen(const RPoint3& p) const;
  void ObjToScreen(const RPoint3& p, RPoint3* out) const { *out = ObjToScreen(p); }
  void ObjToScreen(const RPoint3* p, RPoint3* out) const { *out = ObjToScreen(*p); }

  // The object-plane area covered by r moved to object depth z and seen in
  // perspective: each corner (x, y, z) goes to view space, is divided by
  // (z + D) / D, and comes back through the inverse object-to-view matrix.
  FPRect GetProjectedRect(const FPRect& r, float z) const;

 private:
  RECT viewport;
  CMatrix3D viewMatrix;
  CMatrix3D viewInverse;
  CMatrix3D objMatrix;
  CMatrix3D objToView;
  RPoint2 pixelOffset;
  float viewDistance;
  float nearClip;
  float farClip;
};
