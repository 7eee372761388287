// Outline: a band of one colour along the shape's outline.
#pragma once

#include "effects/effect_settings.h"

class COutlineSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::uint32_t color = 0xFF0000FF;  // opaque red
  std::int32_t width = 3;            // pixels
  std::int32_t placement = 1;        // 0 inside, 1 outside, 2 centred

  int GetTypeID() const override { return kOutlineEffect; }
  // Renders through RenderOutline (effects/outline.h); replaces *group by the band's edges.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
