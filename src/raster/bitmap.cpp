/*
 * Sizes, allocates and copies 32-bit bitmaps. BitmapByteSize is the gate they share. It yields 0
 * for a header that is not 32-bit, has a side that is not positive, or would exceed 2^31 bytes.
 * The allocating, copying and overlap functions treat that 0 as no image.
 */
#include "raster/bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/block_alloc.h"

namespace {

// Pixel blocks above this size are refused: it keeps stride x height far from
// overflow on every platform and no image of the engine comes near it.
constexpr std::size_t kMaxBitmapBytes = std::size_t{1} << 31;

}  // namespace

int PixelExtent(float length) {
  // Rounds halves up: 2.5 gives 3, 0.4 gives trunc(0.9) = 0, and NaN fails both comparisons and
  // gives 0.
  const double v = std::trunc(static_cast<double>(length) + 0.5);
  return v >= 1.0 && v <= kMaxBitmapSide ? static_cast<int>(v) : 0;
}

void MakeBitmapHeader(int width, int height, BITMAPINFOHEADER* header) {
  std::memset(header, 0, sizeof *header);
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = height;
  header->biPlanes = 1;
  header->biBitCount = 32;
  header->biCompression = BI_RGB;
}

std::size_t BitmapStride(const BITMAPINFOHEADER& header) {
  if (header.biWidth <= 0) return 0;
  // For 32 bits this is 4 x width with no padding: width 3 gives (96 + 31) / 32 x 4 = 12.
  return (std::size_t{header.biBitCount} * std::size_t(header.biWidth) + 31) / 32 * 4;
}

std::size_t BitmapByteSize(const BITMAPINFOHEADER& header) {
  if (header.biBitCount != 32 || header.biWidth <= 0 || header.biHeight <= 0) return 0;
  std::size_t stride = BitmapStride(header);
  // Dividing instead of multiplying keeps the test itself from overflowing; stride is nonzero
  // because the width is positive. Width 16384 gives stride 65536, so heights above 32768 are
  // refused.
  if (std::size_t(header.biHeight) > kMaxBitmapBytes / stride) return 0;
  return stride * std::size_t(header.biHeight);
}

std::uint8_t* AllocateBitmap(const BITMAPINFOHEADER& header) {
  std::size_t size = BitmapByteSize(header);
  if (size == 0) return nullptr;
  auto* pixels = static_cast<std::uint8_t*>(BlockAlloc(size, "bitmap pixels"));
  // Zero filling makes every new pixel transparent black.
  if (pixels) std::memset(pixels, 0, size);
  return pixels;
}

void DuplicateBitmap(const BITMAPINFOHEADER& header, const std::uint8_t* pixels,
                     BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut) {
  *headerOut = header;
  *pixelsOut = nullptr;
  std::size_t size = BitmapByteSize(header);
  if (size == 0 || !pixels) return;
  auto* copy = static_cast<std::uint8_t*>(BlockAlloc(size, "bitmap pixels"));
  if (!copy) return;
  std::memcpy(copy, pixels, size);
  *pixelsOut = copy;
}

std::size_t CopyBitmapPixels(const BITMAPINFOHEADER& header, const std::uint8_t* source,
                             std::uint8_t* destination) {
  std::size_t size = BitmapByteSize(header);
  // memmove allows overlapping blocks; the size is returned even when nothing is copied.
  if (size != 0 && source != destination) std::memmove(destination, source, size);
  return size;
}

bool OverlapAt(const BITMAPINFOHEADER& dest, const BITMAPINFOHEADER& source, int dx, int dy,
               BitmapOverlap* overlap) {
  if (BitmapByteSize(dest) == 0 || BitmapByteSize(source) == 0) return false;
  BitmapOverlap o;
  // Negative offsets start the overlap inside the source, positive ones inside the destination: dx
  // = -3 with source width 10 and destination width 5 gives source column 3, destination column 0
  // and min(7, 5) = 5 columns.
  o.sourceColumn = std::max(0L, -long(dx));
  o.destColumn = std::max(0L, long(dx));
  o.sourceRow = std::max(0L, -long(dy));
  o.destRow = std::max(0L, long(dy));
  o.columns = std::min(source.biWidth - o.sourceColumn, dest.biWidth - o.destColumn);
  o.rows = std::min(source.biHeight - o.sourceRow, dest.biHeight - o.destRow);
  if (o.columns <= 0 || o.rows <= 0) return false;
  *overlap = o;
  return true;
}
