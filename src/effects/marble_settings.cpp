/*
 * Copies, writes and reads marble settings as a versioned record: turbulence, speed and angle,
 * then the colour ramp.
 */
#include "effects/marble_settings.h"

#include <new>

#include "base/text_io.h"

CEffectSettings* CMarbleSettings::Copy() const { return new (std::nothrow) CMarbleSettings(*this); }

bool CMarbleSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteFloatLine(f, turbulence) && WriteFloatLine(f, speed) &&
         WriteFloatLine(f, angle) && WriteRamp(f, colors, positions, count);
}

bool CMarbleSettings::Read(std::FILE* f) {
  // A failure partway leaves the fields already read overwritten.
  if (!ReadVersion(f, &version) || !ReadFloat(f, &turbulence) || !ReadFloat(f, &speed) ||
      !ReadFloat(f, &angle) || !ReadRamp(f, colors, positions, &count)) {
    return false;
  }
  // Normalised after a successful read so a later Write uses the current format.
  version = kVersion;
  return true;
}
