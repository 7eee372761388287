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
// The largest side, in pixels, of an element's bitmap: RenderBitmap refuses
// larger sizes (a damaged file or an absurd scale would otherwise ask for
// gigabytes). 4096 x 4096 x 4 bytes is 64 MiB.
constexpr int kMaxFlareBitmapSide = 4096;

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

  // Frees the cached bitmap and draws a new one of width x height pixels.
  // False, with no bitmap, when a side lies outside 1..kMaxFlareBitmapSide
  // or the block cannot be allocated. A set render-abort flag ends the
  // drawing early; what was drawn stays in the bitmap.
  virtual bool RenderBitmap() = 0;
  // A copy without the cached bitmap; null on allocation failure.
  virtual CFlareElement* Clone() const = 0;
  // Common record: "%d\n" kind, "%d %d\n" width and height, "%u\n" tint.
  virtual bool Write(std::FILE* f) const;
  // Reads the common record; false when it is malformed or names another kind
  // than this element's.
  virtual bool Read(std::FILE* f);

  // Releases the cached bitmap.
  void DeleteBitmap();
  // Hands the cached bitmap to the caller, who frees it; the element keeps
  // none.
  std::uint8_t* TakeBitmap();

 protected:
  // Frees the cached bitmap and allocates a cleared one of width x height;
  // false (no bitmap) when the size is refused or allocation fails.
  bool StartBitmap();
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

  // Each ray is a line of soft dots from the centre outwards, fading
  // linearly from the ray's brightness to 0 over its length.
  bool RenderBitmap() override;
  CFlareElement* Clone() const override;
  // A copy for drawing at k times the size: the ray width and every ray's
  // width and width deviation multiplied by k. The length deviations stay:
  // they are fractions of the radius, which grows with the bitmap already.
  // Null on allocation failure.
  CPrimaryFlare* ScaledCopy(float k) const;
  // Adds variability, ray count, ray width, brightness ("%g\n" each), then six
  // "%g\n" lines per ray. Floats carry the digits they need to read back
  // exactly, so a saved flare redraws the same rays.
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

  // A disc over the whole bitmap: a glow (kind 1) brightest in the middle,
  // a rim (2) brightest at the edge, a ring (3) brightest on a circle inside
  // the edge; any other kind a flat disc of the brightness.
  bool RenderBitmap() override;
  CFlareElement* Clone() const override;
  // Adds dropoff and brightness ("%g\n" each, exact as above).
  bool Write(std::FILE* f) const override;
  // A halo read back has the default ring width.
  bool Read(std::FILE* f) override;
};

// A new element of the kind: a primary flare for 0, a halo otherwise. Null
// on allocation failure.
CFlareElement* NewFlareElement(int kind);
