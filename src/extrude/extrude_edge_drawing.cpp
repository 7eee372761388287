// Edge drawing of the extrude renderer: edges are traced scanline by scanline
// in the edge colour as blocks of 5 x 5 pixels, which become lines a little
// over one pixel wide once the picture is reduced by four.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "extrude/extrude_renderer.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"
#include "raster/scan_edge.h"

namespace {

constexpr long kBlockRadius = 2;  // a block reaches 2 pixels around its centre

// x as a column, kept within a range that the block clamping handles.
long Column(float x, int width) {
  if (!(x > -1.0f)) return -1;
  return x < float(width) ? long(x) : long(width);
}

}  // namespace

// A block centred on (x, scanline y), moved inside the bitmap so that it
// keeps 2 pixels from every border.
void CExtrudeRenderer::PlotBlock(long x, long y) {
  const long cx = std::clamp(x, kBlockRadius, long(width_) - 1 - kBlockRadius);
  const long cy = std::clamp(y, kBlockRadius, long(height_) - 1 - kBlockRadius);
  std::uint8_t pixel[4];
  for (int c = 0; c < 3; ++c) pixel[PixelByteOfChannel(c)] = std::uint8_t(ColourChannel(edgeColor_, c));
  pixel[3] = 255;
  const long left = std::max(0L, cx - kBlockRadius), right = std::min(long(width_) - 1, cx + kBlockRadius);
  const long low = std::max(0L, cy - kBlockRadius), high = std::min(long(height_) - 1, cy + kBlockRadius);
  for (long row = low; row <= high; ++row) {
    // Scanline 0 is the bottom row of the image.
    std::uint8_t* out = pixels_ + std::size_t(height_ - 1 - row) * stride_;
    for (long col = left; col <= right; ++col) std::memcpy(out + 4 * col, pixel, 4);
  }
}

// From the edge's first scanline over its count, the point at the edge's x;
// where x jumps between scanlines the columns between are plotted too, and
// on the last scanline the columns up to where the edge crosses its end
// scanline and on to where its line or arc ends, so that an edge flatter
// than one scanline per pixel, and an arc that runs along its last scanline
// to the top of a curve, show no gaps.
void CExtrudeRenderer::TraceEdge(ScanEdge* e) {
  const long first = long(e->y);
  const long end = first + long(e->count);
  const long last = std::min(end - 1, long(height_) - 1);
  long previous = Column(e->x, width_);
  for (long y = first; y <= last; ++y) {
    if (y > first) e->AdvanceTo(int(y));
    const long x = Column(e->x, width_);
    long from = std::min(previous, x), to = std::max(previous, x);
    if (y == end - 1) {
      e->AdvanceTo(int(end));
      const long xCross = Column(e->x, width_);
      e->FollowToEnd();
      const long xEnd = Column(e->x, width_);
      from = std::min({from, xCross, xEnd});
      to = std::max({to, xCross, xEnd});
    }
    if (y >= 0)
      for (long c = from; c <= to; ++c) PlotBlock(c, y);
    previous = x;
  }
}

// Straight segments that lie along one row make no scan edge; they are
// plotted pixel by pixel from their left to their right end.
void CExtrudeRenderer::TraceLevelSegments(const CCurveGroup* curves) {
  for (const CCurveGroup* n = curves; n; n = NextInForest(n, curves)) {
    if (!n->curve) continue;
    for (const CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      if (s->type != kStraightSeg) continue;
      const RPoint2 a = s->GetStart() * fit_, b = s->end * fit_;
      const float row = std::trunc(a.y + 0.001f);
      if (row != std::trunc(b.y + 0.001f) || std::trunc(a.y) != std::trunc(b.y)) continue;
      if (!(row >= -1.0f && row <= float(height_))) continue;  // far outside, or not a number
      const long from = Column(std::min(a.x, b.x), width_), to = Column(std::max(a.x, b.x), width_);
      for (long c = from; c <= to; ++c) PlotBlock(c, long(row));
    }
  }
}
