#include "curves/box_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

bool Overlap(const FPRect& a, const FPRect& b) {
  return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// Boxes of every size from points to the whole field, boxes touching at
// their edges, one not finite and one empty; queries of every size, some
// reaching outside the field: each query finds every box it overlaps (the
// one that is not finite always), none twice and never the empty one; a
// query that is not finite finds every box.
TEST(BoxIndex, FindsEveryOverlappingBoxOnce) {
  std::mt19937 random(3);
  auto coordinate = [&] { return float(random() % 2000) / 8.0f - 50.0f; };
  std::vector<FPRect> boxes;
  for (int i = 0; i < 600; ++i) {
    const float x = coordinate(), y = coordinate();
    const float size = std::ldexp(float(random() % 64 + 1), -int(random() % 12));
    boxes.push_back(FPRect(x, y, x + size, y + (i % 3 ? size : size / 3)));
  }
  boxes.push_back(FPRect(0, 0, 10, 10));
  boxes.push_back(FPRect(10, 0, 20, 10));  // shares an edge with the one before
  FPRect notFinite(5, 5, 6, 6);
  notFinite.xMin = NAN;
  boxes.push_back(notFinite);
  FPRect empty;
  empty.SetEmpty();
  boxes.push_back(empty);
  const int count = int(boxes.size());
  BoxIndex index;
  ASSERT_TRUE(index.Build(boxes.data(), count));
  ScratchArray<int> found;
  ASSERT_TRUE(found.Init(count));
  for (int q = 0; q < 400; ++q) {
    const float x = coordinate() * 1.5f, y = coordinate() * 1.5f;
    const float size = q == 0 ? 0.0f : std::ldexp(float(random() % 64 + 1), -int(random() % 10));
    const FPRect query = q == 1 ? FPRect(20, 3, 21, 4) : FPRect(x, y, x + size, y + size);
    found.Truncate(0);
    index.Query(query, &found);
    std::vector<int> times(size_t(count), 0);
    for (int k = 0; k < found.Count(); ++k) ++times[size_t(found.Data()[k])];
    for (int i = 0; i < count; ++i) {
      EXPECT_LE(times[size_t(i)], 1) << "box " << i << " query " << q;
      if (i == count - 1) {
        EXPECT_EQ(times[size_t(i)], 0) << "the empty box, query " << q;
      } else if (i == count - 2 || Overlap(boxes[size_t(i)], query)) {
        EXPECT_EQ(times[size_t(i)], 1) << "box " << i << " query " << q;
      }
    }
  }
  FPRect everywhere = FPRect(0, 0, 1, 1);
  everywhere.yMax = INFINITY;
  found.Truncate(0);
  index.Query(everywhere, &found);
  EXPECT_EQ(found.Count(), count - 1);
}

// Boxes that are all one point, and no boxes at all, still make an index.
TEST(BoxIndex, DegenerateSets) {
  std::vector<FPRect> points(20, FPRect(3, 4, 3, 4));
  BoxIndex index;
  ASSERT_TRUE(index.Build(points.data(), int(points.size())));
  ScratchArray<int> found;
  ASSERT_TRUE(found.Init(20));
  index.Query(FPRect(3, 4, 3, 4), &found);
  EXPECT_EQ(found.Count(), 20);
  BoxIndex none;
  EXPECT_TRUE(none.Build(nullptr, 0));
  found.Truncate(0);
  none.Query(FPRect(0, 0, 1, 1), &found);
  EXPECT_EQ(found.Count(), 0);
}

}  // namespace
