// What a raster of the host may be: 8 bits per channel, each side at most
// kMaxRasterSide pixels, at most kMaxRasterBytes bytes of pixels.
#pragma once

#include <cstddef>

#include "host/host_suites.h"

constexpr int kMaxRasterSide = 32768;
constexpr std::size_t kMaxRasterBytes = std::size_t(1) << 28;

// Checks a record and fills in its derived fields (bytes per row, bits per
// pixel); false when the host cannot hold such a raster.
bool NormaliseRasterRecord(RasterRecord* record);
std::size_t RasterBytes(const RasterRecord& record);
