/*
 * Creates settings objects by type id and moves effect lists to and from text records: each object
 * is a type id line followed by its record, a branch's children follow the branch as a nested
 * list, and each list ends with -1. Reading recurses through ReadNestedEffectList and
 * ReadListElement, with a per-thread depth count bounding the nesting; the remaining functions
 * walk a list's next links.
 */
#include "effects/effect_list.h"

#include <new>

#include "base/text_io.h"
#include "effects/background_settings.h"
#include "effects/bevel_settings.h"
#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/contour_gradient_settings.h"
#include "effects/effect_fields.h"
#include "effects/extrude_settings.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/marble_settings.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "effects/raster_settings.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_settings.h"

namespace {

// Written after each list, nested ones included; when reading, any negative id ends a list.
constexpr int kListEnd = -1;

// Nesting depth of the lists being read on this thread.
thread_local int gReadDepth = 0;

// Counts the lists being read on this thread for its lifetime; the destructor undoes the count on
// every return path, and TooDeep holds once the depth passes kMaxEffectListNesting, the top-level
// list being depth 1.
class NestingGuard {
 public:
  NestingGuard() { ++gReadDepth; }
  ~NestingGuard() { --gReadDepth; }
  bool TooDeep() const { return gReadDepth > kMaxEffectListNesting; }
};

// Reads one object after its type id. False when the list is cut short: the
// object could not be allocated or its record not read completely.
bool ReadListElement(std::FILE* f, int typeId, CEffectSettings** out) {
  *out = nullptr;
  CEffectSettings* s = NewEffectSettings(typeId);
  if (!s) return false;
  bool complete = ReadEffectRecord(f, s);
  // A branch's children are read right after its record, the order in which WriteEffectList writes
  // them.
  if (complete && typeId == kBranchEffect) {
    auto* branch = static_cast<CBranchSettings*>(s);
    complete = ReadNestedEffectList(f, &branch->children);
  }
  // A failed object is freed here; objects already linked stay in the caller's list.
  if (!complete) {
    delete s;
    return false;
  }
  *out = s;
  return true;
}

}  // namespace

CEffectSettings* NewEffectSettings(int typeId) {
  switch (typeId) {
    case kContourGradientEffect: return new (std::nothrow) CContourGradientSettings;
    case kMarbleEffect: return new (std::nothrow) CMarbleSettings;
    case kNoiseEffect: return new (std::nothrow) CNoiseSettings;
    case kOutlineEffect: return new (std::nothrow) COutlineSettings;
    case kBlurEffect: return new (std::nothrow) CBlurSettings;
    case kHighlightEffect: return new (std::nothrow) CHighlightSettings;
    case kBranchEffect: return new (std::nothrow) CBranchSettings;
    case kBevelEffect: return new (std::nothrow) CBevelSettings;
    case kShadowEffect: return new (std::nothrow) CShadowSettings;
    case kLensFlareEffect: return NewLensFlareSettings();
    case kTagEffect: return new (std::nothrow) CTagSettings;
    case kExtrudeEffect: return new (std::nothrow) CExtrudeSettings;
    case kRasterEffect: return new (std::nothrow) CRasterSettings;
    case kStarEffect: return new (std::nothrow) CStarSettings;
    case kBackgroundEffect: return new (std::nothrow) CBackgroundSettings;
    case kOffsetEffect: return new (std::nothrow) COffsetSettings;
    default: return nullptr;
  }
}

bool ReadEffectRecord(std::FILE* f, CEffectSettings* settings) {
  // A record cut short is brought into range as well: a reader may keep
  // what it holds (a composite preset's background does).
  const bool complete = settings->Read(f);
  // Clamping runs whether or not Read completed.
  ClampEffectFields(settings);
  return complete;
}

bool WriteEffectList(std::FILE* f, const CEffectSettings* list) {
  for (const CEffectSettings* s = list; s; s = s->next) {
    int id = s->GetTypeID();
    if (!WriteIntLine(f, id) || !s->Write(f)) return false;
    if (id == kBranchEffect &&
        !WriteEffectList(f, static_cast<const CBranchSettings*>(s)->children)) {
      return false;
    }
  }
  return WriteIntLine(f, kListEnd);
}

bool ReadNestedEffectList(std::FILE* f, CEffectSettings** list) {
  *list = nullptr;
  NestingGuard guard;
  if (guard.TooDeep()) return false;
  CEffectSettings** tail = list;
  for (;;) {
    int id = 0;
    if (!ReadInt(f, &id)) return false;
    // The terminator, a background (never an element of a list) and unknown
    // ids end the list.
    if (id < 0 || id >= kEffectTypeCount || id == kBackgroundEffect) return true;
    CEffectSettings* s = nullptr;
    if (!ReadListElement(f, id, &s)) return false;
    *tail = s;
    // Appending through the last next pointer keeps file order without walking the list.
    tail = &s->next;
  }
}

CEffectSettings* ReadEffectList(std::FILE* f) {
  CEffectSettings* list = nullptr;
  // The success result is dropped: a list cut short comes back with the objects read before the
  // failure.
  ReadNestedEffectList(f, &list);
  return list;
}

// The caller's pointer is cleared before the objects are freed one by one along next.
void DeleteEffectList(CEffectSettings** list) {
  CEffectSettings* s = *list;
  *list = nullptr;
  while (s) {
    CEffectSettings* following = s->next;
    delete s;
    s = following;
  }
}

int HasRenderedAlpha(const CEffectSettings* list) {
  for (const CEffectSettings* s = list; s; s = s->next) {
    if (s->HasRenderedAlpha()) return 1;
  }
  return 0;
}

// An empty list returns 1; one element of any other type makes it 0.
int IsAdditiveImage(const CEffectSettings* list) {
  for (const CEffectSettings* s = list; s; s = s->next) {
    int id = s->GetTypeID();
    if (id != kLensFlareEffect && id != kHighlightEffect) return 0;
  }
  return 1;
}

// The first object whose CanRender returns 0, or null.
const CEffectSettings* FirstUnrenderableEffect(const CEffectSettings* list) {
  for (const CEffectSettings* s = list; s; s = s->next) {
    if (!s->CanRender()) return s;
  }
  return nullptr;
}
