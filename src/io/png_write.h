// Writing a bitmap as a PNG file a person can look at: 8-bit RGBA with straight
// (un-premultiplied) alpha, row 0 at the top.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

// Writes the 32-bit premultiplied bitmap to `path`. Returns false when the
// header describes no image or the file cannot be written.
bool WritePng(const char* path, const BITMAPINFOHEADER& header, const std::uint8_t* pixels);
