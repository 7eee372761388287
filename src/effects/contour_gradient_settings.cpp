/*
 * Copies a contour gradient's settings and writes or reads its record, a version and then the
 * colour ramp.
 */
#include "effects/contour_gradient_settings.h"

#include <new>

CEffectSettings* CContourGradientSettings::Copy() const {
  return new (std::nothrow) CContourGradientSettings(*this);
}

bool CContourGradientSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteRamp(f, colors, positions, count);
}

bool CContourGradientSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadRamp(f, colors, positions, &count)) return false;
  // Whatever version the file held, the object keeps the current one.
  version = kVersion;
  return true;
}
