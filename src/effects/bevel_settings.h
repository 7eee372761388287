// Bevel: lights the shape as if its edges were bevelled.
#pragma once

#include "effects/procedural_effect.h"
#include "geometry/point.h"

class CBevelSettings : public CProceduralEffectSettings {
 public:
  static constexpr int kVersion = 2;

  std::int32_t option1 = 0;  // kept for the dialog
  std::int32_t option2 = 0;  // kept for the dialog; not in the record
  RPoint3 lightVector = DefaultLightVector();  // unit length
  float spare1 = 0.0f;       // carried through files, not used in rendering
  float spare2 = 0.0f;       // carried through files, not used in rendering
  float size = 8.0f;         // bevel size in pixels
  std::uint32_t color = 0xFF0000FF;
  float shininess = 1.0f;
  std::int32_t applyType = ApplyNone;
  std::int32_t option3 = 3;  // kept for the dialog

  CBevelSettings() { version = kVersion; }

  // (-1, 1, 1) normalised.
  static RPoint3 DefaultLightVector();

  int GetTypeID() const override { return kBevelEffect; }
  // The bevel as an image of its own (see effects/bevel.h).
  void Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) override;
  int CanRender() const override { return 1; }
  void Scale(float factor) override;
  CEffectSettings* Copy() const override;
  bool Write(std::FILE* f) const override;
  // option3 is in records from version 2 on; older ones read it as 3.
  bool Read(std::FILE* f) override;

 protected:
  int GetApplyType() const override { return applyType; }
  void DrawProcedural(CCurveGroup* group, const ProceduralTarget& target) override;
};
