/*
 * Copies pixel blocks between bitmaps and builds in-place resizing on that copy. BlitBitmap lets
 * OverlapAt clip the placement, then copies the overlap row by row. GrowBitmap and CropBitmap
 * allocate a zeroed block of the new size and blit the old pixels into it at an offset. Only then
 * do they free the old block and update the header, so every failure return leaves the caller's
 * bitmap untouched.
 */
#include "raster/bitmap_edit.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "base/block_alloc.h"
#include "raster/bitmap.h"

namespace {

// Copies a rows x columns block of pixels between two bitmaps, row by row.
void CopyPixelBlock(std::uint8_t* dest, std::size_t destStride, const std::uint8_t* source,
                    std::size_t sourceStride, int rows, int columns) {
  // Row by row because the two strides can differ; each row copies 4 bytes per column.
  for (int r = 0; r < rows; ++r)
    std::memcpy(dest + r * destStride, source + r * sourceStride, 4 * std::size_t(columns));
}

}  // namespace

void BlitBitmap(const BITMAPINFOHEADER& destHeader, std::uint8_t* destPixels,
                const BITMAPINFOHEADER& sourceHeader, const std::uint8_t* sourcePixels, int dx,
                int dy) {
  BitmapOverlap o;
  if (!destPixels || !sourcePixels || !OverlapAt(destHeader, sourceHeader, dx, dy, &o)) return;
  std::size_t destStride = BitmapStride(destHeader), sourceStride = BitmapStride(sourceHeader);
  CopyPixelBlock(destPixels + o.destRow * destStride + 4 * o.destColumn, destStride,
                 sourcePixels + o.sourceRow * sourceStride + 4 * o.sourceColumn, sourceStride,
                 int(o.rows), int(o.columns));
}

int GrowBitmap(BITMAPINFOHEADER* header, std::uint8_t** pixels, int dx, int dy, bool shiftX,
               bool shiftY) {
  if (dx < 0 || dy < 0) return 0;
  if (dx == 0 && dy == 0) return 1;
  // INT_MAX - dx cannot overflow since dx is not negative here.
  if (header->biWidth > INT_MAX - dx || header->biHeight > INT_MAX - dy) return 0;
  BITMAPINFOHEADER grown;
  MakeBitmapHeader(header->biWidth + dx, header->biHeight + dy, &grown);
  std::uint8_t* block = AllocateBitmap(grown);
  if (!block) return 0;
  // A positive offset leaves the zeroed margin on the left or top: width 10 grown by dx = 4 with
  // shiftX puts old column 0 at new column 4.
  BlitBitmap(grown, block, *header, *pixels, shiftX ? dx : 0, shiftY ? dy : 0);
  BlockFree(*pixels);
  *pixels = block;
  header->biWidth = grown.biWidth;
  header->biHeight = grown.biHeight;
  return 1;
}

int CropBitmap(BITMAPINFOHEADER* header, std::uint8_t** pixels, int left, int top, int right,
               int bottom) {
  if (left < 0 || top < 0 || right < 0 || bottom < 0) return 0;
  // Computed in long so that large margins cannot overflow the subtraction.
  long width = long(header->biWidth) - left - right;
  long height = long(header->biHeight) - top - bottom;
  if (width < 1 || height < 1) return 0;
  BITMAPINFOHEADER cropped;
  MakeBitmapHeader(int(width), int(height), &cropped);
  std::uint8_t* block = AllocateBitmap(cropped);
  if (!block) return 0;
  // The negative offset moves old column left to new column 0: width 10 with left 2 and right 3
  // keeps old columns 2 to 6.
  BlitBitmap(cropped, block, *header, *pixels, -left, -top);
  BlockFree(*pixels);
  *pixels = block;
  header->biWidth = cropped.biWidth;
  header->biHeight = cropped.biHeight;
  return 1;
}
