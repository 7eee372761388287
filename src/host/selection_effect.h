// The road of an effect command once its look is chosen: the selection
// converted into shapes, the look rendered over them and put over its
// background, the picture placed above all art where the shapes were; or,
// for the offset command, the offset shapes written back as paths.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "host/host_suites.h"

class CBackgroundSettings;
class CCurveGroup;
class CEffectSettings;
class FPRect;

enum class SelectionShapes { kConverted, kNothingSelected, kNothingClosed, kOutOfMemory };

// The selection as an effect's input: the outline of the area it fills,
// every path and compound path by its own fill rule and the union of those
// (ConvertSelectionByArea, deleting the originals when asked, then the loops
// united by the non-zero rule). So overlapping shapes fill as their union,
// holes stay holes, and a hole of one object that another covers is filled.
// Null, with the reason in *status, when nothing is selected, nothing closed
// was or memory ran out.
CCurveGroup* ConvertSelectionForEffect(bool deleteOriginals, SelectionShapes* status);

// Renders the look (consumed) over the shapes (consumed) and, when a
// background is given, puts the picture over it, which makes it opaque. The
// noise lattice is refilled first when the look or the background holds
// noise. *pixels (the caller's) is null when nothing could be drawn; *rect is
// the picture's rectangle in document coordinates.
void RenderLook(CCurveGroup* shapes, CEffectSettings* look, const CBackgroundSettings* background,
                BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect);

// Places a rendered picture in a new group above all art with its top-left
// corner at the rectangle's smallest x and largest y. A picture that was not
// put over a background is flattened over `colour` (0xAABBGGRR) first, since
// the raster carries no alpha. Returns the new group, null when the host
// refuses.
HostArt PlacePicture(const BITMAPINFOHEADER& header, std::uint8_t* pixels, const FPRect& rect,
                     bool overBackground, std::uint32_t colour);

// The offset command: the shapes (not consumed) offset by the distance
// truncated to a whole number, written as unpainted paths into a new group
// above all art. Outlines of more anchors than a path holds are left out,
// and a warning says how many. Null when memory runs out or the host
// refuses the group or a path.
HostArt WriteOffsetPaths(const CCurveGroup* shapes, float distance);
