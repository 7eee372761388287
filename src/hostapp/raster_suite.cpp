// Raster records, pixels moved by tiles, and placement.
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "hostapp/raster_limits.h"
#include "hostapp/raster_pixels.h"
#include "hostapp/suite_tables.h"

namespace {

// Returns null unless the handle is live art of the current document and a raster.
HostArtObject* LiveRaster(HostArt art) {
  HostArtObject* a = LiveArt(art);
  return a && a->kind == kRasterArt ? a : nullptr;
}

// Tells the user why the host refuses, as the host's own error message.
void ShowHostError(const std::string& text) {
  HostMessage m;
  m.kind = kErrorMessage;
  m.text = text;
  CurrentHost()->ShowMessage(m);
}

HostErr GetRasterInfo(HostArt art, RasterRecord* info) {
  HostArtObject* a = LiveRaster(art);
  if (!a || !info) return kHostBadParameterErr;
  *info = a->raster;
  return kHostNoErr;
}

HostErr SetRasterInfo(HostArt art, const RasterRecord* info) {
  return Guarded([&] {
    HostArtObject* a = LiveRaster(art);
    if (!a || !info) return kHostBadParameterErr;
    RasterRecord r = *info;
    if (!NormaliseRasterRecord(&r)) return kHostBadParameterErr;
    HostDocument* doc = CurrentDocument();
    // Pixels count against the budget only once they are decoded, so a raster that still holds
    // just its PNG has nothing to give back.
    const std::uint64_t old = a->pixels.empty() ? 0 : RasterPixels(a->raster);
    // The old count is returned before the new one is taken, so resizing in place is judged on the
    // difference. If the take fails, the old count is taken again and the budget is as it was.
    doc->GiveBackPixels(old);
    if (!doc->TakePixels(RasterPixels(r))) {
      doc->TakePixels(old);
      ShowHostError("the document's pictures would hold more than " + std::to_string(doc->PixelBudget()) +
                    " pixels");
      return kHostOutOfMemoryErr;
    }
    // Allocating into a local vector before touching the raster means a bad_alloc leaves the
    // record, the pixels and the budget unchanged.
    std::vector<std::uint8_t> pixels;
    try {
      pixels.assign(RasterBytes(r), 0);
    } catch (const std::bad_alloc&) {
      doc->GiveBackPixels(RasterPixels(r));
      doc->TakePixels(old);
      return kHostOutOfMemoryErr;
    }
    a->raster = r;
    a->pixels.swap(pixels);
    // The PNG is dropped because EnsureRasterPixels decodes whenever it is non-empty, and would
    // otherwise replace these fresh zeroed pixels with the old picture.
    std::vector<std::uint8_t>().swap(a->png);
    a->geometryChanged = true;
    return kHostNoErr;
  });
}

// True when the slice lies inside the raster's bounds.
bool SliceInside(const RasterRecord& r, const RasterSlice& s) {
  // Slices are half-open ranges, so an empty slice such as top == bottom passes when it lies
  // inside the bounds; channels run from front up to back.
  return s.top >= r.bounds.top && s.left >= r.bounds.left && s.bottom <= r.bounds.bottom &&
         s.right <= r.bounds.right && s.top <= s.bottom && s.left <= s.right && s.front >= 0 &&
         s.front <= s.back;
}

// Calls move(rasterByte, tileByte) for every byte the slices cover.
template <class Move>
HostErr ForEachTileByte(HostArt art, const RasterSlice* rs, const RasterTile* tile,
                        const RasterSlice* ws, Move move) {
  HostArtObject* a = LiveRaster(art);
  if (!a || !rs || !tile || !ws || !tile->data || !SliceInside(a->raster, *rs))
    return kHostBadParameterErr;
  std::string error;
  // Pixels of a picture read from a file are decoded here on first access; this can fail on the
  // document's pixel budget or on damaged data.
  if (!EnsureRasterPixels(CurrentDocument(), a, &error)) {
    ShowHostError(error);
    return kHostOutOfMemoryErr;
  }
  const RasterRecord& r = a->raster;
  int channels = RasterChannels(r.colorSpace);
  // A slice that asks for more channels than the colour space has is cut to the channels it has; a
  // count above 16 is refused.
  int back = rs->back < channels ? rs->back : channels;
  if (back > 16) return kHostBadParameterErr;
  std::int64_t width = r.bounds.right - r.bounds.left;
  auto* base = static_cast<std::uint8_t*>(tile->data);
  for (std::int32_t row = rs->top; row < rs->bottom; ++row) {
    // Raster coordinates map to tile coordinates through the work slice. For example, ws top 10,
    // rs top 4 and tile top 8 give raster row 5 the tile row 10 + 1 - 8 = 3.
    std::int64_t tileRow = ws->top + (row - rs->top) - tile->bounds.top;
    for (std::int32_t col = rs->left; col < rs->right; ++col) {
      std::int64_t tileCol = ws->left + (col - rs->left) - tile->bounds.left;
      std::uint8_t* pixel = &a->pixels[((row - r.bounds.top) * width + (col - r.bounds.left)) * channels];
      for (int ch = rs->front; ch < back; ++ch) {
        // A byte's place in the tile buffer combines the row, column and plane strides with the
        // channel's own interleave offset, so the tile's fields describe both planar and
        // interleaved layouts.
        std::int64_t offset = tileRow * tile->rowBytes + tileCol * tile->colBytes +
                              (ch - tile->bounds.front) * static_cast<std::int64_t>(tile->planeBytes) +
                              tile->channelInterleave[ch];
        move(pixel[ch], base[offset]);
      }
    }
  }
  return kHostNoErr;
}

HostErr GetRasterTile(HostArt art, const RasterSlice* rasterSlice, RasterTile* tile,
                      const RasterSlice* workSlice) {
  return ForEachTileByte(art, rasterSlice, tile, workSlice,
                         [](std::uint8_t& pixel, std::uint8_t& tileByte) { tileByte = pixel; });
}

HostErr SetRasterTile(HostArt art, const RasterSlice* rasterSlice, const RasterTile* tile,
                      const RasterSlice* workSlice) {
  HostErr err = ForEachTileByte(art, rasterSlice, tile, workSlice,
                                [](std::uint8_t& pixel, std::uint8_t& tileByte) { pixel = tileByte; });
  // Only a successful write marks the raster changed.
  if (err == kHostNoErr) art->geometryChanged = true;
  return err;
}

HostErr GetRasterMatrix(HostArt art, HostMatrix* matrix) {
  HostArtObject* a = LiveRaster(art);
  if (!a || !matrix) return kHostBadParameterErr;
  *matrix = a->placement;
  return kHostNoErr;
}

HostErr SetRasterMatrix(HostArt art, const HostMatrix* matrix) {
  HostArtObject* a = LiveRaster(art);
  if (!a || !matrix) return kHostBadParameterErr;
  const HostMatrix& m = *matrix;
  // Every entry is checked, and a single non-finite value refuses the matrix before anything is
  // stored.
  for (float v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return kHostBadParameterErr;
  a->placement = m;
  a->geometryChanged = true;
  return kHostNoErr;
}

}  // namespace

const RasterSuite kHostRasterSuite = {GetRasterInfo,   SetRasterInfo,   GetRasterTile,
                                      SetRasterTile,   GetRasterMatrix, SetRasterMatrix};
