/*
 * Marks each anchor as a corner unless both control arms are non-zero and nearly opposite; for
 * example, arms (-1,0) and (2,0.001) give cross 0.001 ≤ 0.002 and a negative dot product, so the
 * anchor is smooth.
 */
#include "hostapp/path_corners.h"

#include <cmath>

void MarkCorners(std::vector<PathSegment>& anchors) {
  for (PathSegment& s : anchors) {
    double ix = s.in.x - s.p.x, iy = s.in.y - s.p.y, ox = s.out.x - s.p.x, oy = s.out.y - s.p.y;
    double inLength = std::hypot(ix, iy), outLength = std::hypot(ox, oy);
    // Collinear within a thousandth of the arms' lengths, pointing apart.
    bool smooth = inLength > 0 && outLength > 0 && std::fabs(ix * oy - iy * ox) <= 1e-3 * inLength * outLength &&
                  ix * ox + iy * oy < 0;
    s.corner = !smooth;
  }
}
