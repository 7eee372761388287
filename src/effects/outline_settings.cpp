/*
 * Copies outline settings and stores a version line, then colour, width and placement lines.
 */
#include "effects/outline_settings.h"

#include <new>

#include "base/text_io.h"

CEffectSettings* COutlineSettings::Copy() const { return new (std::nothrow) COutlineSettings(*this); }

bool COutlineSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteUnsignedLine(f, color) && WriteIntLine(f, width) &&
         WriteIntLine(f, placement);
}

bool COutlineSettings::Read(std::FILE* f) {
  // On failure, fields read so far keep their new values; on success version is reset to kVersion.
  if (!ReadVersion(f, &version) || !ReadUnsigned(f, &color) || !ReadInt(f, &width) ||
      !ReadInt(f, &placement)) {
    return false;
  }
  version = kVersion;
  return true;
}
