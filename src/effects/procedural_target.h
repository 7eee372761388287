// The rule by which the procedural effects (noise, highlight, bevel, lens
// flare) choose the bitmap they modify when the composite renderer applies
// them: the previous effect's rendering or the composite built so far.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class FPRect;

// True for the apply types that make an effect procedural (to the previous
// rendering or to the composite).
inline int IsProceduralApplyType(int applyType) { return applyType == 1 || applyType == 2; }

// A bitmap with its rectangle; bits is null when there is nothing to draw on.
struct ProceduralTarget {
  FPRect* rect = nullptr;
  BITMAPINFOHEADER* header = nullptr;
  std::uint8_t* bits = nullptr;
};

// Chooses the target. Apply type 0: returns false (the effect takes no
// part). Apply type 2 with index >= 2 and a composite: the composite.
// Otherwise the previous rendering when it has pixels, else the composite
// when it has pixels, else a target without pixels. Returns true whenever the
// effect takes part, even when there is nothing to draw on.
bool SelectProceduralTarget(int applyType, int index, FPRect* previousRect,
                            BITMAPINFOHEADER* previousHeader, std::uint8_t* previousBits,
                            FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
                            std::uint8_t* compositeBits, ProceduralTarget* target);
