// What the custom controls paint first: their item as a white ground in a
// black frame, and the two colours they draw in.
#pragma once

#include "host/dialog_suites.h"

constexpr HostRGBColor kControlBlack{0, 0, 0};
constexpr HostRGBColor kControlWhite{65535, 65535, 65535};

void SetControlColour(HostDrawer drawer, const HostRGBColor& colour);
// Fills the rectangle, its right and bottom pulled in by 3, with white and
// frames the whole rectangle in black. The colour stays black.
void PaintControlGround(HostDrawer drawer, const HostRect& rect);
// True when the point lies in the rectangle, its edges included.
bool ControlContains(const HostRect& rect, HostPointI point);
