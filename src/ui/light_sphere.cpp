#include "ui/light_sphere.h"

#include <cmath>

#include "geometry/matrix3d.h"
#include "host/plugin_suites.h"
#include "ui/control_ground.h"
#include "ui/control_units.h"
#include "ui/dialog_items.h"

namespace {

// The arrowhead in its own frame: the apex at the origin, the axis along +z,
// the base a square of half-width 0.5 at z = -1.5, all scaled by 10.
constexpr float kArrowScale = 10.0f;

// A side face: its outward normal and its two base corners.
struct ArrowModelFace {
  RPoint3 normal;
  RPoint3 cornerA, cornerB;
};

const ArrowModelFace kArrowModelFaces[4] = {
    {RPoint3(1.5f, 0.0f, 0.5f), RPoint3(0.5f, -0.5f, -1.5f), RPoint3(0.5f, 0.5f, -1.5f)},
    {RPoint3(0.0f, 1.5f, 0.5f), RPoint3(0.5f, 0.5f, -1.5f), RPoint3(-0.5f, 0.5f, -1.5f)},
    {RPoint3(-1.5f, 0.0f, 0.5f), RPoint3(-0.5f, 0.5f, -1.5f), RPoint3(-0.5f, -0.5f, -1.5f)},
    {RPoint3(0.0f, -1.5f, 0.5f), RPoint3(-0.5f, -0.5f, -1.5f), RPoint3(0.5f, -0.5f, -1.5f)},
};

// The arrowhead's frame in the item: its z axis along the light as drawn
// (y downwards), its origin at the tip. The up vector is the y axis unless
// the direction runs along it.
CMatrix3D ArrowFrame(HostPointI tip, const RPoint3& light) {
  const RPoint3 dir(light.x, -light.y, light.z);
  const bool alongY = FloatCompare(dir.y, 1.0f) == 0 || FloatCompare(dir.y, -1.0f) == 0;
  const RPoint3 up = alongY ? RPoint3(0.0f, 0.0f, -1.0f) : RPoint3(0.0f, 1.0f, 0.0f);
  const RPoint3 apex(static_cast<float>(tip.x), static_cast<float>(tip.y), 0.0f);
  // The direction-and-up matrix takes the item into the arrow's frame; its
  // inverse places the arrow in the item.
  return CMatrix3D::MakeDirUpMatrix(apex, dir, up).Inverse();
}

HostPointI ProjectArrowCorner(const RPoint3& corner, const CMatrix3D& frame) {
  const RPoint3 p = (corner * kArrowScale).Transform(frame);
  return HostPointI{ControlUnits(p.x), ControlUnits(p.y)};
}

}  // namespace

HostRect LightSphereSquare(const HostRect& rect) {
  HostRect q{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
  const std::int32_t w = q.right - q.left, h = q.bottom - q.top;
  if (w > h) {
    q.left += (w - h) / 2;
    q.right -= (w - h) / 2;
  } else {
    q.top += (h - w) / 2;
    q.bottom -= (h - w) / 2;
  }
  return q;
}

int ArrowheadFaces(HostPointI tip, const RPoint3& light, ArrowFace faces[4]) {
  const CMatrix3D frame = ArrowFrame(tip, light);
  int count = 0;
  for (const ArrowModelFace& face : kArrowModelFaces) {
    // Faces whose normal points towards the viewer (+z) are seen.
    if (FloatSign(face.normal.TransformVect(frame).z) <= 0) continue;
    faces[count++] = ArrowFace{{tip, ProjectArrowCorner(face.cornerA, frame),
                                ProjectArrowCorner(face.cornerB, frame)}};
  }
  return count;
}

void LightSphere::PlaceOn(const HostRect& rect) {
  rect_ = rect;
  square_ = LightSphereSquare(rect);
  centre_ = HostPointI{(square_.left + square_.right) / 2, (square_.top + square_.bottom) / 2};
  radius_ = (square_.right - square_.left) / 2;
  dragging_ = false;
  placed_ = true;
}

HostPointI LightSphere::Tip() const {
  return HostPointI{ControlUnits(centre_.x + radius_ * light_->x),
                    ControlUnits(centre_.y - radius_ * light_->y)};
}

bool LightSphere::TrackPoint(HostPointI point, std::int32_t action) {
  if (!placed_ || (!dragging_ && !ControlContains(rect_, point))) return false;
  if (action == kMouseUp) {
    dragging_ = false;
    return true;
  }
  dragging_ = true;
  // The mouse's offset from the centre is the light's x and -y on a sphere
  // of radius r; z completes it to length r (0 on and beyond the rim, where
  // the offset is pulled back onto the rim).
  const float r = static_cast<float>(radius_);
  RPoint2 v(static_cast<float>(point.x - centre_.x), static_cast<float>(point.y - centre_.y));
  float z = 0.0f;
  if (v.Mag() > r) {
    v.Normalize(r);
  } else {
    z = std::sqrt(std::fmax(0.0f, r * r - (v.x * v.x + v.y * v.y)));
  }
  RPoint3 light(v.x, -v.y, z);
  light.Normalize();
  // A sphere of no size gives no direction: the light stays.
  if (FloatSign(light.Mag()) != 0) *light_ = light;
  return true;
}

void LightSphere::Place(HostDialog dialog) {
  HostRect bounds{};
  HostItem item = DialogItem(dialog, itemId_);
  if (item && Suites().item->GetBounds(item, &bounds) == kHostNoErr) PlaceOn(bounds);
}

void LightSphere::Paint(HostDrawer drawer) const {
  if (!placed_) return;
  PaintControlGround(drawer, rect_);
  Suites().drawer->FrameOval(drawer, &square_);
  const HostPointI tip = Tip();
  Suites().drawer->DrawLine(drawer, &centre_, &tip);
  ArrowFace faces[4];
  const int count = ArrowheadFaces(tip, *light_, faces);
  for (int i = 0; i < count; ++i) {
    SetControlColour(drawer, kControlWhite);
    Suites().drawer->FillPolygon(drawer, faces[i].points, 3);
    SetControlColour(drawer, kControlBlack);
    Suites().drawer->FramePolygon(drawer, faces[i].points, 3);
  }
}

bool LightSphere::Track(HostDialog dialog, HostPointI point, std::int32_t action) {
  if (!TrackPoint(point, action)) return false;
  RedrawDialog(dialog);
  return true;
}
