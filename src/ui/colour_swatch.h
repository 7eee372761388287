// A colour swatch: a group box of the dialog painted in a colour value, which
// opens the colour chooser when clicked. It edits the red, green and blue
// bytes of the value and keeps the fourth.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

struct ColourSwatch {
  std::int32_t itemId = 0;
  std::uint32_t* colour = nullptr;  // the working value it shows and edits
  HostRect rect{};                  // the item's bounds, read on the first draw
};

// The drawing colour of a colour value: each byte times 257, so 0..255 spans
// the full 16-bit range 0..65535.
HostRGBColor SwatchDrawingColour(std::uint32_t colour);
// What is filled: the rectangle with its right and bottom pulled in by 3.
HostRect SwatchPaintRect(const HostRect& rect);
// True when the point lies in the rectangle, its edges included.
bool SwatchContains(const HostRect& rect, HostPointI point);
// The colour with its red, green and blue replaced by those of `picked`.
std::uint32_t WithPickedRgb(std::uint32_t colour, std::uint32_t picked);

// Reads the swatch's rectangle from its item's bounds.
void ReadSwatchRect(HostDialog dialog, ColourSwatch* swatch);
void PaintSwatch(HostDrawer drawer, const ColourSwatch& swatch);
// A mouse event at `point` with `action`: outside the swatch it is not the
// swatch's (false). Inside, a press only redraws; a release opens the colour
// chooser on the swatch's colour, takes a picked colour's red, green and blue
// and redraws the dialog. *picked tells whether a colour was picked.
bool TrackSwatch(HostDialog dialog, ColourSwatch* swatch, HostPointI point, std::int32_t action,
                 bool* picked);
