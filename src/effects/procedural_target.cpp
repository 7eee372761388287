/*
 * Chooses which bitmap a procedural effect modifies, copying the pointers of the previous
 * rendering or of the composite into the result.
 */
#include "effects/procedural_target.h"

bool SelectProceduralTarget(int applyType, int index, FPRect* previousRect,
                            BITMAPINFOHEADER* previousHeader, std::uint8_t* previousBits,
                            FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
                            std::uint8_t* compositeBits, ProceduralTarget* target) {
  *target = ProceduralTarget();
  if (applyType == 0) return false;
  const ProceduralTarget previous{previousRect, previousHeader, previousBits};
  const ProceduralTarget composite{compositeRect, compositeHeader, compositeBits};
  // Example: apply type 2 at index 1 skips this branch and takes the previous rendering when it
  // has pixels, even though a composite exists.
  if (applyType == 2 && index >= 2 && compositeBits) *target = composite;
  else if (previousBits) *target = previous;
  else if (compositeBits) *target = composite;
  return true;
}
