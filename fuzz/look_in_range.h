// For the fuzz targets of the look readers: whether every value with a range
// in a list read from any input, nested lists included, is in its range (the
// readers bring them there).
#pragma once

#include "effects/background_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_fields.h"
#include "effects/tag_settings.h"

inline bool LookInRange(CEffectSettings* list) {
  for (CEffectSettings* s = list; s; s = s->next) {
    double value = 0;
    if (FirstFieldOutOfRange(s, &value)) return false;
    const int id = s->GetTypeID();
    CEffectSettings* nested = id == kBranchEffect       ? static_cast<CBranchSettings*>(s)->children
                              : id == kTagEffect        ? static_cast<CTagSettings*>(s)->effects
                              : id == kBackgroundEffect ? static_cast<CBackgroundSettings*>(s)->effects
                                                        : nullptr;
    // Nesting is bounded by the readers (kMaxEffectListNesting).
    if (!LookInRange(nested)) return false;
  }
  return true;
}
