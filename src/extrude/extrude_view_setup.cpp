#include "extrude/extrude_view_setup.h"

#include "extrude/view3d.h"
#include "geometry/matrix3d.h"

void SetUpExtrudeView(CView3D* view, const FPRect& bounds, const RPoint2& vanishing, float D) {
  view->Reset();
  view->SetViewDistance(D);
  const RPoint2 c = bounds.GetCenter();
  CMatrix3D object = CMatrix3D::MakeIdentity();
  object.Translate(RPoint3(-c.x, -c.y, 0.0f));
  view->SetObjMatrix(object);
  // Moving the view-space origin right and down moves the world the other way.
  CMatrix3D viewMatrix = CMatrix3D::MakeIdentity();
  viewMatrix.Translate(
      RPoint3(-vanishing.x * bounds.GetWidth(), vanishing.y * bounds.GetHeight(), 0.0f));
  view->SetViewMatrix(viewMatrix);
}
