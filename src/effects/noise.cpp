#include "effects/noise.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "curves/curve_group.h"
#include "effects/noise_lattice.h"
#include "effects/noise_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/rasterize.h"

namespace {

// The whole document unit nearest to v (the one a layer at v is placed on
// when layers are composited), kept finite and within +-2^30: document
// positions far beyond any bitmap stay harmless.
float Anchor(float v) {
  constexpr float kLimit = 1073741824.0f;
  return std::isfinite(v) ? std::clamp(std::floor(v + 0.5f), -kLimit, kLimit) : 0.0f;
}

// channel x k limited to 0..255 and truncated; a factor that is not a number
// (from an amount that is not one) gives 0.
std::uint8_t Scaled(std::uint8_t channel, float k) {
  float v = float(channel) * k;
  return v > 0.0f ? std::uint8_t(std::fmin(v, 255.0f)) : 0;
}

}  // namespace

void ApplyNoise(const FPRect& rect, float amount, const BITMAPINFOHEADER& header,
                std::uint8_t* pixels) {
  if (!pixels || BitmapByteSize(header) == 0) return;
  // Row 0 is the top of the image: pixel (j, i) covers the document unit
  // whose lower-left corner is (left + j, top - 1 - i), and the lattice is
  // read there, so every layer reads the same value at the same place.
  const float left = Anchor(rect.xMin), top = Anchor(rect.yMax);
  std::size_t stride = BitmapStride(header);
  for (int i = 0; i < header.biHeight; ++i) {
    std::uint8_t* p = pixels + std::size_t(i) * stride;
    const float y = top - 1.0f - float(i);
    for (int j = 0; j < header.biWidth; ++j, p += 4) {
      float k = 1.0f + amount * Turbulence(RPoint2(left + float(j), y));
      p[0] = Scaled(p[0], k);
      p[1] = Scaled(p[1], k);
      p[2] = Scaled(p[2], k);
    }
  }
}

void RenderNoise(std::uint32_t colour, float amount, const CCurveGroup* group,
                 BITMAPINFOHEADER* header, std::uint8_t** bits) {
  std::memset(header, 0, sizeof *header);
  *bits = nullptr;
  if (!group) return;
  CCurveGroup* g = group->Copy();
  if (!g) return;
  g->SetSegmentFlags(kSegBoundary);
  const bool grained = FloatSign(amount) > 0;
  if (!grained) g->SetColor(colour);
  bool ok = true;
  g = g->RebuildByContainment(&ok);
  if (!ok) {
    delete g;
    return;
  }
  FPRect bounds = g->GetBounds();
  if (grained) FillNoiseLattice();
  FillColorSource fill(colour | 0xFF000000u);
  RasterizeGroup(&g, PixelExtent(bounds.GetWidth()), PixelExtent(bounds.GetHeight()), 4, header,
                 bits, &fill, 0);
  delete g;
  if (!*bits) {
    std::memset(header, 0, sizeof *header);
    return;
  }
  if (grained) ApplyNoise(bounds, amount, *header, *bits);
}

void CNoiseSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  RenderNoise(color, amount, *group, header, bits);
  if (*group) *group = (*group)->Root();
}
