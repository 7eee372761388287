// The star field: six-rayed stars of soft dots scattered at random over a
// rectangle, drawn at four times the resolution and then reduced.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "geometry/point.h"

class CCurveGroup;
class CStarSettings;

// Renders the stars of the settings over the bounds of the group's tree, or,
// with a null group, over (0 .. header width, 0 .. header height). The
// settings are scaled by 4 for the drawing and put back as they were on every
// exit. The drawing stops early, keeping what it drew, when the render-abort
// flag is set.
// With quadResolution the image stays at four times the size. *pixels is
// null when no image could be made. The random generator is reseeded from
// the clock (or the pinned seed).
void RenderStars(CCurveGroup** group, CStarSettings* settings, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, int quadResolution);

// Reseeds the generator and scatters the stars over the whole bitmap, the
// settings being those of the enlarged drawing. Each run of 16 stars puts one
// star in each cell of a 4 x 4 grid, in a fixed order of cells.
void DrawStars(const CStarSettings& settings, const BITMAPINFOHEADER& header,
               std::uint8_t* pixels);

// The number of stars DrawStars draws on a width x height bitmap.
long StarCount(float density, int width, int height);

// The cell (column, row) of the 4 x 4 grid that star k falls in.
void StarCell(long k, int* column, int* row);

// One star of six rays at p: its size and ray directions are drawn from the
// generator.
void DrawStar(const CStarSettings& settings, RPoint2 p, const BITMAPINFOHEADER& header,
              std::uint8_t* pixels);

// A soft round dot: the centre pixel set to the colour at the intensity, and
// every pixel closer than the radius brightened by the colour at an
// intensity falling linearly to 0 at the radius, never beyond the colour
// premultiplied by the dot's intensity.
void DrawDot(RPoint2 centre, int radius, float intensity, std::uint32_t colour,
             const BITMAPINFOHEADER& header, std::uint8_t* pixels);
