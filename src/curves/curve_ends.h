// Whether a segment list closes: CCurve::IsClosed for callers that hold the
// list's last segment already and need not walk to it.
#pragma once

class CCurveSeg;

// 1 when the end of `last` lies where `first` starts (within float
// resolution), else 0. Both must be segments of one non-empty list.
int EndsMeet(const CCurveSeg* first, const CCurveSeg* last);
