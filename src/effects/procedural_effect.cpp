/*
 * The subclass supplies its apply type and its drawing; this base decides whether the effect takes
 * part and which bitmap it draws on.
 */
#include "effects/procedural_effect.h"

int CProceduralEffectSettings::IsProcedural() const {
  return IsProceduralApplyType(GetApplyType());
}

int CProceduralEffectSettings::ApplyProceduralRender(
    CCurveGroup* group, int index, FPRect* previousRect, BITMAPINFOHEADER* previousHeader,
    std::uint8_t* previousBits, FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
    std::uint8_t* compositeBits) {
  ProceduralTarget target;
  if (!SelectProceduralTarget(GetApplyType(), index, previousRect, previousHeader, previousBits,
                              compositeRect, compositeHeader, compositeBits, &target)) {
    return 0;
  }
  // A target without pixels still counts as taking part, so 1 is returned although nothing is
  // drawn.
  if (target.bits) DrawProcedural(group, target);
  return 1;
}
