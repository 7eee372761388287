#include "effects/contour_gradient.h"

#include <cstring>

#include "curves/cleanup.h"
#include "curves/contour_ladder.h"
#include "curves/curve_group.h"
#include "effects/contour_gradient_settings.h"
#include "effects/sorted_ramp.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/contour_shading.h"
#include "raster/rasterize.h"

namespace {

// Inward step between the insets, in units, and the most insets made.
constexpr float kInsetStep = 2.0f;
constexpr int kMaxInsets = 1000;
// Curve exponent 100: u = t^2, so the outer part of the depth takes the
// first half of the ramp.
constexpr float kGradientCurveExponent = 100.0f;

// The control-hull bounds of the top-level chain; the chain's nodes without
// a curve are skipped.
FPRect ShapeHullBounds(const CCurveGroup* chain) {
  FPRect r;
  r.SetEmpty();
  for (const CCurveGroup* n = chain; n; n = n->next) {
    if (!n->curve) continue;
    r.Union(n->curve->GetHullBounds());
  }
  return r;
}

}  // namespace

int RenderContourGradient(const std::uint32_t* colours, const float* positions, int n,
                          CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  std::memset(header, 0, sizeof *header);
  *bits = nullptr;
  SortedRamp ramp = SortRamp(colours, positions, n);
  if (!group || !*group || ramp.count < 1) return 0;
  CCurveGroup* g = (*group)->Copy();
  if (!g) return 0;
  g->SetSegmentFlags(kSegBoundary);
  g->SetDepth(0.0f);
  CCurveGroup* ladder = BuildContourLadder(g, kInsetStep, kMaxInsets);
  FPRect hull = ShapeHullBounds(g);
  if (ladder) g->AppendSiblings(ladder);
  bool ok = true;
  g = CleanupTree(g->RebuildByContainment(&ok), &ok);
  if (g && ok) {
    ShadeByDistance(g, ramp.colours, ramp.positions, ramp.count, kGradientCurveExponent);
    RasterizeGroup(&g, PixelExtent(hull.GetWidth()), PixelExtent(hull.GetHeight()), 4, header,
                   bits, nullptr, 0);
  }
  if (!*bits) std::memset(header, 0, sizeof *header);
  delete g;
  return 0;
}

void CContourGradientSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header,
                                      std::uint8_t** bits) {
  RenderContourGradient(colors, positions, count, group, header, bits);
}
