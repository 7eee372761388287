#include "ui/control_ground.h"

#include "host/plugin_suites.h"
#include "ui/colour_swatch.h"

void SetControlColour(HostDrawer drawer, const HostRGBColor& colour) {
  Suites().drawer->SetRGBColor(drawer, &colour);
}

void PaintControlGround(HostDrawer drawer, const HostRect& rect) {
  // The same inset as a swatch's paint: the frame's right and bottom edges
  // stay clear of the fill.
  const HostRect ground = SwatchPaintRect(rect);
  SetControlColour(drawer, kControlWhite);
  Suites().drawer->FillRect(drawer, &ground);
  SetControlColour(drawer, kControlBlack);
  Suites().drawer->FrameRect(drawer, &rect);
}

bool ControlContains(const HostRect& rect, HostPointI point) { return SwatchContains(rect, point); }
