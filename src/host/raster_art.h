// Bitmaps to host raster art and back. A bitmap leaves as a 24-bit RGB raster
// (its alpha is not carried: flatten it over a colour first) whose top-left
// corner is placed at the given document point; a host raster comes in as a
// new 32-bit bitmap.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "host/host_suites.h"

// Creates a raster object from the bitmap, inside `group` at the bottom of
// what it holds, or above all art when `group` is null, with its top-left
// corner at (left, top) in document coordinates (y up). The bitmap stays the
// caller's. Returns the new raster, or null when the host refuses it.
HostArt PlaceRasterArt(const BITMAPINFOHEADER& header, const std::uint8_t* pixels, float left,
                       float top, HostArt group);

// Reads a raster object into a new 32-bit bitmap whose block the caller
// owns: red, green and blue channels into their bytes, CMYK converted to RGB
// (opaque), grey spread over the three colour bytes, an alpha channel
// premultiplied in. Without an alpha channel the alpha bytes stay 0 (CMYK:
// 255). Art of another kind, a raster the host cannot deliver, or memory
// running out leave *header and *pixels as they were.
void ReadRasterArt(HostArt art, BITMAPINFOHEADER* header, std::uint8_t** pixels);
