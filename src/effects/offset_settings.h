// Offset: replaces the shape by its offset by a distance; the effects after
// it render the offset shape. Its record is the distance alone, without a
// version line.
#pragma once

#include "effects/effect_settings.h"

class COffsetSettings : public CEffectSettings {
 public:
  float distance = 10.0f;  // points

  int GetTypeID() const override { return kOffsetEffect; }
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  bool Read(std::FILE* f) override;
};
