// Raster: marks raster artwork in a list (a raster tag's list begins with
// one). It has no parameters of its own and renders nothing.
#pragma once

#include "effects/effect_settings.h"

class CRasterSettings : public CEffectSettings {
 public:
  int GetTypeID() const override { return kRasterEffect; }
  int CanRender() const override { return 1; }
  CEffectSettings* Copy() const override;
};
