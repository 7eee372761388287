/*
 * Implements the noise record: procedural drawing speckles the chosen target in place, and the
 * record is a version line, then colour, amount and apply type lines.
 */
#include "effects/noise_settings.h"

#include <new>

#include "base/text_io.h"
#include "effects/noise.h"

void CNoiseSettings::DrawProcedural(CCurveGroup*, const ProceduralTarget& target) {
  ApplyNoise(*target.rect, amount, *target.header, target.bits);
}

ApplyType CNoiseSettings::ApplyProceduralTo() const { return static_cast<ApplyType>(applyType); }

CEffectSettings* CNoiseSettings::Copy() const { return new (std::nothrow) CNoiseSettings(*this); }

bool CNoiseSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteUnsignedLine(f, color) && WriteFloatLine(f, amount) &&
         WriteIntLine(f, applyType);
}

bool CNoiseSettings::Read(std::FILE* f) {
  unsigned c = 0;
  if (!ReadVersion(f, &version) || !ReadUnsigned(f, &c) || !ReadFloat(f, &amount) ||
      !ReadInt(f, &applyType)) {
    return false;
  }
  // Colour is stored only after all four reads succeed, but version, amount and applyType may
  // already hold new values when false is returned.
  color = c;
  version = kVersion;
  return true;
}
