#include "effects/blur.h"

#include <cstring>

#include "base/block_alloc.h"
#include "curves/cleanup.h"
#include "curves/curve_group.h"
#include "effects/blur_settings.h"
#include "effects/effect_limits.h"
#include "effects/outer_rung.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/bitmap_edit.h"
#include "raster/box_blur.h"
#include "raster/contour_shading.h"
#include "raster/rasterize.h"

namespace {

// Above this width, or without blended alpha, the blur shades contours.
constexpr int kFastBlurMaxWidth = 10;
// Outward step between the contours of the ladder, in units.
constexpr float kLadderStep = -2.0f;
// Curve exponent 30 (power 0.6): the colour leaves the outline quickly.
constexpr float kBlurCurveExponent = 30.0f;

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

void ClearBitmap(BITMAPINFOHEADER* header, std::uint8_t** pixels) {
  std::memset(header, 0, sizeof *header);
  *pixels = nullptr;
}

// Solid fill of the whole forest, placed `width` pixels in from every side of
// a bitmap grown by `width` on every side, then box-blurred over 2 x width.
// *rect becomes the area of the bitmap when one is made.
void FastBlur(std::uint32_t colour, int width, CCurveGroup* group, BITMAPINFOHEADER* header,
              std::uint8_t** pixels, FPRect* rect) {
  CCurveGroup* g = group->Root()->Copy();
  if (!g) return;
  FPRect bounds = g->GetBounds();
  const int w0 = PixelExtent(bounds.GetWidth());
  const int h0 = PixelExtent(bounds.GetHeight());
  BITMAPINFOHEADER fillHeader;
  std::uint8_t* fill = nullptr;
  int failed = FillGroup(colour | kAlphaMask, &g, w0, h0, &fillHeader, &fill, 0, 1);
  delete g;
  if (failed || !fill) return;

  MakeBitmapHeader(w0 + 2 * width, h0 + 2 * width, header);
  std::uint8_t* blurred = AllocateBitmap(*header);
  if (blurred) BlitBitmap(*header, blurred, fillHeader, fill, width, width);
  BlockFree(fill);
  if (!blurred || !BoxBlur(*header, blurred, 2 * width, true)) {
    BlockFree(blurred);
    ClearBitmap(header, pixels);
    return;
  }
  *pixels = blurred;
  *rect = bounds;
  rect->Inset(static_cast<float>(-width));
}

// The shape plus a ladder of outward contours, the outermost one bounding the
// fill, shaded from the object colour at the outline to the fade colour (or
// to transparency) at the outermost contour. With returnShape the caller's
// group is replaced by that outermost contour. *rect becomes the area of the
// bitmap when one is made: the bounds of the outermost contour, which lies
// 2·ceil(width / 2) units out, one more than the width when it is odd.
void ContourBlur(const std::uint32_t* colours, int width, CCurveGroup** group,
                 BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect, int blendAlpha,
                 int returnShape) {
  CCurveGroup* g = (*group)->Copy();
  if (!g) return;
  float deepest = 0.0f;
  if (!AppendMarkedLadder(g, kLadderStep, RungsToReach(width), false, &deepest)) {
    delete g;
    return;
  }

  bool ok = true;
  g = CleanupTree(g->RebuildByContainment(&ok), &ok);
  if (!g || !ok) {
    delete g;
    return;
  }
  FPRect bounds = g->GetBounds();
  std::uint32_t ramp[2] = {colours[0], colours[1]};
  if (blendAlpha) {
    ramp[0] = colours[0] | kAlphaMask;
    ramp[1] = colours[0] & ~kAlphaMask;
  }
  const float positions[2] = {0.0f, 1.0f};
  ShadeByDistance(g, ramp, positions, 2, kBlurCurveExponent);
  RasterizeGroup(&g, PixelExtent(bounds.GetWidth()), PixelExtent(bounds.GetHeight()), 4, header,
                 pixels, nullptr, blendAlpha);
  if (!*pixels) {
    ClearBitmap(header, pixels);
    delete g;
    return;
  }
  *rect = bounds;
  if (!returnShape || !g) {
    delete g;
    return;
  }
  CCurveGroup* outer = KeepDeepestRung(g, deepest);
  if (!outer) return;
  delete *group;
  *group = outer;
}

}  // namespace

void RenderBlur(std::uint32_t* colours, int width, CCurveGroup** group,
                BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect, int blendAlpha,
                int returnShape) {
  ClearBitmap(header, pixels);
  FPRect drawn;
  drawn.SetEmpty();
  if (group && *group && width >= 0) {
    drawn = (*group)->GetBounds();
    width = BoundedEffectWidth(width);
    if (width <= kFastBlurMaxWidth && blendAlpha) {
      FastBlur(colours[0], width, *group, header, pixels, &drawn);
    } else {
      ContourBlur(colours, width, group, header, pixels, &drawn, blendAlpha, returnShape);
    }
  }
  if (rect) *rect = drawn;
}

void CBlurSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  std::uint32_t colours[2] = {objectColor, fadeColor};
  RenderBlur(colours, width, group, header, bits, &drawnRect, blendAlpha, returnShape);
}
