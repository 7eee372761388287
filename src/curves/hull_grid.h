// A uniform grid over a set of rectangles, for asking of many points which
// rectangles come within a margin of them. Each rectangle, widened by the
// margin, is listed in every cell it overlaps, so the cell of a point lists
// every rectangle whose widened self holds the point (and some that do not).
// Rectangles with a side that is not finite, and large ones beyond what the
// grid has room to list, are kept apart and offered for every point; a point
// that is not finite is offered every rectangle.
#pragma once

#include <cmath>

#include "curves/growable_array.h"
#include "geometry/point.h"
#include "geometry/rect.h"

// Cells along one side of the grid. Cell is monotonic in v: a point between
// a rectangle's widened sides falls in a cell between theirs.
struct GridAxis {
  float origin = 0;
  float scale = 0;  // cells per unit
  int count = 1;

  // The cell of v, clamped to the cells there are (a NaN v gives 0).
  int Cell(float v) const {
    const float k = std::floor((v - origin) * scale);
    if (!(k > 0)) return 0;
    return k >= float(count - 1) ? count - 1 : int(k);
  }
};

class HullGrid {
 public:
  // Lists the rectangles, each widened by `margin` on every side (each side
  // moved in float, as the callers' own tests move it). False when an
  // allocation fails.
  bool Note(const FPRect* rects, int count, float margin);

  // Whether VisitNear offers the same rectangles for both points.
  bool OffersTheSame(const RPoint2& a, const RPoint2& b) const {
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y) &&
           rows_.Cell(a.y) == rows_.Cell(b.y) && columns_.Cell(a.x) == columns_.Cell(b.x);
  }

  // Calls visit(i) once for each rectangle i that may lie within the margin
  // of p, until a call returns true; whether one did.
  template <class Visit>
  bool VisitNear(const RPoint2& p, Visit visit) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      for (int i = 0; i < count_; ++i) {
        if (visit(i)) return true;
      }
      return false;
    }
    const int cell = rows_.Cell(p.y) * columns_.count + columns_.Cell(p.x);
    const int* listed = listed_.Data();
    for (int k = first_.Data()[cell]; k < first_.Data()[cell + 1]; ++k) {
      if (visit(listed[k])) return true;
    }
    for (int k = 0; k < apart_.Count(); ++k) {
      if (visit(apart_.Data()[k])) return true;
    }
    return false;
  }

 private:
  int count_ = 0;
  GridAxis columns_;
  GridAxis rows_;
  ScratchArray<int> first_;   // cell c lists listed_[first_[c]] up to listed_[first_[c + 1]]
  ScratchArray<int> listed_;
  ScratchArray<int> apart_;
};
