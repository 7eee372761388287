/*
 * Copies, destroys, writes and reads a background's settings. The nested effect list is owned by
 * the object, so copying, destruction and reading each handle it apart from the plain fields.
 */
#include "effects/background_settings.h"

#include <new>

#include "base/text_io.h"
#include "effects/effect_list.h"

CBackgroundSettings::CBackgroundSettings(const CBackgroundSettings& o)
    : CEffectSettings(o),
      kind(o.kind),
      color(o.color),
      boundaryWidth(o.boundaryWidth),
      boundaryHeight(o.boundaryHeight) {}

CBackgroundSettings::~CBackgroundSettings() { DeleteEffectList(&effects); }

CEffectSettings* CBackgroundSettings::Copy() const {
  auto* copy = new (std::nothrow) CBackgroundSettings(*this);
  // The list is copied only once the new object exists; without effects the copy keeps the null
  // list its constructor left.
  if (copy && effects) copy->effects = effects->CopyList();
  return copy;
}

bool CBackgroundSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteIntLine(f, kind) && WriteUnsignedLine(f, color) &&
         WriteIntLine(f, boundaryWidth) && WriteIntLine(f, boundaryHeight) &&
         WriteEffectList(f, effects);
}

bool CBackgroundSettings::Read(std::FILE* f) {
  // Fields are overwritten as they are read, so a failure part way leaves the earlier ones
  // changed.
  if (!ReadVersion(f, &version) || !ReadInt(f, &kind) || !ReadUnsigned(f, &color) ||
      !ReadInt(f, &boundaryWidth) || !ReadInt(f, &boundaryHeight)) {
    return false;
  }
  // The old list is freed only after the five plain fields were read.
  DeleteEffectList(&effects);
  if (!ReadNestedEffectList(f, &effects)) return false;
  version = kVersion;
  return true;
}
