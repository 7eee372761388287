/*
 * Copies, scales and stores the drop-shadow settings as versioned text records.
 */
#include "effects/shadow_settings.h"

#include <new>

#include "base/text_io.h"

// Width 5 scaled by 1.5 gives 7.5, stored as 7.
void CShadowSettings::Scale(float factor) { width = static_cast<std::int32_t>(width * factor); }

CEffectSettings* CShadowSettings::Copy() const { return new (std::nothrow) CShadowSettings(*this); }

bool CShadowSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteUnsignedLine(f, objectColor) &&
         WriteUnsignedLine(f, fadeColor) && WriteIntLine(f, width) && WriteIntLine(f, blendAlpha) &&
         WriteIntLine(f, extra) && WriteFloatLine(f, softness) && WriteFloatLine(f, falloff);
}

bool CShadowSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadUnsigned(f, &objectColor) ||
      !ReadUnsigned(f, &fadeColor) || !ReadInt(f, &width)) {
    return false;
  }
  // Fields missing from an older record keep the values the object already held.
  if (version > 1 && !ReadInt(f, &blendAlpha)) return false;
  if (version > 2 && !ReadInt(f, &extra)) return false;
  if (version > 3 && (!ReadFloat(f, &softness) || !ReadFloat(f, &falloff))) return false;
  // Marked current, so a later Write emits every field under kVersion.
  version = kVersion;
  return true;
}
