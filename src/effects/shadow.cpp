/*
 * Builds the drop-shadow bitmap: a copy of the shape is filled in translucent black, copied into a
 * larger bitmap offset by the shadow width, then box-blurred. CShadowSettings::Render forwards to
 * it at normal resolution.
 */
#include "effects/shadow.h"

#include <cstring>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "effects/effect_limits.h"
#include "effects/shadow_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/bitmap_edit.h"
#include "raster/box_blur.h"
#include "raster/rasterize.h"
#include "raster/saturate.h"

namespace {

// A 4 x 4 window (window size 5 behaves as 4): a slight softening.
constexpr int kShadowBlurWindow = 5;

// Black whose alpha is trunc((1 - softness) x 255).
std::uint32_t ShadowColour(float softness) {
  // Softness 0.5 gives 127.5, truncated to alpha 127; softness 1 gives a fully transparent shadow.
  return std::uint32_t(TruncToByte((1.0f - softness) * 255.0f)) << 24;
}

}  // namespace

int RenderShadow(int width, CCurveGroup** group, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, float softness, int quadResolution) {
  // Cleared first so that every early return leaves an empty header and no pixels.
  std::memset(header, 0, sizeof *header);
  *pixels = nullptr;
  if (!group || !*group || width < 0) return 1;
  width = BoundedEffectWidth(width);
  // The fill works on a copy of the root, so the caller's group stays unchanged.
  CCurveGroup* g = (*group)->Root()->Copy();
  if (!g) return 1;
  FPRect bounds = g->GetBounds();
  const int w0 = PixelExtent(bounds.GetWidth());
  const int h0 = PixelExtent(bounds.GetHeight());
  BITMAPINFOHEADER fillHeader;
  std::uint8_t* fill = nullptr;
  int failed = FillGroup(ShadowColour(softness), &g, w0, h0, &fillHeader, &fill, quadResolution, 1);
  delete g;
  if (failed || !fill) return 0;

  // A 100 x 50 shape with width 5 gives a 105 x 55 bitmap with the silhouette at (5, 5).
  MakeBitmapHeader(w0 + width, h0 + width, header);
  std::uint8_t* shadow = AllocateBitmap(*header);
  if (shadow) BlitBitmap(*header, shadow, fillHeader, fill, width, width);
  BlockFree(fill);
  if (!shadow || !BoxBlur(*header, shadow, kShadowBlurWindow, true)) {
    BlockFree(shadow);
    std::memset(header, 0, sizeof *header);
    return 1;
  }
  *pixels = shadow;
  return 0;
}

// The shadow is always black: its colours, blendAlpha and falloff are kept
// for the dialog only.
void CShadowSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  RenderShadow(width, group, header, bits, softness, 0);
}
