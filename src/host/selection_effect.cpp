/*
 * Turns the selection into united closed outlines, renders a look over them, and places the
 * picture or offset outlines as new art above everything. ConvertSelectionForEffect returns shapes
 * the caller owns. RenderLook takes those shapes and deletes them, so they must not be used
 * afterwards. WriteOffsetPaths only reads the shapes it is given and deletes its own offset copy.
 * PlacePicture flattens the picture first when there is no background, because a placed raster
 * carries no alpha.
 */
#include "host/selection_effect.h"

#include <cstdio>

#include "curves/curve_group.h"
#include "curves/outline_union.h"
#include "effects/background.h"
#include "effects/background_settings.h"
#include "effects/composite_render.h"
#include "effects/effect_settings.h"
#include "effects/noise_lattice.h"
#include "effects/offset_effect.h"
#include "geometry/rect.h"
#include "host/art_conversion.h"
#include "host/messages.h"
#include "host/plugin_suites.h"
#include "host/raster_art.h"
#include "raster/bitmap_channels.h"

namespace {

// Walks the look's linked effects through next.
bool HasNoise(const CEffectSettings* look) {
  for (const CEffectSettings* e = look; e; e = e->next) {
    if (e->GetTypeID() == kNoiseEffect) return true;
  }
  return false;
}

HostArt NewGroupAboveAll() {
  HostArt group = nullptr;
  if (Suites().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group) != kHostNoErr) return nullptr;
  return group;
}

// Tells the user how many offset outlines have more anchors than a path
// holds and were left out.
void WarnOutlinesNotWritten(int count) {
  char text[200];
  // The wording follows the count; for example, 2 gives "2 offset outlines have more than ...
  // anchors, ..., and were not written".
  std::snprintf(text, sizeof text,
                "%d offset outline%s more than %d anchors, more than a path holds, and %s not written",
                count, count == 1 ? " has" : "s have", kMaxPathAnchors, count == 1 ? "was" : "were");
  ShowMessage(kWarningMessage, kWarningCaption, text);
}

}  // namespace

CCurveGroup* ConvertSelectionForEffect(bool deleteOriginals, SelectionShapes* status) {
  CCurveGroup* group = nullptr;
  // The set only tells whether anything is selected, and it is disposed before the conversion
  // reads the selection again.
  HostArtSet selection = GetSelectedArtSet();
  if (!selection) {
    *status = SelectionShapes::kNothingSelected;
    return nullptr;
  }
  Suites().artSet->DisposeArtSet(&selection);
  // A group left null is reported as memory running out.
  ConvertSelectionByArea(deleteOriginals, &group);
  if (!group) {
    *status = SelectionShapes::kOutOfMemory;
    return nullptr;
  }
  if (!group->curve) {
    delete group;
    *status = SelectionShapes::kNothingClosed;
    return nullptr;
  }
  bool ok = true;
  // Unites the outlines under the non-zero rule. A false ok means out of memory, and a null group
  // with ok still true means nothing closed.
  group = UniteOutlines(group, FillRule::kNonZero, &ok);
  *status = !ok ? SelectionShapes::kOutOfMemory
                : group ? SelectionShapes::kConverted : SelectionShapes::kNothingClosed;
  return group;
}

void RenderLook(CCurveGroup* shapes, CEffectSettings* look, const CBackgroundSettings* background,
                BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect) {
  *pixels = nullptr;
  // One lattice for the whole look, so that procedural noise has grain and
  // every layer it touches lines up.
  if (HasNoise(look) || (background && HasNoise(background->effects))) FillNoiseLattice();
  // The render takes the address of shapes, and whatever it leaves there is deleted afterwards.
  CompositeRender(&shapes, look, header, pixels, rect);
  delete shapes;
  if (background && *pixels) {
    ApplyBackground(header, pixels, rect, *background);
    // A background leaves the picture fully opaque, so every alpha byte is set to 255.
    if (*pixels) SetChannel(*header, *pixels, 3, 255);
  }
}

HostArt PlacePicture(const BITMAPINFOHEADER& header, std::uint8_t* pixels, const FPRect& rect,
                     bool overBackground, std::uint32_t colour) {
  // The picture is flattened here because PlaceRasterArt drops alpha.
  if (!overBackground) FlattenOverColour(header, pixels, colour);
  HostArt group = NewGroupAboveAll();
  if (!group) return nullptr;
  // xMin and yMax together give the top-left corner in the y-up document space.
  if (!PlaceRasterArt(header, pixels, rect.xMin, rect.yMax, group)) {
    Suites().art->DisposeArt(group);
    return nullptr;
  }
  return group;
}

HostArt WriteOffsetPaths(const CCurveGroup* shapes, float distance) {
  CCurveGroup* offset = const_cast<CCurveGroup*>(shapes);
  // The distance is truncated; for example, 2.7 becomes 2.
  ApplyOffset(&offset, static_cast<int>(distance));
  // ApplyOffset leaves the pointer alone when it cannot make the offset.
  if (offset == shapes) return nullptr;
  HostArt group = NewGroupAboveAll();
  int tooLong = 0;
  // A group whose paths could not be written is removed whole.
  if (group && !CurvesToPaths(offset, group, &tooLong)) {
    Suites().art->DisposeArt(group);
    group = nullptr;
  }
  // Only the offset copy is deleted; shapes stays the caller's.
  delete offset;
  if (group && tooLong > 0) WarnOutlinesNotWritten(tooLong);
  return group;
}
