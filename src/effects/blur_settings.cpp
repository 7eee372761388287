/*
 * Copies, writes and reads blur settings; drawnRect goes along with a copy but is never written or
 * read.
 */
#include "effects/blur_settings.h"

#include <new>

#include "base/text_io.h"

CEffectSettings* CBlurSettings::Copy() const { return new (std::nothrow) CBlurSettings(*this); }

bool CBlurSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteUnsignedLine(f, objectColor) &&
         WriteUnsignedLine(f, fadeColor) && WriteIntLine(f, width) && WriteIntLine(f, blendAlpha) &&
         WriteIntLine(f, returnShape);
}

bool CBlurSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadUnsigned(f, &objectColor) ||
      !ReadUnsigned(f, &fadeColor) || !ReadInt(f, &width)) {
    return false;
  }
  // A field missing from an older record keeps the value the object already held, not its default.
  if (version > 1 && !ReadInt(f, &blendAlpha)) return false;
  if (version > 2 && !ReadInt(f, &returnShape)) return false;
  version = kVersion;
  return true;
}
