// Stars: small rayed stars scattered over the shape.
#pragma once

#include "effects/effect_settings.h"

class CStarSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  float density = 0.5f;
  float starSize = 10.0f;
  std::int32_t starSpare = 6;  // carried through files, not used in rendering
  float starWeight = 0.5f;
  std::int32_t rayLength = 3;
  std::uint32_t color = 0xFFFFFFFF;

  int GetTypeID() const override { return kStarEffect; }
  // The star field over the shape's bounds (see effects/stars.h).
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  // starSize is multiplied; rayLength becomes trunc(rayLength x factor).
  void Scale(float factor) override;
  CEffectSettings* Copy() const override;
  // Record order: density, starSize, starSpare, rayLength, starWeight, color.
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
