/*
 * Base behaviour shared by every effect's settings: display names looked up by type id, copying of
 * the plain fields, a Render that produces no bitmap, and a record that holds only the version
 * line. CopyList chains each object's own Copy into a new list, object by object.
 */
#include "effects/effect_settings.h"

#include <cstring>

#include "base/text_io.h"

const char* EffectName(int typeId) {
  static const char* const kNames[kEffectTypeCount] = {
      "Contour Gradient", "Marble", "Noise",  "Outline",  "Blur",   "Highlight",
      "Branch",           "Bevel",  "Drop Shadow", "Lens Flare", "Tag", "Extrude",
      "Raster",           "Stars",  "Background",  "Offset",
  };
  // Ids outside 0..15 give an empty name, so EffectName(8) is "Drop Shadow" while EffectName(16)
  // and EffectName(-1) are "".
  return typeId >= 0 && typeId < kEffectTypeCount ? kNames[typeId] : "";
}

CEffectSettings& CEffectSettings::operator=(const CEffectSettings& o) {
  version = o.version;
  deleteOriginal = o.deleteOriginal;
  backgroundColor = o.backgroundColor;
  return *this;
}

void CEffectSettings::Render(CCurveGroup**, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  std::memset(header, 0, sizeof *header);
  *bits = nullptr;
}

int CEffectSettings::ApplyProceduralRender(CCurveGroup*, int, FPRect*, BITMAPINFOHEADER*,
                                           std::uint8_t*, FPRect*, BITMAPINFOHEADER*,
                                           std::uint8_t*) {
  return 0;
}

bool CEffectSettings::Write(std::FILE* f) const { return WriteVersion(f, version); }

bool CEffectSettings::Read(std::FILE* f) { return ReadVersion(f, &version); }

// Iterative, so that a long list does not recurse once per object.
CEffectSettings* CEffectSettings::CopyList() const {
  CEffectSettings* head = Copy();
  CEffectSettings* tail = head;
  // A null from Copy makes tail null and ends the loop, so the copied list stops there; when the
  // head itself fails, the loop never runs and null is returned.
  for (const CEffectSettings* s = next; tail && s; s = s->next) {
    tail->next = s->Copy();
    tail = tail->next;
  }
  return head;
}

bool WriteVersion(std::FILE* f, int version) { return WriteIntLine(f, version); }

// *version is written only after a successful read, so on failure the caller's value is left as it
// was.
bool ReadVersion(std::FILE* f, std::int32_t* version) {
  int v = 0;
  if (!ReadInt(f, &v)) return false;
  *version = v;
  return true;
}
