/*
 * Turns the stock ring picture's one level byte per pixel into a new 32-bit grey bitmap; only kind
 * 4 has a picture.
 */
#include "effects/flare_ring_picture.h"

#include "raster/bitmap.h"

namespace {

// The element kind drawn from the ring picture.
constexpr int kRingPictureKind = 4;

}  // namespace

bool HasFlarePicture(int kind) { return kind == kRingPictureKind; }

bool LoadFlarePicture(int kind, BITMAPINFOHEADER* header, std::uint8_t** pixels) {
  *pixels = nullptr;
  if (!HasFlarePicture(kind)) return false;
  MakeBitmapHeader(kFlareRingPictureSide, kFlareRingPictureSide, header);
  std::uint8_t* bits = AllocateBitmap(*header);
  if (!bits) return false;
  // 128 x 128 = 16384 pixels; pixel i fills bytes 4i to 4i + 2.
  for (int i = 0; i < kFlareRingPictureSide * kFlareRingPictureSide; ++i) {
    const std::uint8_t level = kFlareRingPicture[i];
    bits[4 * i] = bits[4 * i + 1] = bits[4 * i + 2] = level;  // alpha stays 0
  }
  *pixels = bits;
  return true;
}
