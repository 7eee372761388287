// What a raster of the host may be: 8 bits per channel, each side at most
// kMaxRasterSide pixels, at most kMaxRasterBytes bytes of pixels; and what a
// document may hold: at most kMaxDocumentPixels pixels in all its rasters.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host_suites.h"

constexpr int kMaxRasterSide = 32768;
constexpr std::size_t kMaxRasterBytes = std::size_t(1) << 28;
// 2^27 pixels: two pictures of 8000 x 8000, about 512 MB as RGBA.
constexpr std::uint64_t kMaxDocumentPixels = std::uint64_t(1) << 27;

// Checks a record and fills in its derived fields (bytes per row, bits per
// pixel); false when the host cannot hold such a raster.
bool NormaliseRasterRecord(RasterRecord* record);
std::size_t RasterBytes(const RasterRecord& record);
// Width times height of the record's bounds.
std::uint64_t RasterPixels(const RasterRecord& record);
