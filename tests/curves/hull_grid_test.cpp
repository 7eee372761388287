#include "curves/hull_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Whether p passes the test the grid's users make: within `margin` of the
// rectangle, each side moved in float.
bool WithinMargin(const FPRect& r, float margin, const RPoint2& p) {
  return p.x >= r.xMin - margin && p.x <= r.xMax + margin && p.y >= r.yMin - margin && p.y <= r.yMax + margin;
}

// The rectangles the grid offers for p, in the order offered.
std::vector<int> Offered(const HullGrid& grid, const RPoint2& p) {
  std::vector<int> offered;
  grid.VisitNear(p, [&](int i) {
    offered.push_back(i);
    return false;
  });
  return offered;
}

// Points where a rectangle's listing can go wrong: its widened corners (the
// last points its users accept), its own corners and middle, and points just
// beyond the widened corners.
std::vector<RPoint2> ProbePoints(const std::vector<FPRect>& rects, float margin) {
  std::vector<RPoint2> points;
  for (const FPRect& r : rects) {
    const float xs[] = {r.xMin - margin, r.xMin, r.GetCenter().x, r.xMax, r.xMax + margin};
    const float ys[] = {r.yMin - margin, r.yMin, r.GetCenter().y, r.yMax, r.yMax + margin};
    for (float x : xs) {
      for (float y : ys) points.emplace_back(x, y);
    }
    points.emplace_back(std::nextafter(r.xMin - margin, -kInf), std::nextafter(r.yMin - margin, -kInf));
    points.emplace_back(std::nextafter(r.xMax + margin, kInf), std::nextafter(r.yMax + margin, kInf));
  }
  return points;
}

struct GridCase {
  std::string name;
  std::vector<FPRect> rects;
  float margin;
};

// n × n unit squares `pitch` apart from the origin.
std::vector<FPRect> Lattice(int n, float pitch, float size) {
  std::vector<FPRect> rects;
  for (int row = 0; row < n; ++row) {
    for (int col = 0; col < n; ++col) rects.emplace_back(col * pitch, row * pitch, col * pitch + size, row * pitch + size);
  }
  return rects;
}

std::vector<GridCase> GridCases() {
  std::vector<GridCase> cases;
  cases.push_back({"lattice", Lattice(20, 3.7f, 1.3f), 0.5f});
  cases.push_back({"lattice, margin wider than the gaps", Lattice(12, 3.0f, 1.0f), 4.0f});
  std::vector<FPRect> spanned = Lattice(16, 2.5f, 0.7f);
  spanned.emplace_back(-1.0f, -1.0f, 40.0f, 40.0f);   // over every cell
  spanned.emplace_back(-3.0f, 10.0f, 45.0f, 10.5f);   // a long thin band
  cases.push_back({"rectangles over many cells", spanned, 0.25f});
  std::vector<FPRect> crowded = Lattice(10, 3.0f, 1.0f);
  for (int i = 0; i < 30; ++i) crowded.emplace_back(-0.5f * i, 0.3f * i, 20.0f + 0.2f * i, 25.0f - 0.1f * i);
  cases.push_back({"more large rectangles than the grid lists", crowded, 0.5f});
  std::vector<FPRect> huge;
  for (int i = 0; i < 40; ++i) huge.emplace_back(i * 3e36f, -i * 2e36f, i * 3e36f + 1e36f, -i * 2e36f + 5e35f);
  cases.push_back({"coordinates the margin vanishes against", huge, 0.001f});
  cases.push_back({"extent beyond the float range",
                   {FPRect(-3e38f, -3e38f, -2.9e38f, -2.9e38f), FPRect(3e38f, 3e38f, 3.1e38f, 3.1e38f),
                    FPRect(-1.0f, -1.0f, 1.0f, 1.0f), FPRect(2.9e38f, -3e38f, 3e38f, -2e38f)},
                   1.0f});
  FPRect crossed;
  crossed.SetEmpty();
  FPRect crossedInX(0, 0, 30, 2);
  std::swap(crossedInX.xMin, crossedInX.xMax);
  cases.push_back({"sides not finite or crossed",
                   {FPRect(0, 0, 1, 1), FPRect(kNaN, 0, 1, 1), FPRect(2, 2, kInf, 3), FPRect(-kInf, -kInf, kInf, kInf),
                    crossed, crossedInX, FPRect(5, 5, 6, 6), FPRect(3e38f, 0, 3.4e38f, 1), FPRect(29, 0, 30, 1)},
                   0.5f});
  std::vector<FPRect> tiny;
  for (int i = 0; i < 30; ++i) tiny.emplace_back(i * 1e-39f, 0, i * 1e-39f + 5e-40f, 1e-39f);
  cases.push_back({"extent too small for a finite scale", tiny, 0.0f});
  std::vector<FPRect> flat;
  for (int i = 0; i < 50; ++i) flat.emplace_back(i * 0.3f, 7.0f, i * 0.3f + 0.2f, 7.0f);
  cases.push_back({"all on one line", flat, 0.00005f});
  cases.push_back({"none", {}, 1.0f});
  return cases;
}

TEST(HullGrid, OffersEveryRectangleWithinTheMarginOfAPointOnce) {
  for (const GridCase& c : GridCases()) {
    SCOPED_TRACE(c.name);
    HullGrid grid;
    ASSERT_TRUE(grid.Note(c.rects.data(), int(c.rects.size()), c.margin));
    std::vector<RPoint2> points = ProbePoints(c.rects, c.margin);
    points.insert(points.end(), {RPoint2(-1e38f, 5.0f), RPoint2(5.0f, 1e38f), RPoint2(0, 0), RPoint2(kNaN, 0),
                                 RPoint2(0, kInf), RPoint2(-kInf, kNaN)});
    for (const RPoint2& p : points) {
      const std::vector<int> offered = Offered(grid, p);
      std::vector<int> times(c.rects.size(), 0);
      for (int i : offered) ++times[i];
      const bool finite = std::isfinite(p.x) && std::isfinite(p.y);
      for (size_t i = 0; i < c.rects.size(); ++i) {
        EXPECT_LE(times[i], 1) << "rectangle " << i << " offered again at " << p.x << ", " << p.y;
        if (!finite || WithinMargin(c.rects[i], c.margin, p)) {
          EXPECT_EQ(times[i], 1) << "rectangle " << i << " missed at " << p.x << ", " << p.y;
        }
      }
    }
  }
}

// The grid is worth having only when a point is offered few rectangles: in a
// lattice of small squares the ones round a point, not the whole lattice.
TEST(HullGrid, OffersOnlyTheRectanglesRoundAPoint) {
  const std::vector<FPRect> rects = Lattice(30, 4.0f, 1.0f);
  HullGrid grid;
  ASSERT_TRUE(grid.Note(rects.data(), int(rects.size()), 1.0f));
  for (const RPoint2& p : {RPoint2(0.5f, 0.5f), RPoint2(60.5f, 60.5f), RPoint2(116.5f, 2.5f)}) {
    EXPECT_LE(Offered(grid, p).size(), 16u) << p.x << ", " << p.y;
  }
}

// Large rectangles among many small ones (rings round a wreath of leaves) are
// listed in their cells too while there is room, rather than offered for
// every point.
TEST(HullGrid, OffersALargeRectangleOnlyNearIt) {
  std::vector<FPRect> rects = Lattice(30, 4.0f, 1.0f);
  const int first = int(rects.size());
  for (int q = 0; q < 4; ++q) {
    const float x = (q % 2) * 62.0f, y = (q / 2) * 62.0f;
    rects.emplace_back(x, y, x + 55.0f, y + 55.0f);
  }
  HullGrid grid;
  ASSERT_TRUE(grid.Note(rects.data(), int(rects.size()), 1.0f));
  for (int q = 0; q < 4; ++q) {
    const RPoint2 p = RPoint2((q % 2) * 62.0f + 27.5f, (q / 2) * 62.0f + 27.5f);
    for (int i : Offered(grid, p)) {
      if (i >= first) {
        EXPECT_EQ(i, first + q) << p.x << ", " << p.y;
      }
    }
  }
}

}  // namespace
