// Contour gradient: fills the shape with a colour ramp that follows its
// outline (position 0 at the outline, 1 at the deepest contour).
#pragma once

#include "effects/effect_settings.h"
#include "effects/record_io.h"

class CContourGradientSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::uint32_t colors[kMaxRampStops] = {};
  float positions[kMaxRampStops] = {};
  std::int32_t count = 0;  // stops in use

  int GetTypeID() const override { return kContourGradientEffect; }
  // Renders through RenderContourGradient (effects/contour_gradient.h); the
  // group is unchanged. An empty ramp paints nothing.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
