// The highlight spot editor: a white square standing for the shape's bounds
// with a circle on it, the light spot. Its centre handle C moves the spot,
// its size handle S on the rim sets the radius |S - C|.
#pragma once

#include <cstdint>

#include "geometry/point.h"
#include "host/dialog_suites.h"
#include "ui/dialog_control.h"

class HighlightSpot : public DialogControl {
 public:
  enum class Handle { kNone, kCentre, kSize };

  // Edits the light position (fractions of the bounds) and size (a fraction
  // of the smaller side) of the item `itemId`.
  HighlightSpot(std::int32_t itemId, RPoint2* lightPosition, float* size)
      : itemId_(itemId), lightPosition_(lightPosition), size_(size) {}

  // Lays the spot out on the rectangle: C at the light position, S right of
  // C by half the diameter (the diameter truncated to whole units first).
  void PlaceOn(const HostRect& rect);
  // A mouse event on the placed spot; false when no handle is picked and the
  // point lies outside the rectangle.
  bool TrackPoint(HostPointI point, std::int32_t action);

  void Place(HostDialog dialog) override;
  void Paint(HostDrawer drawer) const override;
  bool Track(HostDialog dialog, HostPointI point, std::int32_t action) override;
  // size = the whole part of the diameter over the smaller side, position =
  // C relative to the rectangle. Nothing before the spot was placed.
  void Confirm() override;

  RPoint2 Centre() const { return centre_; }
  RPoint2 SizeHandle() const { return sizeHandle_; }
  float Radius() const { return sizeHandle_.Distance(centre_); }
  Handle Picked() const { return picked_; }

 private:
  std::int32_t itemId_;
  RPoint2* lightPosition_;
  float* size_;
  bool placed_ = false;
  HostRect rect_{};
  RPoint2 centre_{0.0f, 0.0f};
  RPoint2 sizeHandle_{0.0f, 0.0f};
  Handle picked_ = Handle::kNone;
};
