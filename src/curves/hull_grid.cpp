#include "curves/hull_grid.h"

#include <algorithm>
#include <climits>

namespace {

// Bounds on the memory of a grid over untrusted art: at most this many cells
// (and no more than rectangles); a rectangle listed in more cells than
// kMostCellsPerRect is large, and large rectangles are listed, in order,
// while together they fill at most kLargeListings cells per cell of the grid;
// the others are kept apart. A few large outlines among many small ones (the
// rings round a wreath of leaves) are then offered only near themselves.
constexpr int kMostCells = 1 << 16;
constexpr int kMostCellsPerRect = 32;
constexpr long kLargeListings = 4;

// The rectangle widened by margin; false when a side is not finite or the
// sides are crossed (such a rectangle is kept apart).
bool Widen(const FPRect& r, float margin, FPRect* w) {
  w->xMin = r.xMin - margin;
  w->xMax = r.xMax + margin;
  w->yMin = r.yMin - margin;
  w->yMax = r.yMax + margin;
  return std::isfinite(w->xMin) && std::isfinite(w->xMax) && std::isfinite(w->yMin) && std::isfinite(w->yMax) &&
         w->xMin <= w->xMax && w->yMin <= w->yMax;
}

// Cells of about `side` units from lo to hi, at most `most` of them; a single
// cell when the stretch is empty, shorter than a side or too short for a
// finite scale.
GridAxis FitAxis(float lo, float hi, double side, int most) {
  GridAxis axis;
  axis.origin = lo;
  const double length = double(hi) - double(lo);
  const double cells = std::ceil(length / side);
  if (!(cells > 1)) return axis;
  axis.count = cells < most ? int(cells) : most;
  axis.scale = float(axis.count / length);
  if (!std::isfinite(axis.scale) || !(axis.scale > 0)) {
    axis.count = 1;
    axis.scale = 0;
  }
  return axis;
}

}  // namespace

bool HullGrid::Note(const FPRect* rects, int count, float margin) {
  count_ = count;
  // The grid spans the widened rectangles that are listed in it; the cells
  // are about square, about one per rectangle, and no narrower than the
  // margin (narrower cells would only list each rectangle more often).
  FPRect extent;
  extent.SetEmpty();
  for (int i = 0; i < count; ++i) {
    FPRect w;
    if (Widen(rects[i], margin, &w)) extent.Union(w);
  }
  const int target = std::clamp(count, 1, kMostCells);
  const double width = double(extent.xMax) - double(extent.xMin);
  const double height = double(extent.yMax) - double(extent.yMin);
  const double side = std::max(std::sqrt(width * height / target), double(margin));
  columns_ = FitAxis(extent.xMin, extent.xMax, side, target);
  rows_ = FitAxis(extent.yMin, extent.yMax, side, std::max(1, target / columns_.count));
  const int cells = columns_.count * rows_.count;

  // The cells of rectangle i, or false when it is kept apart: when its
  // widened self is not finite, or it is large and the large rectangles
  // before it have used up their listings (`large` counts them, in order).
  long large = 0;
  auto span = [&](int i, int* c0, int* c1, int* r0, int* r1) {
    FPRect w;
    if (!Widen(rects[i], margin, &w)) return false;
    *c0 = columns_.Cell(w.xMin);
    *c1 = columns_.Cell(w.xMax);
    *r0 = rows_.Cell(w.yMin);
    *r1 = rows_.Cell(w.yMax);
    const long filled = long(*c1 - *c0 + 1) * (*r1 - *r0 + 1);
    if (filled <= kMostCellsPerRect) return true;
    if (large + filled > kLargeListings * cells) return false;
    large += filled;
    return true;
  };

  // Count each cell's rectangles in first_[c + 1], turn the counts into
  // starts, fill each cell from its start (which moves the starts on to the
  // ends) and move them back.
  if (!first_.Init(cells + 1) || !apart_.Init(16)) return false;
  for (int c = 0; c <= cells; ++c) first_.Push(0);
  int* first = first_.Data();
  long total = 0;
  for (int i = 0; i < count; ++i) {
    int c0, c1, r0, r1;
    if (!span(i, &c0, &c1, &r0, &r1)) {
      if (!apart_.Push(i)) return false;
      continue;
    }
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) ++first[r * columns_.count + c + 1];
    }
    total += long(c1 - c0 + 1) * (r1 - r0 + 1);
  }
  if (total > INT_MAX || !listed_.Init(int(std::max(total, 1L)))) return false;
  for (long k = 0; k < total; ++k) listed_.Push(0);
  for (int c = 0; c < cells; ++c) first[c + 1] += first[c];
  int* listed = listed_.Data();
  large = 0;
  for (int i = 0; i < count; ++i) {
    int c0, c1, r0, r1;
    if (!span(i, &c0, &c1, &r0, &r1)) continue;
    for (int r = r0; r <= r1; ++r) {
      for (int c = c0; c <= c1; ++c) listed[first[r * columns_.count + c]++] = i;
    }
  }
  for (int c = cells; c > 0; --c) first[c] = first[c - 1];
  first[0] = 0;
  return true;
}
