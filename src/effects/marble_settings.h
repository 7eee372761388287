// Marble: a colour ramp laid through turbulent value noise.
#pragma once

#include "effects/effect_settings.h"
#include "effects/record_io.h"

class CMarbleSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  // Three stops: black at 0 and 1, red at 0.5, in that array order.
  std::uint32_t colors[kMaxRampStops] = {0xFF000000, 0xFF000000, 0xFF0000FF};
  float positions[kMaxRampStops] = {0.0f, 1.0f, 0.5f};
  std::int32_t count = 3;
  float turbulence = 0.8f;
  float speed = 0.5f;
  float angle = 0.5f;  // radians

  int GetTypeID() const override { return kMarbleEffect; }
  // Renders through RenderMarble (effects/marble.h); the group is unchanged.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
