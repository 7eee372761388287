// Shapes and pixel access shared by the tests of the shape effects (blur,
// drop shadow, outline, offset).
#pragma once

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "base/bitmap_header.h"
#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "geometry/rect.h"

// A rectangle from (x0, y0) to (x1, y1) as a one-curve group.
inline CCurveGroup* RectShape(float x0, float y0, float x1, float y1) {
  return CCurveGroup::FromRect(FPRect(x0, y0, x1, y1));
}

// Pixel bytes blue, green, red, alpha at column x, row y (row 0 on top).
inline std::array<int, 4> PixelAt(const BITMAPINFOHEADER& h, const std::uint8_t* pixels, int x,
                                  int y) {
  const std::uint8_t* p = pixels + (static_cast<long>(y) * h.biWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// The pixel over document point (x, y) of a bitmap placed at `rect` with one
// pixel per unit.
inline std::array<int, 4> PixelOver(const BITMAPINFOHEADER& h, const std::uint8_t* pixels,
                                    const FPRect& rect, float x, float y) {
  return PixelAt(h, pixels, static_cast<int>(x - rect.xMin), static_cast<int>(rect.yMax - y));
}

// Runs op() with its 1st, 2nd, 3rd ... allocation failing until a run no
// longer reaches the failure, and checks that no run leaks a block. For
// operations that may still produce a result when a failure inside is
// indistinguishable from an empty outcome. Returns the allocation points.
template <class Op>
int WalkAllocationFailuresForLeaks(Op op) {
  for (int n = 1;; ++n) {
    long before = LiveBlockCount();
    FailNthAllocation(n);
    op();
    bool fired = AllocationFaultFired();
    FailNthAllocation(0);
    EXPECT_EQ(LiveBlockCount(), before) << "blocks leaked with allocation " << n << " failing";
    if (!fired) return n - 1;
  }
}
