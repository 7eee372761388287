// The bevel: the shape as a relief whose edges slope down over the bevel's
// size, lit by a directional light, either as an image of its own or
// lighting an existing image.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "geometry/point.h"

class CBevelSettings;
class CCurveGroup;
class FPRect;

// The box-blur window of a bevel size: trunc(size + 0.5) limited to 5 .. 51,
// made odd by adding 1 to an even value.
int BevelWindow(float size);

// The height field of the group's tree: its fill in opaque white, w x h
// pixels for the tree's bounds (4w x 4h with quadResolution), placed in a
// bitmap one pixel larger on every side and box-blurred in colour with the
// window, alpha kept as the fill's coverage. The blue byte is the height:
// 0 outside, 255 well inside. False when nothing could be made.
bool MakeBevelHeightField(const CCurveGroup& group, int window, int quadResolution,
                          BITMAPINFOHEADER* header, std::uint8_t** pixels);

// Lights the target from the height field. Every pixel of the field away
// from its border with a non-zero height and coverage lights the target
// pixel (column + dx, row + dy), when that lies in the target: its normal is
// the unit vector of (nx, ny, 255), nx the heights of the column on its left
// minus those on its right, ny the row below minus the row above; t = the
// light vector . normal, |t|^shininess unless shininess is 1 (tolerantly),
// then at least 0. The pixel becomes the base colour (the colour's, or the
// target pixel's own with useTargetColour) plus t x 255 in each channel,
// truncated and capped, with the field's coverage as alpha, premultiplied.
// Other target pixels are left as they are.
void LightBevel(const BITMAPINFOHEADER& heightHeader, const std::uint8_t* heightPixels,
                std::uint32_t colour, RPoint3 light, float shininess, bool useTargetColour,
                const BITMAPINFOHEADER& targetHeader, std::uint8_t* targetPixels, int dx, int dy);

// The bevel of the group's tree by the settings. With applyType 0 it makes a
// new w x h image of the shape's bounds into *header and *pixels (null when
// nothing could be made). Otherwise it lights the image *header / *pixels in
// place: the shape is lit where it lies in the image, whose document
// rectangle is *imageRect (with a null rectangle, the shape's top-left
// corner is the image's); the image keeps its size, and pixels outside the
// shape keep their values. Returns true when an image was made or lit; on
// failure a lit image is left untouched.
bool RenderBevel(CCurveGroup** group, const CBevelSettings& settings, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, int quadResolution, const FPRect* imageRect = nullptr);
