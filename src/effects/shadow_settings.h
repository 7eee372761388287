// Drop shadow: the shape's silhouette offset right and down and softened.
#pragma once

#include "effects/effect_settings.h"

class CShadowSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 4;

  std::uint32_t objectColor = 0xFF000000;  // the shadow colour
  std::uint32_t fadeColor = 0xFFFFFFFF;
  std::int32_t blendAlpha = 1;
  std::int32_t width = 5;    // shadow offset in pixels
  float softness = 0.5f;     // 0..1
  float falloff = 0.5f;      // 0..1
  std::int32_t extra = 3;    // carried through files, not used in rendering

  CShadowSettings() { version = kVersion; }

  int GetTypeID() const override { return kShadowEffect; }
  // Renders through RenderShadow (effects/shadow.h), always black.
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  int HasRenderedAlpha() const override { return blendAlpha; }
  // The offset becomes trunc(width x factor).
  void Scale(float factor) override;
  CEffectSettings* Copy() const override;
  // Record order: colours, width, blendAlpha, extra, softness, falloff.
  bool Write(std::FILE* f) const override;
  // blendAlpha is in records from version 2, extra from 3, softness and
  // falloff from 4; older records keep the defaults.
  bool Read(std::FILE* f) override;
};
