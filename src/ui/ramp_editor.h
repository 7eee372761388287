// The colour-ramp editor: a horizontal strip on which the ramp's stops sit
// as small triangles. A click on empty strip adds a stop and asks for its
// colour, a click on a stop recolours it, a drag moves it, and a drag away
// from the strip (or an Alt-click) removes it. The two end stops stay at 0
// and 1 and cannot be removed.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/dialog_control.h"
#include "ui/ramp_stops.h"

// Where the strip lies: a fixed rectangle, or an item's rectangle narrowed
// by one pixel on the left and the right.
struct RampStripPlace {
  std::int32_t itemId = 0;  // 0: `fixed` is the strip
  HostRect fixed{};
};

class RampEditor : public DialogControl {
 public:
  // A mouse up this far outside the strip, or further, removes the stop.
  static constexpr std::int32_t kRemoveDistance = 20;
  // The markers' half width, and how close to the strip's ends a stop may go.
  static constexpr std::int32_t kMarkerHalfWidth = 5;
  // The colour offered for a stop that has none yet.
  static constexpr std::uint32_t kNewStopColour = 0x808080;

  RampEditor(RampStripPlace place, RampStops* stops) : place_(place), stops_(stops) {}

  // The stop whose marker covers x; -1 when none does.
  int StopAt(std::int32_t x) const;
  // The marker's x as drawn, the position clamped 5 pixels inside the ends.
  std::int32_t DrawnMarkerX(float position) const;
  const HostRect& Strip() const { return strip_; }

  void Place(HostDialog dialog) override;
  void Paint(HostDrawer drawer) const override;
  bool Track(HostDialog dialog, HostPointI point, std::int32_t action) override {
    return TrackWithKeys(dialog, point, action, 0);
  }
  bool TrackWithKeys(HostDialog dialog, HostPointI point, std::int32_t action,
                     std::int32_t modifiers) override;
  // The stops are edited in place: nothing to convert.
  void Confirm() override {}

 private:
  void Press(HostPointI point);
  void DragTo(HostPointI point);
  void Release(HostDialog dialog, HostPointI point, std::int32_t modifiers);
  void AskStopColour(HostDialog dialog);

  RampStripPlace place_;
  RampStops* stops_;
  HostRect strip_{};
  bool placed_ = false;
  bool dragging_ = false;
  int current_ = -1;
  HostPointI downPoint_{0, 0};
};
