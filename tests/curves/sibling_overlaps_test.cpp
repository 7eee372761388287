// ResolveSiblingOverlaps passes over the pairs of curves whose hulls stay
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
};

TEST(ResolveSiblingOverlaps, GivesTheResultOfMergingEveryPair) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    bool okFast = true, okAll = true;
    CCurveGroup* input = Chain(c.curves());
    const std::string before = CapturedText([&](std::FILE* f) { return input->Write(f); });
    CCurveGroup* reference = MergeEveryPair(input->Copy(), &okAll);
    CCurveGroup* fast = ResolveSiblingOverlaps(input, &okFast);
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
