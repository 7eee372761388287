// RenderExtrusion: measures the extrusion, prepares the visible walls with
// the settings' CExtrude, runs the renderer at four times the size and
// reduces the picture.
#include <climits>
#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "effects/extrude_settings.h"
#include "extrude/extrude_renderer.h"
#include "raster/bitmap.h"
#include "raster/bitmap_scale.h"

namespace {

constexpr int kOversampling = 4;

// The back face lies behind the front, seen in perspective, only for a depth
// of 0 or more and an eye at a positive distance.
bool IsUsableView(const CExtrudeSettings& settings) {
  const float d = settings.extrudeDepth;
  const float D = settings.GetView3D()->GetViewDistance();
  return std::isfinite(d) && d >= 0.0f && std::isfinite(D) && D > 0.0f;
}

// 4 x trunc(extent + 0.5) pixels; 0 when that is no usable bitmap side.
int OversampledExtent(float extent) {
  const double v = std::trunc(double(extent) + 0.5);
  return v >= 1.0 && v <= double(INT_MAX / kOversampling) ? kOversampling * int(v) : 0;
}

// The outline's bounds united with those of its back face at depth d; false
// when nothing can be held or the view sends points to no finite place.
bool MeasureExtrusion(CExtrude* extruder, const CCurveGroup* outline, float d, FPRect* r) {
  if (!extruder->SetCurveGroup(outline)) return false;
  CCurveGroup* back = extruder->GetProjectedGroup(d);
  CCurveGroup* front = extruder->ExtractCurveGroup();
  const bool ok = back && front;
  if (ok) {
    *r = outline->GetBounds();
    r->Union(back->GetBounds());
  }
  delete back;
  delete front;
  return ok && IsFinite(*r);
}

// The visible wall edges in painting order and their back edges. False when
// an allocation failed (nothing is left allocated then).
bool PrepareWalls(CExtrude* extruder, const CCurveGroup* outline, float d, CCurveGroup** walls,
                  CCurveGroup** backs) {
  *walls = *backs = nullptr;
  if (!extruder->SetCurveGroup(outline)) return false;
  const bool complete = extruder->RemoveBackFacing() && extruder->Sort();
  *backs = extruder->GetProjectedGroup(d);
  *walls = extruder->ExtractCurveGroup();
  if (complete && (*backs != nullptr) == (*walls != nullptr)) return true;
  delete *walls;
  delete *backs;
  *walls = *backs = nullptr;
  return false;
}

// Copies for the renderer, split where they turn in y; the walls and backs
// also where their direction is perpendicular to the renderer's initial light.
bool CopyForRenderer(const CCurveGroup* g, bool atLight, CCurveGroup** copy) {
  *copy = nullptr;
  if (!g) return true;
  *copy = g->Copy();
  if (!*copy) return false;
  if ((!atLight || (*copy)->SplitAtDirectionExtrema(CExtrudeRenderer::InitialLightDirection())) &&
      (*copy)->SplitAtYExtrema()) {
    return true;
  }
  delete *copy;
  *copy = nullptr;
  return false;
}

// Draws at four times the size into *pixels (allocated here).
bool DrawLarge(CExtrudeSettings* settings, const FPRect& r, const CCurveGroup* outline,
               const CCurveGroup* walls, const CCurveGroup* backs, BITMAPINFOHEADER* header,
               std::uint8_t** pixels) {
  *pixels = nullptr;
  CCurveGroup *wallCopy = nullptr, *backCopy = nullptr, *outlineCopy = nullptr;
  if (!CopyForRenderer(walls, true, &wallCopy) || !CopyForRenderer(backs, true, &backCopy) ||
      !CopyForRenderer(outline, false, &outlineCopy)) {
    delete wallCopy;
    delete backCopy;
    return false;
  }
  // Not zero-filled here: the renderer clears it, and this is the largest
  // block of the render.
  auto* large = static_cast<std::uint8_t*>(BlockAlloc(BitmapByteSize(*header), "extrusion pixels"));
  CExtrudeRenderer renderer(*header, large, r, wallCopy, backCopy, outlineCopy);
  if (!large) return false;
  renderer.CopySettings(*settings);
  if (!renderer.Render()) {
    BlockFree(large);
    return false;
  }
  *pixels = large;
  return true;
}

}  // namespace

void RenderExtrusion(CCurveGroup** group, CExtrudeSettings* settings, BITMAPINFOHEADER* header,
                     std::uint8_t** bits, int keepLarge) {
  *bits = nullptr;
  const CCurveGroup* outline = group ? *group : nullptr;
  if (!outline || !settings || !IsUsableView(*settings)) return;
  const float d = settings->extrudeDepth;
  CExtrude* extruder = &settings->extruder;

  FPRect r;
  if (!MeasureExtrusion(extruder, outline, d, &r)) return;
  BITMAPINFOHEADER large;
  MakeBitmapHeader(OversampledExtent(r.GetWidth()), OversampledExtent(r.GetHeight()), &large);
  if (BitmapByteSize(large) == 0) return;

  // At depth 0 every wall has no width; drawn, their coincident front and
  // back edges would still fill a sliver of pixels beside the front face.
  CCurveGroup *walls = nullptr, *backs = nullptr;
  if (d > 0.0f && !PrepareWalls(extruder, outline, d, &walls, &backs)) return;
  std::uint8_t* pixels = nullptr;
  if (!DrawLarge(settings, r, outline, walls, backs, &large, &pixels)) {
    delete walls;
    delete backs;
    return;
  }
  if (!keepLarge) {
    BITMAPINFOHEADER small;
    MakeBitmapHeader(large.biWidth / kOversampling, large.biHeight / kOversampling, &small);
    std::uint8_t* reduced = AllocateBitmap(small);
    if (reduced) ReduceBitmap(large, pixels, reduced, kOversampling);
    BlockFree(pixels);
    if (!reduced) {
      delete walls;
      delete backs;
      return;
    }
    pixels = reduced;
    large = small;
  }
  *header = large;
  *bits = pixels;
  delete *group;
  if (walls) walls->AppendSiblings(backs);
  *group = walls ? walls : backs;
}
