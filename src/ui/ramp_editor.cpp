/*
 * Implements RampEditor as a DialogControl that edits the caller's RampStops in place. Place fixes
 * the strip rectangle and Paint draws its frame plus one triangle per stop. TrackWithKeys routes a
 * mouse down, drags and the mouse up into Press, DragTo and Release. current_ carries the stop
 * being handled from the press to the release and is -1 when there is none. Indices 0 and 1 are
 * the end stops, which are never dragged or removed.
 */
#include "ui/ramp_editor.h"

#include <algorithm>

#include "host/plugin_suites.h"
#include "ui/choose_colour.h"
#include "ui/colour_swatch.h"
#include "ui/control_ground.h"
#include "ui/control_units.h"
#include "ui/dialog_items.h"

namespace {

constexpr HostRGBColor kUncolouredStopFrame{65535, 0, 0};

// The ends are recognised by index, not by position.
bool IsEndStop(int index) { return index == 0 || index == 1; }

// How far the point lies outside the rectangle (zero or less inside it).
std::int32_t DistanceOutside(const HostRect& r, HostPointI p) {
  // Example: with left 10, right 110, top 0, bottom 20 and point (50, 45), the largest term is 45
  // - 20 = 25.
  return std::max({r.top - p.y, p.y - r.bottom, p.x - r.right, r.left - p.x});
}

}  // namespace

std::int32_t RampEditor::DrawnMarkerX(float position) const {
  const float width = static_cast<float>(strip_.right - strip_.left);
  // A strip with no width would divide by zero, so every marker is put at its left edge.
  if (width <= 0.0f) return strip_.left;
  // The clamp is a fraction of the width: for a 100-pixel strip, inset is 0.05 and position 0
  // draws like 0.05, keeping the triangle on the strip.
  const float inset = kMarkerHalfWidth / width;
  const float p = std::clamp(position, inset, 1.0f - inset);
  return strip_.left + ControlUnits(p * width);
}

int RampEditor::StopAt(std::int32_t x) const {
  const float width = static_cast<float>(strip_.right - strip_.left);
  // The first stop whose hit range covers x wins, so where markers overlap the lowest index, for
  // example an end stop, is picked.
  for (int i = 0; i < stops_->count; ++i) {
    // The marker as drawn but unclamped; one that would stick out on the
    // left is hit over the strip's first 10 pixels.
    const std::int32_t c = strip_.left + ControlUnits(stops_->stops[i].position * width);
    const std::int32_t e = c - kMarkerHalfWidth < strip_.left ? strip_.left + 2 * kMarkerHalfWidth
                                                              : c + kMarkerHalfWidth;
    // A hit range is the 10 pixels ending at hitRight. On a strip from 0 to 100, a stop at 0.5 is
    // hit over about 45..55. A stop at 1.0 is capped at the right edge and is hit over 90..100.
    const std::int32_t hitRight = std::min(e, strip_.right);
    if (hitRight - 2 * kMarkerHalfWidth <= x && x <= hitRight) return i;
  }
  return -1;
}

void RampEditor::Place(HostDialog dialog) {
  strip_ = place_.fixed;
  if (place_.itemId != 0) {
    HostItem item = DialogItem(dialog, place_.itemId);
    // If the item cannot be found or measured, placed_ stays false and Paint and TrackWithKeys do
    // nothing.
    if (!item || Suites().item->GetBounds(item, &strip_) != kHostNoErr) return;
    strip_.left += 1;
    strip_.right -= 1;
  }
  placed_ = true;
}

void RampEditor::Paint(HostDrawer drawer) const {
  if (!placed_) return;
  SetControlColour(drawer, kControlBlack);
  Suites().drawer->FrameRect(drawer, &strip_);
  for (int i = 0; i < stops_->count; ++i) {
    const RampStop& stop = stops_->stops[i];
    const std::int32_t x = DrawnMarkerX(stop.position);
    const HostPointI triangle[3] = {{x, strip_.top + 3},
                                    {x - kMarkerHalfWidth, strip_.bottom - 3},
                                    {x + kMarkerHalfWidth, strip_.bottom - 3}};
    // A coloured stop is filled with its colour, and one without a colour is only outlined.
    if (stop.hasColour) {
      SetControlColour(drawer, SwatchDrawingColour(stop.colour));
      Suites().drawer->FillPolygon(drawer, triangle, 3);
    } else {
      SetControlColour(drawer, kUncolouredStopFrame);
      Suites().drawer->FramePolygon(drawer, triangle, 3);
    }
  }
}

void RampEditor::Press(HostPointI point) {
  downPoint_ = point;
  dragging_ = true;
  current_ = StopAt(point.x);
  // A click on empty strip appends a stop at the click's fraction: x 30 on a strip from 0 to 100
  // gives 0.3. If the append fails, current_ stays -1 and the release does nothing.
  if (current_ < 0) {
    const float position = static_cast<float>(point.x - strip_.left) /
                           static_cast<float>(strip_.right - strip_.left);
    if (AppendRampStop(stops_, position)) current_ = stops_->count - 1;
  }
  // Clearing moved lets a click without a drag count as a request to recolour on release.
  if (current_ >= 0) stops_->stops[current_].moved = 0;
}

void RampEditor::DragTo(HostPointI point) {
  // End stops ignore drags.
  if (current_ < 0 || IsEndStop(current_)) return;
  // Clamping keeps the stop 5 pixels inside the ends, so on a 100-pixel strip its position stays
  // within 0.05..0.95.
  const std::int32_t x =
      std::clamp(point.x, strip_.left + kMarkerHalfWidth, strip_.right - kMarkerHalfWidth);
  RampStop& stop = stops_->stops[current_];
  stop.position =
      static_cast<float>(x - strip_.left) / static_cast<float>(strip_.right - strip_.left);
  // A moved stop that already has a colour does not open the chooser on release.
  stop.moved = 1;
}

// Opens the colour chooser on the current stop. Cancel removes a stop that
// still has no colour (the one just added); an end stop keeps its state.
void RampEditor::AskStopColour(HostDialog dialog) {
  RampStop& stop = stops_->stops[current_];
  std::uint32_t picked = stop.hasColour ? stop.colour : kNewStopColour;
  if (ChooseColour(dialog, &picked)) {
    stop.colour = WithPickedRgb(stop.colour, picked);
    stop.hasColour = 1;
  } else if (!stop.hasColour && !IsEndStop(current_)) {
    RemoveRampStop(stops_, current_);
    // The removed stop's index no longer names it.
    current_ = -1;
  }
}

void RampEditor::Release(HostDialog dialog, HostPointI point, std::int32_t modifiers) {
  dragging_ = false;
  if (current_ < 0) return;
  // Alt, or a release 20 or more pixels outside the strip, removes the stop. An end stop only
  // beeps and stays.
  const bool removal = (modifiers & kAltKey) != 0 || DistanceOutside(strip_, point) >= kRemoveDistance;
  if (removal) {
    if (IsEndStop(current_)) {
      Suites().system->Beep();
    } else {
      RemoveRampStop(stops_, current_);
    }
    current_ = -1;
    return;
  }
  const RampStop& stop = stops_->stops[current_];
  // The chooser opens for a stop with no colour yet, such as one just added, or for a stop clicked
  // without dragging.
  if (!stop.hasColour || !stop.moved) AskStopColour(dialog);
}

bool RampEditor::TrackWithKeys(HostDialog dialog, HostPointI point, std::int32_t action,
                               std::int32_t modifiers) {
  // An unplaced or zero-width strip takes no events, which also keeps the divisions in Press and
  // DragTo safe.
  if (!placed_ || strip_.right <= strip_.left) return false;
  if (action == kMouseDown) {
    // A press starts over, wherever an earlier drag was left.
    dragging_ = false;
    if (!ControlContains(strip_, point)) return false;
    Press(point);
  } else if (!dragging_) {
    // Outside a press, other events only report whether the point lies on the strip.
    return ControlContains(strip_, point);
  } else if (action == kMouseDrag) {
    DragTo(point);
  } else {
    Release(dialog, point, modifiers);
  }
  // Every handled event redraws the whole dialog.
  RedrawDialog(dialog);
  return true;
}
