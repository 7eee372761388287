#include "curves/box_index.h"

#include <cmath>

namespace {

// The finest level has at most 1024 x 1024 cells.
constexpr int kMaxLevels = 11;

// Index of the first cell of a level: the cells of the coarser levels.
int LevelBase(int level) { return ((1 << (2 * level)) - 1) / 3; }

bool IsEmpty(const FPRect& b) { return b.xMin > b.xMax || b.yMin > b.yMax; }

}  // namespace

// The column (or row) of coordinate v at `level`, moved by `shift` cells and
// clamped to the grid. The clamp is done in float, so huge values stay
// defined.
int BoxIndex::Reach(int level, float v, float origin, int shift) const {
  const float side = std::ldexp(size_, -level);
  const float last = float((1 << level) - 1);
  float k = std::floor((v - origin) / side) + float(shift);
  if (!(k > 0)) k = 0;
  if (k > last) k = last;
  return int(k);
}

int BoxIndex::CellOf(int level, float x, float y) const {
  return LevelBase(level) + (Reach(level, y, y0_, 0) << level) + Reach(level, x, x0_, 0);
}

bool BoxIndex::Build(const FPRect* boxes, int count) {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  bool any = false;
  for (int i = 0; i < count; ++i) {
    const FPRect& b = boxes[i];
    if (IsEmpty(b) || !IsFinite(b)) continue;
    xMin = any ? std::fmin(xMin, b.xMin) : b.xMin;
    yMin = any ? std::fmin(yMin, b.yMin) : b.yMin;
    xMax = any ? std::fmax(xMax, b.xMax) : b.xMax;
    yMax = any ? std::fmax(yMax, b.yMax) : b.yMax;
    any = true;
  }
  x0_ = xMin;
  y0_ = yMin;
  size_ = std::fmax(xMax - xMin, yMax - yMin);
  if (!(size_ > 0)) size_ = 1;
  levels_ = 1;
  if (std::isfinite(size_)) {
    while (levels_ < kMaxLevels && (1L << (2 * levels_)) <= 2L * count) ++levels_;
  }
  const int cells = LevelBase(levels_);
  ScratchArray<int> cellOf;
  if (!cellOf.Init(count) || !first_.Init(cells + 1) || !items_.Init(count)) return false;
  for (int c = 0; c <= cells; ++c) first_.Push(0);
  int* first = first_.Data();
  int total = 0;
  for (int i = 0; i < count; ++i) {
    const FPRect& b = boxes[i];
    int cell = -1;
    if (!IsEmpty(b)) {
      cell = 0;
      if (IsFinite(b)) {
        const float extent = std::fmax(b.xMax - b.xMin, b.yMax - b.yMin);
        int level = 0;
        while (level + 1 < levels_ && std::ldexp(size_, -(level + 1)) >= extent) ++level;
        cell = CellOf(level, b.xMin, b.yMin);
      }
      ++first[cell];
      items_.Push(0);
      ++total;
    }
    cellOf.Push(cell);
  }
  // first[c] becomes the end of cell c, then each item is put in front of
  // the items of its cell placed so far, which leaves first[c] at its start.
  for (int c = 1; c < cells; ++c) first[c] += first[c - 1];
  first[cells] = total;
  for (int i = count - 1; i >= 0; --i) {
    const int cell = cellOf.Data()[i];
    if (cell >= 0) items_.Data()[--first[cell]] = i;
  }
  return true;
}

void BoxIndex::Query(const FPRect& q, ScratchArray<int>* found) const {
  const int* first = first_.Data();
  const int* items = items_.Data();
  if (!IsFinite(q)) {
    for (int k = 0; k < items_.Count(); ++k) found->Push(items[k]);
    return;
  }
  for (int level = 0; level < levels_; ++level) {
    // A box of this level reaches from its own cell at most one cell right
    // and up; one more cell on each side covers rounding in the cell maths.
    const int cx0 = Reach(level, q.xMin, x0_, -2), cx1 = Reach(level, q.xMax, x0_, 1);
    const int cy0 = Reach(level, q.yMin, y0_, -2), cy1 = Reach(level, q.yMax, y0_, 1);
    for (int cy = cy0; cy <= cy1; ++cy) {
      const int row = LevelBase(level) + (cy << level);
      for (int k = first[row + cx0]; k < first[row + cx1 + 1]; ++k) found->Push(items[k]);
    }
  }
}
