#include "hostapp/raster_pixels.h"

#include <cstdint>
#include <new>
#include <vector>

#include "hostapp/png_codec.h"
#include "hostapp/raster_limits.h"

bool EnsureRasterPixels(HostDocument* document, HostArtObject* raster, std::string* error) {
  if (raster->png.empty()) return true;
  const std::uint64_t pixels = RasterPixels(raster->raster);
  if (!document->TakePixels(pixels)) {
    *error = "the document's pictures hold more than " + std::to_string(document->PixelBudget()) +
             " pixels in all; a picture of " + std::to_string(raster->raster.bounds.right) + " x " +
             std::to_string(raster->raster.bounds.bottom) + " is not decoded";
    return false;
  }
  RasterRecord record{};
  std::vector<std::uint8_t> decoded;
  bool ok = false;
  try {
    ok = DecodePng(raster->png.data(), raster->png.size(), &record, &decoded);
  } catch (const std::bad_alloc&) {
    document->GiveBackPixels(pixels);
    *error = "out of memory for a picture's pixels";
    return false;
  }
  // The header gave the record when the file was read; the whole picture
  // must agree with it.
  const RasterRecord& r = raster->raster;
  if (!ok || record.bounds.right != r.bounds.right || record.bounds.bottom != r.bounds.bottom ||
      record.colorSpace != r.colorSpace) {
    document->GiveBackPixels(pixels);
    *error = "a picture's PNG data is damaged";
    return false;
  }
  raster->pixels.swap(decoded);
  std::vector<std::uint8_t>().swap(raster->png);
  // The pixels decoded are the ones read: a later write compares with them.
  KeepReadPixels(raster);
  return true;
}
