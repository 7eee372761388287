/*
 * Bevel settings: the default light, drawing on an existing bitmap through RenderBevel, scaling,
 * copying, and the text record whose last field depends on its version.
 */
#include "effects/bevel_settings.h"

#include <cmath>
#include <new>

#include "base/text_io.h"
#include "effects/bevel.h"

RPoint3 CBevelSettings::DefaultLightVector() {
  // With k = 1/sqrt(3) ≈ 0.577, 3k² = 1, so the vector has unit length.
  const float k = 1.0f / std::sqrt(3.0f);
  return RPoint3(-k, k, k);
}

void CBevelSettings::DrawProcedural(CCurveGroup* group, const ProceduralTarget& target) {
  // A local pixel pointer gives RenderBevel the std::uint8_t** it takes; quadResolution 0 draws
  // one pixel per unit, placed by target.rect.
  std::uint8_t* bits = target.bits;
  RenderBevel(&group, *this, target.header, &bits, 0, target.rect);
}

void CBevelSettings::Scale(float factor) {
  spare1 *= factor;
  spare2 *= factor;
  // The size sets the blur window through BevelWindow: 8 scaled by 2 gives 16, trunc(16.5) = 16,
  // made odd as 17.
  size *= factor;
}

CEffectSettings* CBevelSettings::Copy() const { return new (std::nothrow) CBevelSettings(*this); }

bool CBevelSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteIntLine(f, option1) &&
         WriteFloat3Line(f, lightVector.x, lightVector.y, lightVector.z) &&
         WriteFloatLine(f, spare1) && WriteFloatLine(f, spare2) && WriteFloatLine(f, size) &&
         WriteUnsignedLine(f, color) && WriteFloatLine(f, shininess) &&
         WriteIntLine(f, applyType) && WriteIntLine(f, option3);
}

bool CBevelSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadInt(f, &option1) ||
      !ReadFloat3(f, &lightVector.x, &lightVector.y, &lightVector.z) || !ReadFloat(f, &spare1) ||
      !ReadFloat(f, &spare2) || !ReadFloat(f, &size) || !ReadUnsigned(f, &color) ||
      !ReadFloat(f, &shininess) || !ReadInt(f, &applyType)) {
    return false;
  }
  // Set before the version test, so a version 1 record leaves 3 here.
  option3 = 3;
  if (version > 1 && !ReadInt(f, &option3)) return false;
  version = kVersion;
  return true;
}
