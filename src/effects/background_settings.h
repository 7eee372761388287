// Background: what a composite is put over, a solid colour, transparency or
// an effect list rendered over the shape's boundary. Stored on its own in
// preset files; never an element of an effect list. Its Render draws nothing.
#pragma once

#include "effects/effect_settings.h"

class CBackgroundSettings : public CEffectSettings {
 public:
  static constexpr int kVersion = 1;

  std::int32_t kind = 0;  // 0 solid colour, 1 transparent, 2 rendered
  std::uint32_t color = 0xFFFFFFFF;
  std::int32_t boundaryWidth = 0;   // pixels
  std::int32_t boundaryHeight = 0;  // pixels
  CEffectSettings* effects = nullptr;  // owned, rendered when kind is 2

  CBackgroundSettings() = default;
  // Copies the parameters; the copy has no effects (Copy gives it a copy).
  CBackgroundSettings(const CBackgroundSettings& o);
  CBackgroundSettings& operator=(const CBackgroundSettings&) = delete;
  ~CBackgroundSettings() override;

  int GetTypeID() const override { return kBackgroundEffect; }
  // A failure inside the effects' copy leaves the copy a shorter list.
  CEffectSettings* Copy() const override;
  // The record ends with the effect list.
  bool Write(std::FILE* f) const override;
  // False when the effect list is cut short.
  bool Read(std::FILE* f) override;
};
