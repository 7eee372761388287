// A fixed set of boxes sorted into a multilevel grid, to find the boxes that
// may overlap a query box without looking at the others. Level L splits the
// square round all the boxes into 2^L x 2^L cells; each box lives in the one
// cell of the finest level whose cells are at least as large as the box, the
// cell of its lower left corner, so it reaches at most into the next cells
// right and up. A query looks at the cells of each level that such a box
// could reach from, one cell wider on each side for rounding. Boxes that are
// not finite live in the one cell of level 0, which every query looks at.
#pragma once

#include "curves/growable_array.h"
#include "geometry/rect.h"

class BoxIndex {
 public:
  // Sorts boxes[0..count) in; false when an allocation fails. An empty box
  // (xMin > xMax or yMin > yMax) is left out.
  bool Build(const FPRect* boxes, int count);
  // Appends the index of every box that overlaps q, and of some nearby boxes
  // that do not, each at most once; every box when q is not finite. `found`
  // must have room for every box (Init with the count), so it never grows.
  void Query(const FPRect& q, ScratchArray<int>* found) const;

 private:
  int CellOf(int level, float x, float y) const;
  int Reach(int level, float v, float origin, int shift) const;

  float x0_ = 0, y0_ = 0, size_ = 1;  // the square round the finite boxes
  int levels_ = 0;                    // levels 0 .. levels_ - 1
  ScratchArray<int> first_;  // cell c holds items_[first_[c]] up to items_[first_[c + 1]]
  ScratchArray<int> items_;
};
