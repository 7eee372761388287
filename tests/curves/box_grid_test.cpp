// BoxGrid must report every owner with a live rectangle that meets a query
// rectangle (it may report a few more, never fewer), each once, none below
// `first` and none whose rectangles were forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "curves/box_grid.h"

namespace {

bool Meet(const FPRect& a, const FPRect& b) {
  return !(a.xMin > b.xMax || b.xMin > a.xMax || a.yMin > b.yMax || b.yMin > a.yMax);
}

struct Sequence {
  unsigned state;
  float Next() {
    state = state * 1103515245u + 12345u;
    return float((state >> 8) & 0xFFFF) / 65536.0f;
  }
};

// Rectangles of one layout: mostly about one cell, some many cells wide, some
// far out, some degenerate.
FPRect Rect(Sequence& r, float origin) {
  const float x = origin + r.Next() * 100, y = origin + r.Next() * 100;
  const float roll = r.Next();
  const float w = roll < 0.1f ? 60 * r.Next() : roll < 0.15f ? 0 : 3 * r.Next();
  const float h = roll < 0.1f ? 60 * r.Next() : roll < 0.15f ? 0 : 3 * r.Next();
  if (roll > 0.97f) return FPRect(x * 1e10f, y, x * 1e10f + w, y + h);
  return FPRect(x, y, x + w, y + h);
}

struct Layout {
  const char* name;
  float cell;
  float origin;
  int owners;
};

const Layout kLayouts[] = {
    {"cells like the rectangles", 2.0f, 0, 200},
    {"cells much smaller", 0.05f, 0, 60},
    {"cells much larger", 500.0f, 0, 200},
    {"far from the origin", 2.0f, -3e5f, 120},
};

TEST(BoxGrid, ReportsEveryLiveOwnerThatMeetsAQuery) {
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    Sequence r{17};
    BoxGrid grid;
    ASSERT_TRUE(grid.Init(layout.cell, 64));
    ASSERT_TRUE(grid.CoverOwners(layout.owners));
    std::vector<std::vector<FPRect>> filed(std::size_t(layout.owners));
    for (int round = 0; round < 8; ++round) {
      // Refile a third of the owners each round; forget some for good.
      for (int o = round % 3; o < layout.owners; o += 3) {
        grid.Forget(o);
        filed[std::size_t(o)].clear();
        if (o % 7 == 0) continue;
        const int n = 1 + int(r.Next() * 6);
        for (int k = 0; k < n; ++k) filed[std::size_t(o)].push_back(Rect(r, layout.origin));
        ASSERT_TRUE(grid.File(o, filed[std::size_t(o)].data(), n));
      }
      for (int q = 0; q < 40; ++q) {
        std::vector<FPRect> query;
        const int n = 1 + int(r.Next() * 5);
        for (int k = 0; k < n; ++k) query.push_back(Rect(r, layout.origin));
        const int first = int(r.Next() * float(layout.owners / 2));
        ScratchArray<int> out;
        ASSERT_TRUE(out.Init(16));
        ASSERT_TRUE(grid.Collect(query.data(), n, first, out));
        const std::vector<int> reported(out.Data(), out.Data() + out.Count());
        const std::set<int> once(reported.begin(), reported.end());
        EXPECT_EQ(once.size(), reported.size());
        for (int o = 0; o < layout.owners; ++o) {
          bool meets = false, near = false;
          FPRect all;
          all.SetEmpty();
          for (const FPRect& f : filed[std::size_t(o)]) {
            all.Union(f);
            for (const FPRect& g : query) meets = meets || Meet(f, g);
          }
          for (const FPRect& g : query) near = near || (!filed[std::size_t(o)].empty() && Meet(all, g));
          const bool found = once.count(o) > 0;
          if (o < first || !near) {
            EXPECT_FALSE(found) << "owner " << o;
          } else if (meets) {
            EXPECT_TRUE(found) << "owner " << o;
          }
        }
      }
    }
  }
}

}  // namespace
