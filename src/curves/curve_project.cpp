// Perspective projection of curves through the 3D view: a point (x, y) at
// object depth z goes through the object-to-view matrix and is divided by the
// view's homogeneous component for that depth.
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "extrude/view3d.h"

void CCurve::ProjectToView(const CView3D& view, float z) {
  const CMatrix3D objToView = view.GetObjToViewMatrix();
  // w = (z + D) / D depends only on the depth, the same for every point.
  const float w = view.GetHomogeneousComponent(RPoint3(0.0f, 0.0f, z));
  auto project = [&](RPoint2& p) {
    const RPoint3 v = RPoint3(p.x, p.y, z) * objToView;
    p = RPoint2(v.x / w, v.y / w);
  };
  project(start);
  for (CCurveSeg* s = firstSeg; s; s = s->next) {
    project(s->end);
    if (s->type == kQuadSeg) project(static_cast<CQuadSeg*>(s)->ctrl);
  }
}

void CCurveGroup::ProjectToView(const CView3D& view, float z) {
  for (CCurveGroup* n = this; n; n = NextInForest(n, this)) {
    if (n->curve) n->curve->ProjectToView(view, z);
  }
}
