/*
 * Moves pixels between 32-bit bitmaps and host raster art through the raster suite. In both
 * directions the whole bitmap is described as one tile of four-byte pixels. SetInterleave maps the
 * host's channel order onto the bitmap's byte order. Placing declares a 24-bit RGB raster and
 * positions it with a translation matrix. Reading allocates a new block sized to the raster's
 * bounds, has the host fill it, then converts CMYK, spreads grey and premultiplies alpha. The
 * caller receives the block only when every step succeeds.
 */
#include "host/raster_art.h"

#include "base/block_alloc.h"
#include "host/plugin_suites.h"
#include "raster/bitmap.h"
#include "raster/bitmap_channels.h"

namespace {

// The whole raster as one tile of the bitmap's block: four bytes per pixel,
// rows of the bitmap's stride.
RasterTile WholeTile(const BITMAPINFOHEADER& header, void* pixels, const RasterSlice& slice) {
  RasterTile tile{};
  tile.data = pixels;
  tile.bounds = slice;
  // Rows use the bitmap's stride rather than width times four, so any row padding is respected.
  tile.rowBytes = static_cast<std::int32_t>(BitmapStride(header));
  tile.colBytes = 4;
  tile.planeBytes = 0;
  // Starts from identity, with channel n at byte n; SetInterleave then swaps only the channels
  // that differ.
  for (int ch = 0; ch < 16; ++ch) tile.channelInterleave[ch] = static_cast<std::int16_t>(ch);
  return tile;
}

// Red, green and blue (and a fourth channel: alpha or black ink) into bytes
// 2, 1, 0 and 3; a grey raster's grey into byte 0 and its alpha into byte 3.
void SetInterleave(std::int16_t colorSpace, RasterTile* tile) {
  // The alpha flag is masked off so that the colour space can be compared on its own.
  const std::int16_t space = colorSpace & ~kAlphaChannel;
  if (space == kRGBColorSpace || space == kCMYKColorSpace) {
    tile->channelInterleave[0] = 2;
    tile->channelInterleave[2] = 0;
  } else if (space == kGrayColorSpace && (colorSpace & kAlphaChannel)) {
    tile->channelInterleave[1] = 3;
    tile->channelInterleave[3] = 1;
  }
}

// Copies byte 0 of every pixel into bytes 1 and 2.
void SpreadGrey(const BITMAPINFOHEADER& header, std::uint8_t* pixels) {
  const std::size_t size = BitmapByteSize(header);
  // Steps one four-byte pixel at a time.
  for (std::size_t i = 0; i < size; i += 4) pixels[i + 1] = pixels[i + 2] = pixels[i];
}

}  // namespace

HostArt PlaceRasterArt(const BITMAPINFOHEADER& header, const std::uint8_t* pixels, float left,
                       float top, HostArt group) {
  const int width = header.biWidth, height = header.biHeight;
  // An empty or missing bitmap is refused before any art is created, so nothing is left behind to
  // dispose.
  if (!pixels || BitmapByteSize(header) == 0) return nullptr;
  const RasterSuite* raster = Suites().raster;
  HostArt art = nullptr;
  const std::int16_t order = group ? kPlaceInsideOnBottom : kPlaceAboveAll;
  if (Suites().art->NewArt(kRasterArt, order, group, &art) != kHostNoErr || !art) return nullptr;
  RasterRecord record{};
  record.bounds = HostRect{0, 0, width, height};
  // Three bytes per pixel to match the 24 bits declared; for example, width 100 gives 300.
  record.byteWidth = 3 * width;
  record.colorSpace = kRGBColorSpace;
  record.bitsPerPixel = 24;
  record.originalColorSpace = kRGBColorSpace;
  // Identity scale with a pure translation, so pixel (0, 0) lands at (left, top).
  const HostMatrix placement{1, 0, 0, 1, left, top};
  const RasterSlice slice{0, 0, height, width, 0, 4};
  RasterTile tile = WholeTile(header, const_cast<std::uint8_t*>(pixels), slice);
  SetInterleave(kRGBColorSpace, &tile);
  if (raster->SetRasterInfo(art, &record) != kHostNoErr ||
      raster->SetRasterMatrix(art, &placement) != kHostNoErr ||
      raster->SetRasterTile(art, &slice, &tile, &slice) != kHostNoErr) {
    // Any refused step removes the new art, so a failure leaves no half-made raster in the
    // document.
    Suites().art->DisposeArt(art);
    return nullptr;
  }
  return art;
}

void ReadRasterArt(HostArt art, BITMAPINFOHEADER* header, std::uint8_t** pixels) {
  std::int16_t kind = 0;
  // Art of another kind returns at once, leaving *header and *pixels unchanged.
  if (Suites().art->GetArtType(art, &kind) != kHostNoErr || kind != kRasterArt) return;
  RasterRecord record{};
  if (Suites().raster->GetRasterInfo(art, &record) != kHostNoErr) return;
  // Subtracting in 64 bits keeps extreme bounds from overflowing; for example, left -2147483648
  // and right 2147483647 gives a width of 4294967295.
  const std::int64_t width = std::int64_t(record.bounds.right) - record.bounds.left;
  const std::int64_t height = std::int64_t(record.bounds.bottom) - record.bounds.top;
  // The cap is checked before the casts to int below.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide) return;
  BITMAPINFOHEADER h;
  MakeBitmapHeader(static_cast<int>(width), static_cast<int>(height), &h);
  std::uint8_t* block = AllocateBitmap(h);
  if (!block) return;
  // The host's area, wherever it lies, is copied to the origin of the new block.
  const RasterSlice rasterSlice{record.bounds.top, record.bounds.left, record.bounds.bottom,
                                record.bounds.right, 0, 4};
  const RasterSlice workSlice{0, 0, static_cast<std::int32_t>(height),
                              static_cast<std::int32_t>(width), 0, 4};
  RasterTile tile = WholeTile(h, block, workSlice);
  SetInterleave(record.colorSpace, &tile);
  if (Suites().raster->GetRasterTile(art, &rasterSlice, &tile, &workSlice) != kHostNoErr) {
    // The block is freed here because it has not yet been handed to the caller.
    BlockFree(block);
    return;
  }
  const std::int16_t space = record.colorSpace & ~kAlphaChannel;
  // CMYK skips premultiplying, so its alpha bytes are left as CmykToRgb sets them.
  if (space == kCMYKColorSpace) {
    CmykToRgb(h, block);
  } else {
    if (space == kGrayColorSpace) SpreadGrey(h, block);
    if (record.colorSpace & kAlphaChannel) PremultiplyAlpha(h, block);
  }
  *header = h;
  *pixels = block;
}
