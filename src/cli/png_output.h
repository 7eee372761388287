// Writing the rendered picture into a PNG file that appears complete or not
// at all.
#pragma once

#include <cstdint>
#include <string>

#include "base/bitmap_header.h"

// Writes the image as a PNG to a temporary file in the target's folder and
// renames it into place, so that a failure never leaves a partial file.
// False with a one-line message on failure.
bool WritePngFile(const std::string& path, const BITMAPINFOHEADER& header,
                  const std::uint8_t* pixels, std::string* error);
