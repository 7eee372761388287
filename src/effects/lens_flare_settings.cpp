/*
 * Builds, copies, saves and loads lens flare settings that own up to kMaxFlareElements heap flare
 * elements, each paired with a kind, position and scale in parallel arrays. Ownership follows
 * `count`: DeleteElements frees the first `count` elements, and cloning or reading raises `count`
 * one element at a time, so a failure midway leaves exactly the elements already made owned. Copy
 * and NewLensFlareSettings detect such failures afterwards by checking `count` and return null.
 */
#include "effects/lens_flare_settings.h"

#include <new>

#include "base/text_io.h"
#include "effects/lens_flare.h"
#include "effects/record_io.h"

CLensFlareSettings::CLensFlareSettings() {
  version = kVersion;
  elements[0] = new (std::nothrow) CPrimaryFlare(2.0f);
  // On allocation failure `count` stays 0, which NewLensFlareSettings checks.
  if (!elements[0]) return;
  kinds[0] = 0;
  positions[0] = 0.4f;
  scales[0] = 1.63f;
  count = 1;
}

CLensFlareSettings::CLensFlareSettings(const CLensFlareSettings& o) : CProceduralEffectSettings(o) {
  CopyFrom(o);
}

CLensFlareSettings::~CLensFlareSettings() { DeleteElements(); }

void CLensFlareSettings::DeleteElements() {
  for (int i = 0; i < count; ++i) {
    delete elements[i];
    elements[i] = nullptr;
  }
  count = 0;
}

bool CLensFlareSettings::CopyFrom(const CLensFlareSettings& o) {
  angle = o.angle;
  referenceSize = o.referenceSize;
  applyType = o.applyType;
  // Reset first so that a failing clone leaves `count` equal to the clones made, and the
  // destructor frees only those.
  count = 0;
  for (int i = 0; i < o.count; ++i) {
    elements[i] = o.elements[i]->Clone();
    if (!elements[i]) return false;
    kinds[i] = o.kinds[i];
    positions[i] = o.positions[i];
    scales[i] = o.scales[i];
    count = i + 1;
  }
  return true;
}

void CLensFlareSettings::DrawProcedural(CCurveGroup*, const ProceduralTarget& target) {
  DrawLensFlare(this, target.header, target.bits, false, true);
}

CEffectSettings* CLensFlareSettings::Copy() const {
  auto* copy = new (std::nothrow) CLensFlareSettings(*this);
  // A constructor cannot report a failed clone, so a shorter `count` than the source's is treated
  // as failure.
  if (copy && copy->count != count) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool CLensFlareSettings::CopyTo(CLensFlareSettings* target) const {
  // Copying onto itself would free the elements before cloning them.
  if (target == this) return true;
  // The target's own elements are freed before the base assignment overwrites the object.
  target->DeleteElements();
  static_cast<CEffectSettings&>(*target) = *this;
  // Cleared so the target does not share this object's successor in a list.
  target->next = nullptr;
  return target->CopyFrom(*this);
}

void CLensFlareSettings::DeleteAllBitmaps() {
  for (int i = 0; i < count; ++i) elements[i]->DeleteBitmap();
}

bool CLensFlareSettings::Write(std::FILE* f) const {
  if (!WriteVersion(f, kVersion) || !WriteFloatLine(f, angle) || !WriteIntLine(f, count) ||
      !WriteIntLine(f, applyType) || !WriteIntLine(f, referenceSize)) {
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!WriteIntFloatPairLine(f, kinds[i], positions[i], scales[i]) || !elements[i]->Write(f)) {
      return false;
    }
  }
  return true;
}

bool CLensFlareSettings::Read(std::FILE* f) {
  int n = 0;
  // `n` is range-checked before any array is written.
  if (!ReadVersion(f, &version) || !ReadFloat(f, &angle) || !ReadInt(f, &n) ||
      n < 0 || n > kMaxFlareElements || !ReadInt(f, &applyType)) {
    return false;
  }
  // Version 1 records have no referenceSize; the current value is kept.
  if (version > 1 && !ReadInt(f, &referenceSize)) return false;
  version = kVersion;
  // Old elements are freed only after the header has been read, so a bad header leaves them
  // intact.
  DeleteElements();
  for (int i = 0; i < n; ++i) {
    int kind = 0;
    float position = 0, scale = 0;
    if (!ReadIntFloatPair(f, &kind, &position, &scale)) return false;
    CFlareElement* element = NewFlareElement(kind);
    if (!element) return false;
    if (!element->Read(f)) {
      // Not yet stored in `elements`, so this function still owns it.
      delete element;
      return false;
    }
    kinds[i] = kind;
    positions[i] = position;
    scales[i] = scale;
    elements[i] = element;
    count = i + 1;
  }
  return true;
}

CLensFlareSettings* NewLensFlareSettings() {
  auto* settings = new (std::nothrow) CLensFlareSettings;
  // A count of 0 means the primary flare could not be allocated.
  if (settings && settings->count == 0) {
    delete settings;
    return nullptr;
  }
  return settings;
}
