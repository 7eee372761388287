// The bevel's light sphere: a circle standing for the lit hemisphere, seen
// from the viewer. Dragging on it points the light vector at the mouse's
// spot of the sphere; a line from the centre with a pyramid arrowhead at its
// tip shows the vector.
#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "host/dialog_suites.h"
#include "ui/dialog_control.h"

// The square the sphere is drawn in: the rectangle pulled in by 2, its longer
// sides shrunk evenly (half the difference each, in whole units) to square it.
HostRect LightSphereSquare(const HostRect& rect);

// One side face of the arrowhead as it is drawn: the tip, then two corners
// of the base.
struct ArrowFace {
  HostPointI points[3];
};

// The side faces of the arrowhead at `tip` for the light vector that face
// the viewer, in the order +x, +y, -x, -y of the pyramid's own frame; the
// count is returned.
int ArrowheadFaces(HostPointI tip, const RPoint3& light, ArrowFace faces[4]);

class LightSphere : public DialogControl {
 public:
  // Edits the light vector (unit length) through the item `itemId`.
  LightSphere(std::int32_t itemId, RPoint3* light) : itemId_(itemId), light_(light) {}

  void PlaceOn(const HostRect& rect);
  // A mouse event on the placed sphere; false when not dragging and the
  // point lies outside the item.
  bool TrackPoint(HostPointI point, std::int32_t action);

  void Place(HostDialog dialog) override;
  void Paint(HostDrawer drawer) const override;
  bool Track(HostDialog dialog, HostPointI point, std::int32_t action) override;
  // The light vector is edited in place: nothing to convert.
  void Confirm() override {}

  HostPointI Centre() const { return centre_; }
  std::int32_t Radius() const { return radius_; }
  // The end of the line: the centre plus the radius times (L.x, -L.y).
  HostPointI Tip() const;
  bool Dragging() const { return dragging_; }

 private:
  std::int32_t itemId_;
  RPoint3* light_;
  bool placed_ = false;
  HostRect rect_{};
  HostRect square_{};
  HostPointI centre_{0, 0};
  std::int32_t radius_ = 0;
  bool dragging_ = false;
};
