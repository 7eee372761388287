#include "effects/tag_settings.h"

#include <cstring>
#include <new>

#include "base/text_io.h"
#include "effects/effect_list.h"

CTagSettings::CTagSettings(const CTagSettings& o)
    : CEffectSettings(o), layer(o.layer), merge(o.merge) {
  std::memcpy(name, o.name, sizeof name);
}

CTagSettings::~CTagSettings() { DeleteEffectList(&effects); }

CEffectSettings* CTagSettings::Copy() const {
  auto* copy = new (std::nothrow) CTagSettings(*this);
  if (copy && effects) copy->effects = effects->CopyList();
  return copy;
}

bool CTagSettings::Write(std::FILE* f) const {
  return WriteVersion(f, kVersion) && WriteIntLine(f, layer) &&
         WriteNameLine(f, name, "default") && WriteIntLine(f, merge) &&
         WriteEffectList(f, effects);
}

bool CTagSettings::Read(std::FILE* f) {
  if (!ReadVersion(f, &version) || !ReadInt(f, &layer) || !ReadName(f, name)) return false;
  if (version > 1 && !ReadInt(f, &merge)) return false;
  DeleteEffectList(&effects);
  if (!ReadNestedEffectList(f, &effects)) return false;
  version = kVersion;
  return true;
}
