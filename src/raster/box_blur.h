// Box blur: every pixel becomes the average of the 2d x 2d window of the
// unblurred image at rows i - d .. i + d - 1 and columns j - d .. j + d - 1,
// d = k / 2, always divided by (2d)^2 so that pixels beyond the image count
// as transparent black and the image fades towards its border.
#pragma once

#include <array>
#include <cstdint>

#include "base/bitmap_header.h"

// The averaged pixel at row i, column j (bytes blue, green, red, alpha). With
// allChannels clear the colour is averaged and the pixel keeps its own alpha.
// Window size 0 or 1 gives (0, 0, 0, 0). Costs (2d)^2 reads; BoxBlur does the
// same work in constant time per pixel.
std::array<std::uint8_t, 4> BoxAverage(const std::uint8_t* pixels,
                                       const BITMAPINFOHEADER& header, int i, int j,
                                       long stride, int k, bool allChannels);

// Replaces every pixel by its BoxAverage over the unblurred image, with
// running window sums. Returns false, leaving the image unchanged, when the
// working memory cannot be allocated.
bool BoxBlur(const BITMAPINFOHEADER& header, std::uint8_t* pixels, int k, bool allChannels);
