// Whether a segment list closes: CCurve::IsClosed for callers that hold the
// list's last segment already and need not walk to it.
#pragma once

class CCurveSeg;

// 1 when the end of `last` lies where `first` starts (within float
// resolution), else 0. Both must be segments of one non-empty list.
int EndsMeet(const CCurveSeg* first, const CCurveSeg* last);

// The last segment of a curve's list and the number of segments, handed on
// by an operation that walked the whole list so that the next need not walk
// it again; `last` is null when they are not known.
struct ListEnds {
  CCurveSeg* last = nullptr;
  int count = 0;
};
