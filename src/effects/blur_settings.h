// Blur: the shape's colour fading outwards into a fade colour.
#pragma once

#include "effects/effect_settings.h"
#include "geometry/rect.h"

class CBlurSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 3;

  std::uint32_t objectColor = 0xFFFF0000;  // opaque blue
  std::uint32_t fadeColor = 0xFFFFFFFF;
  std::int32_t width = 10;       // pixels
  std::int32_t blendAlpha = 1;   // 1 fades alpha ("Blend Alpha"), 0 colours ("Blend Colors")
  std::int32_t returnShape = 0;  // 1 keeps the result within the shape's bounds
  // Set by Render, not part of the record: the area the bitmap of the last
  // render covers, which the composite gives the blur's layer.
  FPRect drawnRect;

  CBlurSettings() { version = kVersion; }

  int GetTypeID() const override { return kBlurEffect; }
  // Renders through RenderBlur (effects/blur.h).
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  int HasRenderedAlpha() const override { return blendAlpha; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  // Version 1 records end after the width, version 2 after blendAlpha.
  bool Read(std::FILE* f) override;
};
