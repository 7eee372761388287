// Offset: replaces the shape by its offset by a distance; the effects after
// it render the offset shape. Its record is the distance alone, without a
// version line.
#pragma once

#include "effects/effect_settings.h"

class COffsetSettings : public CEffectSettings {
 public:
  float distance = 10.0f;  // points

  int GetTypeID() const override { return kOffsetEffect; }
  // Replaces *group by its offset (effects/offset_effect.h); no image.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
