// The elements of a lens flare: the primary flare (kind 0, radiating rays)
// and halos (kinds 1 and up: glow, rim, ring, the stock ring picture; other
// kinds draw nothing). Each element draws itself into a square bitmap of its
// own, which it caches until it is drawn again or released.
#pragma once

#include <cstdint>
#include <cstdio>

#include "base/block_object.h"

// Rays a primary flare can hold.
constexpr int kMaxFlareRays = 64;

class CFlareElement : public CBlockObject {
 public:
  std::int32_t kind = -1;
  std::int32_t width = 0;    // size of the cached bitmap in pixels
  std::int32_t height = 0;
  std::int32_t rowStride = 0;   // bytes per row of the cached bitmap
  std::uint8_t* bits = nullptr;  // cached 32-bit bitmap, owned, or null
  std::uint32_t tint = 0xFFFFFFFF;

  CFlareElement() = default;
  // Copies the parameters, not the cached bitmap.
  CFlareElement(const CFlareElement& o);
  CFlareElement& operator=(const CFlareElement&) = delete;
  virtual ~CFlareElement();

  // A copy without the cached bitmap; null on allocation failure.
  virtual CFlareElement* Clone() const = 0;
  // Common record: "%d\n" kind, "%d %d\n" width and height, "%u\n" tint.
  virtual bool Write(std::FILE* f) const;
  // Reads the common record; false when it is malformed or names another kind
  // than this element's.
  virtual bool Read(std::FILE* f);

  // Releases the cached bitmap.
  void DeleteBitmap();
};

// Bits of CPrimaryFlare::Recalculate's mask.
enum FlareRecalculation : unsigned {
  kRecalculateAngles = 1,
  kRecalculateWidths = 2,
  kRecalculateLengths = 4,
  kRecalculateBrightness = 8,
  kRecalculateAll = 15,
};

class CPrimaryFlare : public CFlareElement {
 public:
  float variability = 0.02f;
  std::int32_t rayCount = 32;  // 0..kMaxFlareRays
  float rayWidth = 3.0f;
  float brightness = 0.4f;
  // Per ray, drawn at random by Recalculate.
  float rayAngles[kMaxFlareRays] = {};
  float rayWidths[kMaxFlareRays] = {};
  float rayWidthDeviations[kMaxFlareRays] = {};
  float rayLengthDeviations[kMaxFlareRays] = {};
  float rayBrightness[kMaxFlareRays] = {};
  float raySecondBrightness[kMaxFlareRays] = {};

  // Reseeds the generator from the clock and draws the rays for the width.
  explicit CPrimaryFlare(float rayWidth = 3.0f);
  CPrimaryFlare(const CPrimaryFlare&) = default;

  CFlareElement* Clone() const override;
  // Adds variability, ray count, ray width, brightness ("%g\n" each), then six
  // "%g\n" lines per ray.
  bool Write(std::FILE* f) const override;
  // Rejects a ray count outside 0..kMaxFlareRays.
  bool Read(std::FILE* f) override;

  // Redraws the random ray attributes chosen by the mask (FlareRecalculation).
  void Recalculate(unsigned mask);
};

class CFlareHalo : public CFlareElement {
 public:
  float dropoff = 0.0f;     // 1.0 for rims; creators of rings choose it
  float brightness = 1.0f;
  float ringWidth = 0.2f;   // rings only; not in the record

  // Reseeds the generator from the clock.
  explicit CFlareHalo(int kind);
  CFlareHalo(const CFlareHalo&) = default;

  CFlareElement* Clone() const override;
  // Adds dropoff and brightness ("%g\n" each).
  bool Write(std::FILE* f) const override;
  // A halo read back has the default ring width.
  bool Read(std::FILE* f) override;
};

// A new element of the kind: a primary flare for 0, a halo otherwise. Null
// on allocation failure.
CFlareElement* NewFlareElement(int kind);
