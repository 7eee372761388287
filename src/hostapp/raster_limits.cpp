/*
 * Checks raster records against the host limits and derives their sizes; RasterBytes does no
 * checking of its own, so its result is meaningful only for bounds that NormaliseRasterRecord
 * accepted.
 */
#include "hostapp/raster_limits.h"

#include <algorithm>
#include <cstdint>

#include "hostapp/art_object.h"

bool NormaliseRasterRecord(RasterRecord* r) {
  int channels = RasterChannels(r->colorSpace);
  if (channels == 0) return false;
  std::int64_t width = std::int64_t(r->bounds.right) - r->bounds.left;
  std::int64_t height = std::int64_t(r->bounds.bottom) - r->bounds.top;
  if (width <= 0 || height <= 0 || width > kMaxRasterSide || height > kMaxRasterSide) return false;
  // The product is taken in 64 bits. 8192 x 8192 with 4 channels is exactly 2^28 bytes and passes,
  // while 32768 x 32768 RGB passes the side test but fails here.
  if (std::uint64_t(width * height * channels) > kMaxRasterBytes) return false;
  // Channels are 8 bits; a record asking for other depths is refused.
  if (r->bitsPerPixel != 0 && r->bitsPerPixel != 8 * channels) return false;
  r->bitsPerPixel = static_cast<std::int16_t>(8 * channels);
  r->byteWidth = static_cast<std::int32_t>(width * channels);
  return true;
}

std::size_t RasterBytes(const RasterRecord& r) {
  return std::size_t(r.bounds.right - r.bounds.left) * std::size_t(r.bounds.bottom - r.bounds.top) *
         RasterChannels(r.colorSpace);
}

std::uint64_t RasterPixels(const RasterRecord& r) {
  // Negative extents count as zero rather than wrapping.
  return std::uint64_t(std::max<std::int64_t>(0, std::int64_t(r.bounds.right) - r.bounds.left)) *
         std::uint64_t(std::max<std::int64_t>(0, std::int64_t(r.bounds.bottom) - r.bounds.top));
}
