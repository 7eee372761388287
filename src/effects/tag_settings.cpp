/*
 * Copies, stores and names tags; a tag's record embeds its effect list, which the tag owns and
 * frees on destruction.
 */
#include "effects/tag_settings.h"

#include <cstdio>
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
  // The copy constructor leaves effects null, so the copy gets its own list rather than sharing
  // the original's.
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
  // The old list is freed before reading so that the list read replaces it.
  DeleteEffectList(&effects);
  if (!ReadNestedEffectList(f, &effects)) return false;
  version = kVersion;
  return true;
}

void CTagSettings::MakeUniqueDefaultName(int raster, const char* const* taken, int count) {
  const char* base = raster ? "raster" : "default";
  std::snprintf(name, sizeof name, "%s", base);
  const auto isTaken = [&] {
    for (int k = 0; k < count; ++k)
      if (std::strcmp(taken[k], name) == 0) return true;
    return false;
  };
  constexpr int kMaxSuffix = 1000;
  // With "default" and "default_1" taken, the name becomes default_1, then default_2, which is
  // free and ends the loop.
  for (int i = 1; i <= kMaxSuffix && isTaken(); ++i) std::snprintf(name, sizeof name, "%s_%d", base, i);
}
