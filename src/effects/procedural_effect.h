// The base of the effects that can also work procedurally, modifying a
// bitmap that exists instead of rendering one of their own: noise,
// highlight, bevel and lens flare. Each keeps its apply type in a field of
// its own record and draws on the target that the one rule chooses.
#pragma once

#include "effects/effect_settings.h"
#include "effects/procedural_target.h"

class CProceduralEffectSettings : public CEffectSettings {
 public:
  // 1 for the apply types 1 and 2.
  int IsProcedural() const override;
  // Chooses the target by SelectProceduralTarget and, when it has pixels,
  // draws on it; 0 with apply type 0, else 1.
  int ApplyProceduralRender(CCurveGroup* group, int index, FPRect* previousRect,
                            BITMAPINFOHEADER* previousHeader, std::uint8_t* previousBits,
                            FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
                            std::uint8_t* compositeBits) override;

 protected:
  virtual int GetApplyType() const = 0;
  // Modifies the target's pixels (never null) in place.
  virtual void DrawProcedural(CCurveGroup* group, const ProceduralTarget& target) = 0;
};
