// CRendering: one layer of a composite, a bitmap covering a rectangle of the
// document. The rectangle's xMin is the bitmap's column 0 and its yMax the
// bitmap's row 0.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "base/block_object.h"
#include "geometry/rect.h"

class CRendering : public CBlockObject {
 public:
  FPRect rect;
  BITMAPINFOHEADER header;  // all zero when the layer has no image
  std::uint8_t* bits;       // owned pixel block, or null

  // Empty rectangle, zero header, no pixels.
  CRendering();
  // Releases the pixels.
  ~CRendering();

  // Assignment copies all three fields: afterwards both records name the same
  // pixel block and the caller makes sure only one of them keeps it.
  CRendering(const CRendering&) = default;
  CRendering& operator=(const CRendering&) = default;

  // Releases the pixel block, if any.
  void ReleaseBits();
};
