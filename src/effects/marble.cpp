/*
 * Renders the marble effect: a copy of the group is flagged as boundaries, rebuilt by containment
 * and rasterized with a MarbleColorSource sized to its bounds. Each failure path leaves a zeroed
 * header and null bits, and the copy is always deleted.
 */
#include "effects/marble.h"

#include <cstring>

#include "curves/curve_group.h"
#include "effects/marble_settings.h"
#include "effects/marble_source.h"
#include "effects/noise_lattice.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/rasterize.h"

int RenderMarble(const std::uint32_t* colours, const float* positions, int n, float turbulence,
                 float speed, float angle, const CCurveGroup* group, BITMAPINFOHEADER* header,
                 std::uint8_t** bits) {
  // Cleared first so every early return reports no image.
  std::memset(header, 0, sizeof *header);
  *bits = nullptr;
  SortedRamp ramp = SortRamp(colours, positions, n);
  if (!group || ramp.count < 1) return 0;
  CCurveGroup* g = group->Copy();
  if (!g) return 0;
  g->SetSegmentFlags(kSegBoundary);
  bool ok = true;
  // The rebuild may return another object, so `g` is reassigned; on failure it is deleted here.
  g = g->RebuildByContainment(&ok);
  if (!ok) {
    delete g;
    return 0;
  }
  FPRect bounds = g->GetBounds();
  // Refilled on each render, so the grain differs between renders.
  FillNoiseLattice();
  MarbleColorSource source(ramp, bounds.GetWidth(), bounds.GetHeight(), turbulence, speed, angle);
  RasterizeGroup(&g, PixelExtent(bounds.GetWidth()), PixelExtent(bounds.GetHeight()), 4, header,
                 bits, &source, 0);
  // A failed rasterization must not leave a header describing a bitmap that does not exist.
  if (!*bits) std::memset(header, 0, sizeof *header);
  delete g;
  return 0;
}

void CMarbleSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  RenderMarble(colors, positions, count, turbulence, speed, angle, *group, header, bits);
}
