#include "effects/outline.h"

#include <cstring>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/offset.h"
#include "effects/effect_limits.h"
#include "effects/outline_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/rasterize.h"
#include "raster/scan_state.h"

namespace {

// The boundary flag of the scan converter's segments.
constexpr unsigned kBandBoundarySegment = 4;

struct BandEdges {
  float first;   // offset of the band's first edge
  float second;  // offset of the band's second edge
};

// Positive distances move the outline inwards, negative ones outwards.
BandEdges EdgesFor(int placement, int width) {
  float w = static_cast<float>(width);
  switch (placement) {
    case kOutlineInside: return {w, -1.0f};
    case kOutlineOutside: return {-w, 1.0f};
    default: return {-w * 0.5f, w * 0.5f};
  }
}

// Both edges of the band; an edge that vanished is replaced by a copy of the
// shape. False when neither edge exists (nothing is left allocated).
bool MakeEdges(CCurveGroup* shape, int placement, int width, CCurveGroup** a, CCurveGroup** b) {
  BandEdges d = EdgesFor(placement, width);
  *a = OffsetGroup(shape, d.first);
  *b = OffsetGroup(shape, d.second);
  if (!*a && !*b) return false;
  CCurveGroup** missing = !*a ? a : !*b ? b : nullptr;
  if (missing) *missing = shape->Copy();
  if (*a && *b) return true;
  delete *a;
  delete *b;
  return false;
}

}  // namespace

int RenderOutline(std::uint32_t colour, int width, CCurveGroup** group, BITMAPINFOHEADER* header,
                  std::uint8_t** pixels, int placement, int quadResolution) {
  std::memset(header, 0, sizeof *header);
  *pixels = nullptr;
  if (!group || !*group) return 1;
  width = BoundedEffectWidth(width);
  bool ok = true;
  CCurveGroup* shape = (*group)->RebuildByContainment(&ok);
  *group = shape;
  if (!ok) return 1;
  SetRungSwitch(true);
  shape->SetDepth(0.0f);
  CCurveGroup* a = nullptr;
  CCurveGroup* b = nullptr;
  if (!MakeEdges(shape, placement, width, &a, &b)) {
    SetRungSwitch(false);
    return 1;
  }

  // The band is the area between the two edges under the even-odd rule.
  a->AppendSiblings(b);
  a->SetSegmentFlags(kBandBoundarySegment);
  a->SetColor(colour);  // what shading by a one-stop ramp gives every curve
  FPRect r = a->GetBounds();
  const int w = PixelExtent(r.GetWidth());
  const int h = PixelExtent(r.GetHeight());
  if (quadResolution) {
    RasterizeGroup(&a, 4 * w, 4 * h, 1, header, pixels, nullptr, 0);
  } else {
    RasterizeGroup(&a, w, h, 4, header, pixels, nullptr, 0);
  }
  SetRungSwitch(false);
  if (!*pixels || !a) {
    std::memset(header, 0, sizeof *header);
    BlockFree(*pixels);
    *pixels = nullptr;
    delete a;
    return 1;
  }
  delete shape;
  *group = a->Root();
  return 0;
}

void COutlineSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  RenderOutline(color, width, group, header, bits, placement, 0);
}
