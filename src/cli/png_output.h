// Writing the rendered picture: over a background colour or with its
// transparency, into a PNG file that appears complete or not at all.
#pragma once

#include <cstdint>
#include <string>

#include "base/bitmap_header.h"

// Paints the premultiplied image over the background colour (0xAABBGGRR, any
// alpha): colour = colour + (1 - a) x background colour x background alpha,
// alpha = a + (1 - a) x background alpha, with a the pixel's alpha as a
// fraction. An opaque background leaves an opaque image.
void PutOverBackground(const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                       std::uint32_t background);

// Writes the image as a PNG to a temporary file in the target's folder and
// renames it into place, so that a failure never leaves a partial file.
// False with a one-line message on failure.
bool WritePngFile(const std::string& path, const BITMAPINFOHEADER& header,
                  const std::uint8_t* pixels, std::string* error);
