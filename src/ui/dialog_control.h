// A control the plug-in draws and drives itself inside an empty item of a
// dialog (a group box): the common dialog paints it after the swatches and
// hands it the mouse before them.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class DialogControl {
 public:
  virtual ~DialogControl() = default;
  // The first draw: reads the item's rectangle and lays the control out in it.
  virtual void Place(HostDialog dialog) = 0;
  virtual void Paint(HostDrawer drawer) const = 0;
  // A mouse event at `point` with `action`; false when it is not the
  // control's, so that the swatches may take it.
  virtual bool Track(HostDialog dialog, HostPointI point, std::int32_t action) = 0;
  // The same event with the modifier keys held (kAltKey...); controls that
  // read no keys leave it to Track.
  virtual bool TrackWithKeys(HostDialog dialog, HostPointI point, std::int32_t action,
                             std::int32_t /*modifiers*/) {
    return Track(dialog, point, action);
  }
  // OK: converts what the control shows back into the values it edits.
  virtual void Confirm() = 0;
};
