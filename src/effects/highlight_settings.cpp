/*
 * Ties the highlight settings to drawing and to the text record: DrawProcedural passes the target
 * and the stored fields to ApplyHighlight, and Write and Read carry the version and then the five
 * fields in one fixed order.
 */
#include "effects/highlight_settings.h"

#include <new>

#include "base/text_io.h"
#include "effects/highlight.h"
#include "effects/record_io.h"

void CHighlightSettings::DrawProcedural(CCurveGroup*, const ProceduralTarget& target) {
  ApplyHighlight(*target.rect, lightPosition, size, color, shininess, *target.header,
                 target.bits);
}

CEffectSettings* CHighlightSettings::Copy() const {
  return new (std::nothrow) CHighlightSettings(*this);
}

bool CHighlightSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteUnsignedLine(f, color) && WriteFloatLine(f, size) &&
         WriteFloatPairLine(f, lightPosition.x, lightPosition.y) && WriteFloatLine(f, shininess) &&
         WriteIntLine(f, applyType);
}

bool CHighlightSettings::Read(std::FILE* f) {
  // Fields are read straight into the members, so a failure partway leaves the earlier fields
  // already changed.
  if (!ReadVersion(f, &version) || !ReadUnsigned(f, &color) || !ReadFloat(f, &size) ||
      !ReadFloatPair(f, &lightPosition.x, &lightPosition.y) || !ReadFloat(f, &shininess) ||
      !ReadInt(f, &applyType)) {
    return false;
  }
  version = kVersion;
  return true;
}
