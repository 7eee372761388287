/*
 * Turns a curve tree into pixels. ScanConvertGroup splits the curves at their y extrema, cleans up
 * the tree and fits its bounds to the bitmap. It then builds scan edges for each segment and
 * renders them through a ScanConverter fed by a ColorSource. RasterizeGroup allocates the bitmap
 * around that work, and FillGroup supplies a solid colour with the rung switch on for the call.
 */
#include "raster/rasterize.h"

#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "curves/cleanup.h"
#include "curves/curve_group.h"
#include "raster/bitmap.h"
#include "raster/rung_rays.h"
#include "raster/scan_converter.h"
#include "raster/scan_state.h"

namespace {

// Fit transform: uniform scale s = min(W / width, H / height) x f (quotients
// in double, the product in float) and the bounds' lower-left corner moved
// to the origin. False when the bounds give no finite positive scale.
bool FitTransform(const FPRect& b, int width, int height, int factor, CMatrix* m) {
  double sx = double(width) / b.GetWidth(), sy = double(height) / b.GetHeight();
  // For example, bounds of 200 x 100 into 400 x 400 with factor 4 give sx = 2, sy = 4 and s = 8.
  float s = float(std::fmin(sx, sy) * factor);
  // Zero-size, infinite or NaN bounds end here, and the caller then draws nothing without
  // reporting failure.
  if (!std::isfinite(s) || !(s > 0.0f)) return false;
  *m = CMatrix(s, 0.0f, 0.0f, s, -s * b.xMin, -s * b.yMin);
  return true;
}

// Every segment's edges, in tree order, concatenated. *ok becomes false when
// an allocation failed.
ScanEdge* MakeGroupEdges(CCurveGroup* group, const CMatrix& m, bool* ok) {
  ScanEdge* head = nullptr;
  // tail points at the last next pointer, so each segment's edges are appended without walking the
  // chain again from head.
  ScanEdge** tail = &head;
  for (CCurveGroup* n = group; n && *ok; n = NextInForest(n, group)) {
    if (!n->curve) continue;
    for (CCurveSeg* s = n->curve->firstSeg; s && *ok; s = s->next) {
      *tail = s->MakeScanEdges(m, ok);
      while (*tail) tail = &(*tail)->next;
    }
  }
  return head;
}

void ClearEdgeLinks(CCurveGroup* group) {
  for (CCurveGroup* n = group; n; n = NextInForest(n, group))
    if (n->curve)
      for (CCurveSeg* s = n->curve->firstSeg; s; s = s->next) s->edge = nullptr;
}

}  // namespace

bool ScanConvertGroup(CCurveGroup** group, const BITMAPINFOHEADER& header, std::uint8_t* pixels,
                      int factor, ColorSource* source, int alphaMode) {
  // A null tree counts as success. Cleanup may replace the root, which is why the tree is passed
  // as an in-out pointer.
  bool ok = *group == nullptr || (*group)->SplitAtYExtrema();
  if (ok && *group) *group = CleanupTree(*group, &ok);
  if (!ok) return false;
  if (!*group) return true;
  FPRect bounds = (*group)->GetBounds();
  CMatrix m;
  if (!FitTransform(bounds, header.biWidth, header.biHeight, factor, &m)) return true;
  SetScanFitRect(bounds);
  RungIndex rungIndex;
  if (!RungSwitch() && !rungIndex.Note(*group)) return false;
  // The index is installed only while edges are built, and removed before rungIndex goes out of
  // scope.
  SetScanRungIndex(&rungIndex);
  ScanEdge* edges = MakeGroupEdges(*group, m, &ok);
  SetScanRungIndex(nullptr);
  // No edges with ok still set means nothing to draw. Once edges exist, every path clears the
  // segments' edge links.
  if (!ok || !edges) {
    DestroyEdgeChain(edges);
    ClearEdgeLinks(*group);
    return ok;
  }
  ScanConverter converter(header, pixels);
  converter.SetAlphaMode(alphaMode);
  converter.SetSupersampling(factor);
  converter.AddEdges(edges);
  converter.SetColorSource(source);
  ok = converter.Render();
  ClearEdgeLinks(*group);
  return ok;
}

void RasterizeGroup(CCurveGroup** group, int width, int height, int factor,
                    BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut, ColorSource* source,
                    int alphaMode) {
  *pixelsOut = nullptr;
  BITMAPINFOHEADER header;
  MakeBitmapHeader(width, height, &header);
  std::uint8_t* pixels = AllocateBitmap(header);
  if (!pixels) return;
  // On failure the bitmap is freed, *pixelsOut stays null and *headerOut is left untouched.
  if (!ScanConvertGroup(group, header, pixels, factor, source, alphaMode)) {
    BlockFree(pixels);
    return;
  }
  *headerOut = header;
  *pixelsOut = pixels;
}

int FillGroup(std::uint32_t colour, CCurveGroup** group, int width, int height,
              BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut, int quadResolution,
              int alphaMode) {
  SetRungSwitch(true);
  if (*group) (*group)->SetSegmentFlags(kSegBoundary);
  FillColorSource fill(colour, 0.0f);
  if (quadResolution)
    RasterizeGroup(group, 4 * width, 4 * height, 1, headerOut, pixelsOut, &fill, alphaMode);
  else
    RasterizeGroup(group, width, height, 4, headerOut, pixelsOut, &fill, alphaMode);
  SetRungSwitch(false);
  // The switch is reset before returning. A result of 1 means no bitmap was produced, from either
  // allocation or conversion failure.
  return *pixelsOut ? 0 : 1;
}
