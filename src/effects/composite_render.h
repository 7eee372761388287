// CompositeRender: runs an effect list over a curve group and composites the
// layers it makes into one bitmap placed at a rectangle of the document.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class CCurveGroup;
class CEffectSettings;
class FPRect;

// Each non-procedural effect renders a layer of its own; procedural effects
// modify the layer of the effect before them (or, leading the list, get a
// layer of the group's size to draw on); an offset effect changes the shape
// the following effects render, always starting from the shape as it was at
// the first offset. The layers are composited in order at one pixel per unit.
//
//   group   in: the shape; out: the current group (the caller owns it).
//   list    consumed: every settings object is destroyed.
//   header, bits, rect
//           in: an optional input bitmap (*bits non-null) with its header and
//           rectangle, which becomes the first layer; out: the composite and
//           the rectangle it covers. *bits is null when nothing was composited.
//
// When a layer cannot be allocated the call ends early: the caller keeps
// *bits and *rect as they were (an input bitmap stays the caller's) and
// receives the current group.
void CompositeRender(CCurveGroup** group, CEffectSettings* list, BITMAPINFOHEADER* header,
                     std::uint8_t** bits, FPRect* rect);
