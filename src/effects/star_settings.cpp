/*
 * Copies, scales and stores the star settings as one fixed-order text record.
 */
#include "effects/star_settings.h"

#include <new>

#include "base/text_io.h"
#include "raster/saturate.h"

void CStarSettings::Scale(float factor) {
  starSize *= factor;
  // The product is taken in double: rayLength 3 with factor 0.5 gives 1.5, truncated to 1; with
  // factor 4 it gives 12.
  rayLength = TruncToInt(double(rayLength) * factor);
}

CEffectSettings* CStarSettings::Copy() const { return new (std::nothrow) CStarSettings(*this); }

bool CStarSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteFloatLine(f, density) && WriteFloatLine(f, starSize) &&
         WriteIntLine(f, starSpare) && WriteIntLine(f, rayLength) && WriteFloatLine(f, starWeight) &&
         WriteUnsignedLine(f, color);
}

bool CStarSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadFloat(f, &density) || !ReadFloat(f, &starSize) ||
      !ReadInt(f, &starSpare) || !ReadInt(f, &rayLength) || !ReadFloat(f, &starWeight) ||
      !ReadUnsigned(f, &color)) {
    return false;
  }
  // Every field is read whatever the version, which is then set to kVersion.
  version = kVersion;
  return true;
}
