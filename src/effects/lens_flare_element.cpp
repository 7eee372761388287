/*
 * Keeps each flare element's parameters and the bitmap it owns, draws the primary flare's random
 * rays, and writes and reads the text records of both element types. StartBitmap frees and
 * reallocates the cache before each drawing, and TakeBitmap passes ownership of the bitmap out.
 * Records are written base first and then the subclass's fields, and Read expects an element that
 * already has the recorded kind.
 */
#include "effects/lens_flare_element.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/block_alloc.h"
#include "raster/bitmap.h"
#include "base/random.h"
#include "base/text_io.h"
#include "effects/record_io.h"

namespace {

constexpr float kFullTurn = 6.28318530717958647692f;
// Narrowest angular slot of a ray, in radians.
constexpr float kMinRaySlot = 0.17f;

// A value between lo and hi from the generator: lo + r |hi - lo| / 32767.
float RandomBetween(float lo, float hi) {
  return lo + static_cast<float>(RandomNext()) * std::fabs(hi - lo) / kRandMax;
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

// ------------------------------------------------------------ CFlareElement

CFlareElement::CFlareElement(const CFlareElement& o)
    : kind(o.kind), width(o.width), height(o.height), rowStride(o.rowStride), tint(o.tint) {}

CFlareElement::~CFlareElement() { DeleteBitmap(); }

void CFlareElement::DeleteBitmap() {
  BlockFree(bits);
  bits = nullptr;
}

std::uint8_t* CFlareElement::TakeBitmap() {
  std::uint8_t* taken = bits;
  bits = nullptr;
  return taken;
}

bool CFlareElement::StartBitmap() {
  DeleteBitmap();
  if (width < 1 || height < 1 || width > kMaxFlareBitmapSide || height > kMaxFlareBitmapSide) {
    return false;
  }
  BITMAPINFOHEADER header;
  MakeBitmapHeader(width, height, &header);
  bits = AllocateBitmap(header);
  rowStride = static_cast<std::int32_t>(BitmapStride(header));
  return bits != nullptr;
}

bool CFlareElement::Write(std::FILE* f) const {
  return WriteIntLine(f, kind) && WriteIntPairLine(f, width, height) && WriteUnsignedLine(f, tint);
}

bool CFlareElement::Read(std::FILE* f) {
  int k = 0;
  // The kind is read and compared first, so the caller must create an element of the recorded
  // kind, as NewFlareElement does, before calling Read.
  if (!ReadInt(f, &k) || k != kind) return false;
  return ReadIntPair(f, &width, &height) && ReadUnsigned(f, &tint);
}

// ------------------------------------------------------------ CPrimaryFlare

CPrimaryFlare::CPrimaryFlare(float width) : rayWidth(width) {
  kind = 0;
  ReseedRandomFromClock();
  Recalculate(kRecalculateAll);
}

CFlareElement* CPrimaryFlare::Clone() const { return new (std::nothrow) CPrimaryFlare(*this); }

CPrimaryFlare* CPrimaryFlare::ScaledCopy(float k) const {
  auto* copy = new (std::nothrow) CPrimaryFlare(*this);
  if (!copy) return nullptr;
  copy->rayWidth *= k;
  for (int i = 0; i < kMaxFlareRays; ++i) {
    copy->rayWidths[i] *= k;
    copy->rayWidthDeviations[i] *= k;
  }
  return copy;
}

void CPrimaryFlare::Recalculate(unsigned mask) {
  const int n = rayCount;
  if (n < 1) return;
  // Each ray lies at a random place in a slot of its own; with more rays than
  // slots of the narrowest width fit in a revolution, the slots are reused.
  float slotWidth = kFullTurn / n;
  // With 32 rays each slot is 2π/32 ≈ 0.196 wide. With 64 rays a slot would be 0.098, below 0.17,
  // so slots are 0.17 wide, 36 of them fit, and rays 36 to 63 reuse slots 0 to 27.
  int slots = n;
  if (slotWidth < kMinRaySlot) {
    slotWidth = kMinRaySlot;
    slots = static_cast<int>(kFullTurn / kMinRaySlot);
  }
  int slot = 0;
  // Each ray draws its random numbers in the order angle, width, length, then brightness (two
  // draws), and only for the bits that are set, so the mask changes which values later rays
  // receive.
  for (int i = 0; i < n; ++i) {
    if (mask & kRecalculateAngles) {
      rayAngles[i] = slotWidth * (RandomBetween(0, 1) + slot);
      slot = (slot + 1) % slots;
    }
    if (mask & kRecalculateWidths) {
      // With variability 0.02 and width 3, g lies in -0.02..0.02 and the ray's width in
      // 2.94..3.06; the deviation keeps g x width on its own.
      float g = RandomBetween(-variability, variability);
      rayWidths[i] = rayWidth + g * rayWidth;
      rayWidthDeviations[i] = g * rayWidth;
    }
    // Length deviations are never positive, so a ray is at most the radius long.
    if (mask & kRecalculateLengths) rayLengthDeviations[i] = RandomBetween(-variability, 0);
    if (mask & kRecalculateBrightness) {
      // With brightness 0.4, b lies in 0.3..0.8; the second brightness lies up to variability
      // below b but not under 0, and both are clamped to 0..1.
      float b = brightness + RandomBetween(-0.1f, 0.4f);
      float second = std::max(0.0f, b - RandomBetween(0, variability));
      rayBrightness[i] = Clamp01(b);
      raySecondBrightness[i] = Clamp01(second);
    }
  }
}

bool CPrimaryFlare::Write(std::FILE* f) const {
  if (!CFlareElement::Write(f) || !WriteExactFloatGLine(f, variability) || !WriteIntLine(f, rayCount) ||
      !WriteExactFloatGLine(f, rayWidth) || !WriteExactFloatGLine(f, brightness)) {
    return false;
  }
  for (int i = 0; i < rayCount; ++i) {
    if (!WriteExactFloatGLine(f, rayAngles[i]) || !WriteExactFloatGLine(f, rayWidths[i]) ||
        !WriteExactFloatGLine(f, rayWidthDeviations[i]) || !WriteExactFloatGLine(f, rayLengthDeviations[i]) ||
        !WriteExactFloatGLine(f, rayBrightness[i]) || !WriteExactFloatGLine(f, raySecondBrightness[i])) {
      return false;
    }
  }
  return true;
}

bool CPrimaryFlare::Read(std::FILE* f) {
  int n = 0;
  if (!CFlareElement::Read(f) || !ReadFloat(f, &variability) || !ReadInt(f, &n) ||
      n < 0 || n > kMaxFlareRays || !ReadFloat(f, &rayWidth) || !ReadFloat(f, &brightness)) {
    return false;
  }
  // The count is checked against the arrays before any ray is read; a failure among the rays
  // leaves rayCount and the earlier rays already replaced.
  rayCount = n;
  for (int i = 0; i < n; ++i) {
    if (!ReadFloat(f, &rayAngles[i]) || !ReadFloat(f, &rayWidths[i]) ||
        !ReadFloat(f, &rayWidthDeviations[i]) || !ReadFloat(f, &rayLengthDeviations[i]) ||
        !ReadFloat(f, &rayBrightness[i]) || !ReadFloat(f, &raySecondBrightness[i])) {
      return false;
    }
  }
  return true;
}

// --------------------------------------------------------------- CFlareHalo

CFlareHalo::CFlareHalo(int haloKind) : dropoff(haloKind == 2 ? 1.0f : 0.0f) {
  kind = haloKind;
  ReseedRandomFromClock();
}

CFlareElement* CFlareHalo::Clone() const { return new (std::nothrow) CFlareHalo(*this); }

bool CFlareHalo::Write(std::FILE* f) const {
  return CFlareElement::Write(f) && WriteExactFloatGLine(f, dropoff) && WriteExactFloatGLine(f, brightness);
}

bool CFlareHalo::Read(std::FILE* f) {
  if (!CFlareElement::Read(f) || !ReadFloat(f, &dropoff) || !ReadFloat(f, &brightness)) {
    return false;
  }
  // The ring width is not in the record, so it is reset to the default rather than kept.
  ringWidth = 0.2f;
  return true;
}

CFlareElement* NewFlareElement(int kind) {
  // Every nonzero kind, negative or unknown ones included, becomes a halo.
  if (kind == 0) return new (std::nothrow) CPrimaryFlare;
  return new (std::nothrow) CFlareHalo(kind);
}
