#include "effects/background.h"

#include <algorithm>
#include <cstring>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "effects/background_settings.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/bitmap_channels.h"
#include "raster/composite.h"
#include "raster/rendering.h"

namespace {

enum BackgroundKind { kSolidColour = 0, kTransparent = 1, kRendered = 2 };

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// The colour of a solid or transparent background.
std::uint32_t FlatColour(const CBackgroundSettings& s) {
  return s.kind == kSolidColour ? s.color : kWhite;
}

// A bitmap covering `area` holding the flat colour with alpha 0; null when it
// cannot be allocated.
std::uint8_t* MakeFlatBackground(const CBackgroundSettings& s, const FPRect& area,
                                 BITMAPINFOHEADER* header) {
  MakeBitmapHeader(PixelExtent(area.GetWidth()), PixelExtent(area.GetHeight()), header);
  std::uint8_t* pixels = AllocateBitmap(*header);
  if (pixels) FlattenOverColour(*header, pixels, FlatColour(s));
  return pixels;
}

// The composite of a copy of the background's effects over `*area`, which
// becomes the rectangle that composite reports. False when the copy cannot
// be made (the background is then left out); *pixels null means the effects
// rendered nothing.
bool RenderBackground(const CBackgroundSettings& s, CCurveGroup** shape, FPRect* area,
                      BITMAPINFOHEADER* header, std::uint8_t** pixels) {
  CEffectSettings* effects = s.effects ? s.effects->CopyList() : nullptr;
  if (s.effects && !effects) return false;
  std::memset(header, 0, sizeof *header);
  *pixels = nullptr;
  CompositeRender(shape, effects, header, pixels, area);
  return true;
}

}  // namespace

void ApplyBackground(BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect,
                     const CBackgroundSettings& settings) {
  const int kind = settings.kind;
  if (!*pixels || kind < kSolidColour || kind > kRendered) return;
  const int boundaryWidth = std::max(0, settings.boundaryWidth);
  const int boundaryHeight = std::max(0, settings.boundaryHeight);
  if (boundaryWidth == 0 && boundaryHeight == 0 && kind != kRendered) {
    FlattenOverColour(*header, *pixels, FlatColour(settings));
    return;
  }

  FPRect area = *rect;
  area.Inset(static_cast<float>(-boundaryWidth), static_cast<float>(-boundaryHeight));
  CCurveGroup* shape = CCurveGroup::FromRect(area);
  if (!shape) return;
  BITMAPINFOHEADER backgroundHeader;
  std::uint8_t* background = nullptr;
  bool made = true;
  if (kind == kRendered) {
    made = RenderBackground(settings, &shape, &area, &backgroundHeader, &background);
  } else {
    background = MakeFlatBackground(settings, area, &backgroundHeader);
    made = background != nullptr;
  }
  delete shape;  // the composite may have replaced it; it hands back the current one
  if (!made) return;

  // The image as a layer at its own rectangle, painted over the background
  // and released by the painting.
  CRendering image;
  image.rect = *rect;
  image.header = *header;
  image.bits = *pixels;
  if (background) PlaceLayer(area, backgroundHeader, background, &image, 1);
  else std::memset(&backgroundHeader, 0, sizeof backgroundHeader);
  *header = backgroundHeader;
  *pixels = background;
  *rect = area;
}
