// RECT: an integer screen rectangle in the field order of a window rectangle
// (left, top, right, bottom). Stands in for the platform's window rectangle
// type where the platform does not provide one; the 3D view takes its
// viewport in this form.
#pragma once

struct tagRECT {
  long left, top, right, bottom;
};
typedef tagRECT RECT;
