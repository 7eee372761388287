// Noise: speckles of one colour, over the shape or over an earlier layer.
#pragma once

#include "effects/procedural_effect.h"

class CNoiseSettings : public CProceduralEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::uint32_t color = 0xFF00FFFF;  // opaque yellow
  float amount = 0.5f;               // 0..1
  std::int32_t applyType = ApplyNone;

  int GetTypeID() const override { return kNoiseEffect; }
  // Renders through RenderNoise (effects/noise.h); the shape is unchanged.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  // Noise alone takes part in the pass that modifies the previous rendering.
  ApplyType ApplyProceduralTo() const override;
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;

 protected:
  int GetApplyType() const override { return applyType; }
  void DrawProcedural(CCurveGroup* group, const ProceduralTarget& target) override;
};
