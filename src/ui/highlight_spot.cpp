/*
 * Edits a highlight's light position and size with a circle and two handles inside a dialog item.
 * Place reads the item's bounds and PlaceOn turns the stored fractions into dialog points;
 * TrackPoint moves the handles on mouse events and Track redraws after each event it takes;
 * Confirm turns the points back into fractions. Nothing is painted, tracked or confirmed before
 * the spot is placed.
 */
#include "ui/highlight_spot.h"

#include <algorithm>

#include "host/plugin_suites.h"
#include "ui/control_ground.h"
#include "ui/control_units.h"
#include "ui/dialog_items.h"

namespace {

// A handle is picked by a press within this distance of it.
constexpr float kSpotPickDistance = 6.0f;

RPoint2 SpotPointOf(HostPointI p) { return RPoint2(static_cast<float>(p.x), static_cast<float>(p.y)); }

// A black square from 2 units left of and above the point to 2 right of and
// below it, with the square shrunk by 1 on every side in white inside.
void PaintSpotHandle(HostDrawer drawer, RPoint2 p) {
  const std::int32_t x = ControlUnits(p.x), y = ControlUnits(p.y);
  const HostRect outer{x - 2, y - 2, x + 2, y + 2};
  const HostRect inner{x - 1, y - 1, x + 1, y + 1};
  SetControlColour(drawer, kControlBlack);
  Suites().drawer->FillRect(drawer, &outer);
  SetControlColour(drawer, kControlWhite);
  Suites().drawer->FillRect(drawer, &inner);
}

}  // namespace

void HighlightSpot::PlaceOn(const HostRect& rect) {
  rect_ = rect;
  const float w = static_cast<float>(rect.right - rect.left);
  const float h = static_cast<float>(rect.bottom - rect.top);
  // With a 100 by 80 rectangle and light position (0.5, 0.5), C lands 50 right of and 40 below its
  // top-left corner.
  centre_ = RPoint2(rect.left + w * lightPosition_->x, rect.top + h * lightPosition_->y);
  const std::int32_t diameter = ControlUnits(*size_ * std::min(w, h));
  // With size 0.5 the diameter is 40 and S sits 20 right of C; a diameter of 41 also gives 20, as
  // the half is taken in whole units.
  sizeHandle_ = RPoint2(centre_.x + static_cast<float>(diameter / 2), centre_.y);
  picked_ = Handle::kNone;
  placed_ = true;
}

bool HighlightSpot::TrackPoint(HostPointI point, std::int32_t action) {
  // Once a handle is picked, drags outside the rectangle still move it, so a handle can be pulled
  // past the edge.
  if (!placed_ || (picked_ == Handle::kNone && !ControlContains(rect_, point))) return false;
  const RPoint2 mouse = SpotPointOf(point);
  if (action == kMouseDown) {
    // The centre is tested first, so when both handles lie within 6 units of the press the centre
    // wins.
    if (mouse.Distance(centre_) <= kSpotPickDistance) {
      picked_ = Handle::kCentre;
    } else if (mouse.Distance(sizeHandle_) <= kSpotPickDistance) {
      picked_ = Handle::kSize;
    } else {
      // A press inside the rectangle but away from both handles is still taken, so it is not
      // passed on to the swatches.
      picked_ = Handle::kNone;
    }
  } else if (action == kMouseDrag && picked_ == Handle::kCentre) {
    // The size handle follows the centre, so the radius stays.
    sizeHandle_ += mouse - centre_;
    centre_ = mouse;
  } else if (action == kMouseDrag && picked_ == Handle::kSize) {
    sizeHandle_ = mouse;
  } else if (action == kMouseUp) {
    picked_ = Handle::kNone;
  }
  return true;
}

void HighlightSpot::Place(HostDialog dialog) {
  HostRect bounds{};
  HostItem item = DialogItem(dialog, itemId_);
  // A missing item or a failed bounds read leaves the spot unplaced.
  if (item && Suites().item->GetBounds(item, &bounds) == kHostNoErr) PlaceOn(bounds);
}

void HighlightSpot::Paint(HostDrawer drawer) const {
  if (!placed_) return;
  PaintControlGround(drawer, rect_);
  const float radius = Radius();
  const HostRect circle{ControlUnits(centre_.x - radius), ControlUnits(centre_.y - radius),
                        ControlUnits(centre_.x + radius), ControlUnits(centre_.y + radius)};
  Suites().drawer->FrameOval(drawer, &circle);
  PaintSpotHandle(drawer, centre_);
  PaintSpotHandle(drawer, sizeHandle_);
}

bool HighlightSpot::Track(HostDialog dialog, HostPointI point, std::int32_t action) {
  if (!TrackPoint(point, action)) return false;
  RedrawDialog(dialog);
  return true;
}

void HighlightSpot::Confirm() {
  if (!placed_) return;
  const float w = static_cast<float>(rect_.right - rect_.left);
  const float h = static_cast<float>(rect_.bottom - rect_.top);
  // A rectangle with no width or height keeps the stored values.
  if (w <= 0.0f || h <= 0.0f) return;
  // Continuing the example, radius 20 gives diameter 40 and size 40 / 80 = 0.5, the value it
  // started with.
  const float diameter = static_cast<float>(ControlUnits(2.0f * Radius()));
  *size_ = diameter / (w >= h ? h : w);
  *lightPosition_ = RPoint2((centre_.x - rect_.left) / w, (centre_.y - rect_.top) / h);
}
