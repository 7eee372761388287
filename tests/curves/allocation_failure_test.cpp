// Every allocation point of copying, reading, splitting and converting fails
// in turn: each failure is reported and releases everything it made.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "support/alloc_fault.h"
#include "base/text_io.h"
#include "curves/curve_group.h"
#include "shapes.h"

namespace {

// A forest with every segment kind, a hole and a sibling.
class Forest : public ::testing::Test {
 protected:
  // The forest is a 40-wide square holding a closed curved child of one quadratic and one cubic
  // segment, with a 5-wide square as the root's sibling.
  void SetUp() override {
    root = NodeWith(MakeSquare(0, 0, 40));
    CCurve* c = new (std::nothrow) CCurve();
    c->start = RPoint2(5, 5);
    c->AppendSegment(NewQuad(RPoint2(20, 30), RPoint2(35, 5)));
    c->AppendSegment(NewCubic(RPoint2(30, 0), RPoint2(10, 10), RPoint2(5, 5)));
    root->AddChildren(NodeWith(c));
    root->AppendSibling(NodeWith(MakeSquare(50, 0, 5)), 0);
  }
  void TearDown() override { delete root; }

  // Runs op on a fresh copy of the forest; false when the copy or op fails.
  template <class Op>
  bool OnCopy(Op op) {
    // A failed copy counts as a failure of the walked step, just like a failed op.
    CCurveGroup* copy = root->Copy();
    if (!copy) return false;
    const bool ok = op(copy);
    delete copy;
    return ok;
  }

  CCurveGroup* root = nullptr;
};

TEST_F(Forest, CopyFailsCleanly) {
  const int points = WalkAllocationFailures([&] { return OnCopy([](CCurveGroup*) { return true; }); });
  // Each node, curve and segment costs one allocation: three nodes, three curves and 4 + 2 + 4 =
  // 10 segments give 16 points.
  EXPECT_EQ(points, root->CountNodes() + 3 + root->CountSegments());  // nodes, curves, segments
}

TEST_F(Forest, ReadFailsCleanly) {
  char* buf = nullptr;
  size_t len = 0;
  // The forest is written to memory once, outside the walk, so only reading allocates under the
  // faults.
  std::FILE* out = open_memstream(&buf, &len);
  ASSERT_TRUE(root->Write(out));
  std::fclose(out);
  const std::string text(buf, len);
  std::free(buf);
  const int points = WalkAllocationFailures([&] {
    CCurveGroup* g = new (std::nothrow) CCurveGroup();
    if (!g) return false;
    std::FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    int code = 0;
    // The stream starts with an integer code. The read counts only if all three nodes come back.
    const bool ok = ReadInt(in, &code) && g->Read(in) && g->CountNodes() == 3;
    std::fclose(in);
    delete g;
    return ok;
  });
  EXPECT_GT(points, 10);
}

TEST_F(Forest, SplittingFailsCleanly) {
  WalkAllocationFailures([&] { return OnCopy([](CCurveGroup* g) { return g->SplitAtYExtrema(); }); });
  WalkAllocationFailures([&] {
    return OnCopy([](CCurveGroup* g) { return g->SplitAtDirectionExtrema(RPoint2(1, 1)); });
  });
  WalkAllocationFailures([&] {
    return OnCopy([](CCurveGroup* g) {
      // SplitAt turns s into two segments, so next->next skips the new half. Splitting both
      // original segments gives the 4 checked below.
      for (CCurveSeg* s = g->firstChild->curve->firstSeg; s; s = s->next->next) {
        if (!s->SplitAt(0.3f)) return false;
      }
      return g->firstChild->curve->SegmentCount() == 4;
    });
  });
}

TEST_F(Forest, ConvertingFailsCleanly) {
  WalkAllocationFailures([&] { return OnCopy([](CCurveGroup* g) { return g->ElevateQuadratics(); }); });
  const CCurve* curved = root->firstChild->curve;
  const int points = WalkAllocationFailures([&] {
    // This is a quadratic copy of the curved child within tolerance 0.01, which must allocate more
    // than three times.
    CCurve* q = curved->CopyAsQuadratics(0.01f);
    const bool ok = q != nullptr;
    delete q;
    return ok;
  });
  EXPECT_GT(points, 3);
  WalkAllocationFailures([&] {
    // The curved child's last segment is its cubic.
    CCurveSeg* chain = static_cast<const CCubicSeg*>(curved->LastSegment())->ToQuadratics(0.001f);
    DestroySegmentChain(chain);
    return chain != nullptr;
  });
  WalkAllocationFailures([&] {
    CCurveGroup* r = CCurveGroup::FromRect(FPRect(0, 0, 1, 1));
    delete r;
    return r != nullptr;
  });
  WalkAllocationFailures([&] {
    float x = 0, y = 0;
    CCurveSeg* off = curved->firstSeg->OffsetCopy(1.0f, &x, &y);
    delete off;
    return off != nullptr;
  });
}

TEST_F(Forest, FailedElevationLeavesAValidCurve) {
  CCurveGroup* copy = root->Copy();
  ASSERT_NE(copy, nullptr);
  const float area = copy->firstChild->curve->SignedArea();
  // Only the first allocation of the elevation fails; 0 then clears the fault before the checks.
  FailNthAllocation(1);
  EXPECT_FALSE(copy->firstChild->curve->ElevateQuadratics());
  FailNthAllocation(0);
  EXPECT_TRUE(copy->firstChild->curve->IsClosed());
  EXPECT_EQ(copy->firstChild->curve->SegmentCount(), 2);
  // The curve must keep its quadratic and cubic, stay closed and keep its area to within 0.1%.
  EXPECT_NEAR(copy->firstChild->curve->SignedArea(), area, 1e-3f * std::fabs(area));
  delete copy;
}

}  // namespace
