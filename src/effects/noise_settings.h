// Noise: speckles of one colour, over the shape or over an earlier layer.
#pragma once

#include "effects/effect_settings.h"

class CNoiseSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::uint32_t color = 0xFF00FFFF;  // opaque yellow
  float amount = 0.5f;               // 0..1
  std::int32_t applyType = ApplyNone;

  int GetTypeID() const override { return kNoiseEffect; }
  int IsProcedural() const override;
  // Chooses the bitmap to modify by the procedural rule (effects/procedural_target.h)
  // and grains it; 0 with apply type 0, else 1.
  int ApplyProceduralRender(CCurveGroup* group, int index, FPRect* previousRect,
                            BITMAPINFOHEADER* previousHeader, std::uint8_t* previousBits,
                            FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
                            std::uint8_t* compositeBits) override;
  // Noise alone takes part in the pass that modifies the previous rendering.
  ApplyType ApplyProceduralTo() const override;
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
