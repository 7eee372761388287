// MergeSiblingPairs passes over the pairs of curves whose hulls stay
// apart and cleans a curve only when it changed. Its result must be the one
// of merging every pair in turn, which the reference below does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "curves/cleanup.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/loops.h"
#include "support/captured_text.h"
#include "shapes.h"

namespace {

bool HasSegments(const CCurveGroup* n) { return n->curve && n->curve->firstSeg; }

// Every pair merged, the first curve of a pair again while its merges cross
// (at most 8 times), copies of an earlier curve emptied.
CCurveGroup* MergeEveryPair(CCurveGroup* chain, bool* ok) {
  chain->Flatten();
  int rounds = 0;
  for (CCurveGroup* g = chain; g && *ok;) {
    int anyCrossed = 0;
    for (CCurveGroup* h = g->next; h && *ok; h = h->next) {
      if (!HasSegments(g) || !HasSegments(h)) continue;
      if (TraceSameOutline(g->curve, h->curve, 0.01f)) {
        DestroySegmentChain(h->curve->firstSeg);
        h->curve->firstSeg = nullptr;
        continue;
      }
      int crossed = 0;
      CCurveGroup* loops = MergeCurves(g->curve, h->curve, &crossed, ok);
      if (loops) chain->AppendSiblings(loops);
      anyCrossed |= crossed;
    }
    if (anyCrossed && ++rounds < 8) continue;
    g = g->next;
    rounds = 0;
  }
  return CleanupTree(chain, ok);
}

CCurve* Leaf(const RPoint2& base, const RPoint2& tip, float halfWidth) {
  RPoint2 axis = tip - base;
  axis.Normalize();
  const RPoint2 side(-axis.y * 2 * halfWidth, axis.x * 2 * halfWidth);
  const RPoint2 mid = (base + tip) * 0.5f;
  CCurve* c = new (std::nothrow) CCurve();
  c->start = base;
  c->AppendSegment(NewQuad(mid - side, tip));
  c->AppendSegment(NewQuad(mid + side, base));
  return c;
}

CCurveGroup* Chain(const std::vector<CCurve*>& curves) {
  CCurveGroup* head = nullptr;
  CCurveGroup* tail = nullptr;
  for (CCurve* c : curves) {
    CCurveGroup* n = NodeWith(c);
    if (tail) n->InsertAfter(tail);
    else head = n;
    tail = n;
  }
  return head;
}

// A closed polygon through the points.
CCurve* Polygon(const std::vector<RPoint2>& pts) {
  CCurve* c = new (std::nothrow) CCurve();
  c->start = pts[0];
  for (std::size_t k = 1; k < pts.size(); ++k) c->LineTo(pts[k].x, pts[k].y);
  c->LineTo(pts[0].x, pts[0].y);
  return c;
}

// A fixed sequence of numbers in [0, 1), the same on every run.
struct Sequence {
  unsigned state;
  float Next() {
    state = state * 1103515245u + 12345u;
    return float((state >> 8) & 0xFFFF) / 65536.0f;
  }
};

// A zigzag band along x from x0, `teeth` teeth of the given width and height.
CCurve* Zigzag(float x0, float y0, int teeth, float width, float height) {
  std::vector<RPoint2> pts;
  for (int k = 0; k <= teeth; ++k) pts.emplace_back(x0 + width * k, y0 + (k % 2 ? height : 0));
  pts.emplace_back(x0 + width * teeth, y0 - 2);
  pts.emplace_back(x0, y0 - 2);
  return Polygon(pts);
}

// Small squares and leaves scattered over a square of the given side, some
// inside others, some sharing an edge, some copies.
std::vector<CCurve*> Scatter(unsigned seed, int count, float side, float x0, float y0) {
  Sequence r{seed};
  std::vector<CCurve*> v;
  for (int k = 0; k < count; ++k) {
    const float x = x0 + r.Next() * side, y = y0 + r.Next() * side, size = 1 + r.Next() * side / 4;
    switch (k % 5) {
      case 0:
        v.push_back(MakeSquare(x, y, size, r.Next() < 0.3f));
        break;
      case 1:  // inside the square before it
        v.push_back(MakeSquare(v.back()->start.x + 0.5f, v.back()->start.y + 0.5f, 0.5f));
        break;
      case 2:  // sharing the left square's right edge
        v.push_back(MakeSquare(std::floor(x), std::floor(y), 4));
        v.push_back(MakeSquare(std::floor(x) + 4, std::floor(y), 4));
        break;
      case 3:
        v.push_back(Leaf(RPoint2(x, y), RPoint2(x + size, y + size * r.Next()), 0.2f + size / 5));
        break;
      default:  // a copy of an earlier curve
        v.push_back(v[std::size_t(r.Next() * float(v.size()))]->Copy());
        break;
    }
  }
  return v;
}

struct Case {
  const char* name;
  std::function<std::vector<CCurve*>()> curves;
};

const Case kCases[] = {
    {"overlapping grid",
     [] {
       std::vector<CCurve*> v;
       for (int i = 0; i < 16; ++i) v.push_back(MakeSquare(7.0f * (i % 4), 7.0f * (i / 4), 10));
       return v;
     }},
    {"far apart pairs",
     [] {
       std::vector<CCurve*> v;
       for (int i = 0; i < 6; ++i) {
         v.push_back(MakeSquare(100.0f * i, 0, 10));
         v.push_back(MakeSquare(100.0f * i + 5, 5, 10, i % 2 == 1));
       }
       return v;
     }},
    {"copies and near copies",
     [] {
       return std::vector<CCurve*>{MakeSquare(0, 0, 10), MakeSquare(40, 0, 10), MakeSquare(0, 0, 10),
                                   MakeSquare(0.005f, 0, 10), MakeSquare(6, 6, 10), MakeSquare(40, 0, 10)};
     }},
    {"near copies a little larger",
     [] {
       // Each side of a copy lies 0.004 outside the side it copies, so no two
       // sides' boxes meet without widening; the copies trace the same outline.
       return std::vector<CCurve*>{MakeSquare(100, 100, 1), MakeSquare(0, 0, 10), MakeSquare(40, 0, 10),
                                   MakeSquare(39.996f, -0.004f, 10.008f), MakeSquare(-0.004f, -0.004f, 10.008f)};
     }},
    {"wreath of leaves",
     [] {
       std::vector<CCurve*> v;
       for (int i = 0; i < 40; ++i) {
         const float a = 6.2831853f * i / 40;
         const RPoint2 base(20 * std::cos(a), 20 * std::sin(a));
         v.push_back(Leaf(base, base + RPoint2(std::cos(a + 0.6f), std::sin(a + 0.6f)) * 12, 3.0f));
       }
       v.push_back(MakeSquare(-8, -8, 16));
       return v;
     }},
    {"merges that grow into later curves",
     [] {
       // Each square overlaps only its neighbours: the first reaches the
       // third only once it has taken in the second.
       std::vector<CCurve*> v;
       for (int i = 0; i < 8; ++i) v.push_back(MakeSquare(8.5f * i, 0, 10));
       v.push_back(MakeSquare(-30, -30, 120, true));
       return v;
     }},
    {"many small loops overlapping, touching, nested and copied", [] { return Scatter(7, 70, 30, 0, 0); }},
    {"the same far from the origin", [] { return Scatter(11, 40, 30, 250000, -125000); }},
    // Enough loops, spread wide enough, that the search for the pairs that
    // can merge is rebuilt several times while merges change the curves.
    {"hundreds of small loops over a wide square", [] { return Scatter(13, 300, 160, 0, 0); }},
    {"loops inside a large one and across its edge",
     [] {
       std::vector<CCurve*> v{MakeSquare(0, 0, 100)};
       for (int i = 0; i < 5; ++i) v.push_back(MakeSquare(10.0f + 15 * i, 40, 8, i % 2 == 0));
       v.push_back(MakeSquare(95, 45, 10));
       v.push_back(MakeSquare(20, 20, 60, true));
       return v;
     }},
    {"a chain of merges in shuffled order",
     [] {
       // Each leaf overlaps the next along the row; the list takes them out
       // of order, so merges reach curves that an earlier pass passed over.
       std::vector<CCurve*> v;
       for (int i = 0; i < 24; ++i) {
         const int k = (i * 7) % 24;
         v.push_back(Leaf(RPoint2(5.0f * k, 0), RPoint2(5.0f * k + 8, 1.5f), 1.5f));
       }
       return v;
     }},
    {"a long band crossing many small loops",
     [] {
       std::vector<CCurve*> v{Zigzag(0, 0, 60, 1.5f, 3)};
       for (int i = 0; i < 30; ++i) v.push_back(MakeSquare(3.0f * i, i % 3 == 0 ? 1.0f : -1.0f, 1.2f + 0.1f * (i % 4)));
       return v;
     }},
    {"many small loops crossing a long band after them",
     [] {
       std::vector<CCurve*> v;
       for (int i = 0; i < 30; ++i) v.push_back(MakeSquare(3.0f * i, i % 3 == 0 ? 1.0f : -1.0f, 1.2f + 0.1f * (i % 4)));
       v.push_back(Zigzag(0, 0, 60, 1.5f, 3));
       v.push_back(Zigzag(1, 1, 40, 2.0f, 2));
       return v;
     }},
};

TEST(MergeSiblingPairs, GivesTheResultOfMergingEveryPair) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool okFast = true, okAll = true;
    CCurveGroup* input = Chain(c.curves());
    const std::string before = CapturedText([&](std::FILE* f) { return input->Write(f); });
    CCurveGroup* reference = MergeEveryPair(input->Copy(), &okAll);
    CCurveGroup* fast = MergeSiblingPairs(input, &okFast);
    ASSERT_TRUE(okFast && okAll);
    ASSERT_NE(reference, nullptr);
    ASSERT_NE(fast, nullptr);
    const std::string expected = CapturedText([&](std::FILE* f) { return reference->Write(f); });
    // Every case merges or drops something.
    EXPECT_NE(expected, before);
    EXPECT_EQ(CapturedText([&](std::FILE* f) { return fast->Write(f); }), expected);
    delete fast;
    delete reference;
  }
}

}  // namespace
