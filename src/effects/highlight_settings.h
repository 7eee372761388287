// Highlight: a specular spot lighting an earlier layer or the composite. It
// works only procedurally; its Render draws nothing.
#pragma once

#include "effects/procedural_effect.h"
#include "geometry/point.h"

class CHighlightSettings : public CProceduralEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::uint32_t color = 0xFFFFFFFF;
  float size = 0.5f;                        // fraction of the shape's smaller side
  RPoint2 lightPosition = RPoint2(0.5f, 0.5f);  // fractions of the shape's bounds
  float shininess = 1.0f;
  std::int32_t applyType = ApplyToPrevious;

  int GetTypeID() const override { return kHighlightEffect; }
  // Draws nothing of its own: the highlight only lights other layers.
  int CanRender() const override { return 1; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;

 protected:
  int GetApplyType() const override { return applyType; }
  void DrawProcedural(CCurveGroup* group, const ProceduralTarget& target) override;
};
