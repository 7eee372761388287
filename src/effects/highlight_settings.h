// Highlight: a specular spot lighting an earlier layer or the composite. It
// works only procedurally; its Render draws nothing.
#pragma once

#include "effects/effect_settings.h"
#include "geometry/point.h"

class CHighlightSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::uint32_t color = 0xFFFFFFFF;
  float size = 0.5f;                        // fraction of the shape's smaller side
  RPoint2 lightPosition = RPoint2(0.5f, 0.5f);  // fractions of the shape's bounds
  float shininess = 1.0f;
  std::int32_t applyType = ApplyToPrevious;

  int GetTypeID() const override { return kHighlightEffect; }
  int IsProcedural() const override;
  // Chooses the bitmap to modify by the procedural rule (effects/procedural_target.h)
  // and lights it; 0 with apply type 0, else 1.
  int ApplyProceduralRender(CCurveGroup* group, int index, FPRect* previousRect,
                            BITMAPINFOHEADER* previousHeader, std::uint8_t* previousBits,
                            FPRect* compositeRect, BITMAPINFOHEADER* compositeHeader,
                            std::uint8_t* compositeBits) override;
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
