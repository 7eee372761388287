// Filling curve groups into bitmaps through the scan converter. The group is
// fitted into the bitmap: scaled uniformly so that its bounds fill the width
// or the height, its lower-left corner at the bitmap's bottom-left.
//
// The group is modified: segments are split where they turn in y and the
// curves are cleaned (nodes left without segments are dropped, which can
// replace the head node), so these take the group by pointer and update it.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "raster/color_source.h"

class CCurveGroup;

// Scan-converts the group into the bitmap with f x f supersampling, colours
// from the source when given. Returns false when an allocation failed; the
// bitmap then holds no image (cleared), the group stays valid.
bool ScanConvertGroup(CCurveGroup** group, const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                      int factor, ColorSource* source, int alphaMode);

// A new width x height bitmap (f x f supersampled) holding the group.
// *pixelsOut is null when nothing could be made.
void RasterizeGroup(CCurveGroup** group, int width, int height, int factor,
                    BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut, ColorSource* source,
                    int alphaMode);

// Fills the whole group, every curve a boundary, in one colour value
// (0xAABBGGRR), without rungs: width x height with 4 x 4 supersampling, or
// 4 x width by 4 x height unaveraged when quadResolution is set. The group's
// segments keep the boundary flag: pass a copy. Returns 0 on success, 1 when
// no pixels were produced.
int FillGroup(std::uint32_t colour, CCurveGroup** group, int width, int height,
              BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut, int quadResolution,
              int alphaMode);
