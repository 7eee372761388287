#include "raster/rasterize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "raster/pixel.h"
#include "raster/scan_converter.h"
#include "raster/scan_state.h"
#include "raster/test_bitmap.h"
#include "raster/test_shapes.h"
#include "support/alloc_fault.h"

namespace {

constexpr std::uint32_t kRed = MakeColour(255, 0, 0, 255);
constexpr std::uint32_t kBlue = MakeColour(0, 0, 255, 255);

// The bitmap made by a fill, released at scope end.
struct Filled : TestBitmap {
  int result = -1;
};

void FillInto(Filled* out, std::uint32_t colour, CCurveGroup* g, int w, int h, int quad = 0,
              int alpha = 0) {
  out->result = FillGroup(colour, &g, w, h, &out->header, &out->pixels, quad, alpha);
  delete g;
}

}  // namespace

TEST(FillGroup, SquareFillsEveryPixelAndNothingElse) {
  Filled f;
  FillInto(&f, kRed, CCurveGroup::FromRect(FPRect(0, 0, 10, 10)), 10, 10);
  ASSERT_EQ(f.result, 0);
  ASSERT_EQ(f.Width(), 10);
  ASSERT_EQ(f.Height(), 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) ASSERT_EQ(f.Get(x, y), (Bgra{0, 0, 255, 255})) << x << "," << y;
}

TEST(FillGroup, QuadResolutionIsFourTimesLargerWithoutAveraging) {
  Filled f;
  FillInto(&f, kRed, CCurveGroup::FromRect(FPRect(0, 0, 10, 10)), 10, 10, 1);
  ASSERT_EQ(f.result, 0);
  ASSERT_EQ(f.Width(), 40);
  ASSERT_EQ(f.Height(), 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(f.Get(x, y), (Bgra{0, 0, 255, 255}));
}

TEST(FillGroup, SpanReachesTheColumnUnderItsRightEdge) {
  // The square fits the height: 40 x 40 sub-pixels in an 80-wide buffer. The
  // span covers sub-columns 0..40 inclusive, so output column 10 gets one of
  // its four sub-columns on every sub-row: alpha 4 x 255 / 16.
  Filled f;
  FillInto(&f, kRed, CCurveGroup::FromRect(FPRect(0, 0, 10, 10)), 20, 10);
  ASSERT_EQ(f.result, 0);
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(f.Get(9, y), (Bgra{0, 0, 255, 255}));
    EXPECT_EQ(f.Get(10, y), (Bgra{0, 0, 63, 63}));
    EXPECT_EQ(f.Get(11, y), (Bgra{0, 0, 0, 0}));
  }
}

TEST(FillGroup, CircleEdgesCarrySixteenthsOfCoverage) {
  Filled f;
  FillInto(&f, kRed, MakeNested(MakeCircleCurve(5, 5, 5, kRed)), 10, 10);
  ASSERT_EQ(f.result, 0);
  std::set<int> sixteenths;
  for (int k = 0; k <= 16; ++k) sixteenths.insert(k * 255 / 16);
  double area = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      Bgra p = f.Get(x, y);
      EXPECT_TRUE(sixteenths.count(p[3])) << "alpha " << int(p[3]) << " at " << x << "," << y;
      EXPECT_EQ(p[2], p[3] * 255 / 255);  // red premultiplied by alpha
      EXPECT_EQ(p[0], 0);
      EXPECT_EQ(p[1], 0);
      area += p[3] / 255.0;
    }
  for (auto [x, y] : {std::pair{4, 4}, {5, 5}, {2, 5}, {5, 7}}) EXPECT_EQ(f.Get(x, y)[3], 255);
  for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}}) EXPECT_EQ(f.Get(x, y)[3], 0);
  EXPECT_NEAR(area, 3.14159 * 25, 4.0);  // inclusive spans add a little
}

TEST(FillGroup, RingLeavesItsHoleTransparent) {
  Filled f;
  FillInto(&f, kRed, MakeNested(MakeRectCurve(0, 0, 20, 20, kRed), MakeRectCurve(6, 6, 14, 14, kRed)), 20, 20);
  ASSERT_EQ(f.result, 0);
  EXPECT_EQ(f.Get(10, 10)[3], 0);
  EXPECT_EQ(f.Get(8, 12)[3], 0);
  EXPECT_EQ(f.Get(2, 2)[3], 255);
  EXPECT_EQ(f.Get(17, 10)[3], 255);
}

TEST(FillGroup, AlphaModeKeepsTheColoursAlpha) {
  std::uint32_t half = MakeColour(100, 50, 0, 128);
  for (int alpha : {0, 1}) {
    Filled f;
    FillInto(&f, half, CCurveGroup::FromRect(FPRect(0, 0, 8, 8)), 8, 8, 0, alpha);
    ASSERT_EQ(f.result, 0);
    EXPECT_EQ(f.Get(4, 4), (Bgra{0, 50, 100, std::uint8_t(alpha ? 128 : 255)}));
  }
}

TEST(FillGroup, EmptyOrDegenerateGroupGivesATransparentBitmap) {
  Filled f;
  FillInto(&f, kRed, CCurveGroup::FromRect(FPRect(0, 0, 10, 0)), 6, 6);  // no height
  ASSERT_EQ(f.result, 0);
  for (int i = 0; i < 6 * 6 * 4; ++i) ASSERT_EQ(f.pixels[i], 0);
}

TEST(FillGroup, AllocationFailuresReturnNoneAndLeakNothing) {
  CCurveGroup* shape = MakeNested(MakeCircleCurve(20, 20, 18, kRed), MakeCircleCurve(20, 20, 6, kRed));
  WalkAllocationFailures([&] {
    CCurveGroup* copy = shape->Copy();
    if (!copy) return false;
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    int result = FillGroup(kRed, &copy, 40, 40, &h, &pixels, 0, 0);
    delete copy;
    EXPECT_EQ(result == 0, pixels != nullptr);
    BlockFree(pixels);
    return result == 0;
  });
  delete shape;
}

TEST(RasterizeGroup, InnerContourOnlyShadesTheFill) {
  // An outer boundary square in red around a non-boundary inner square in
  // blue: everything is filled, blue inside the inner square, red at the
  // outline and a blend between.
  CCurveGroup* g = MakeNested(MakeRectCurve(0, 0, 40, 40, kRed), MakeRectCurve(10, 10, 30, 30, kBlue));
  g->curve->SetSegmentFlags(kSegBoundary);
  SetRungSwitch(true);
  Filled f;
  RasterizeGroup(&g, 40, 40, 1, &f.header, &f.pixels, nullptr, 0);
  SetRungSwitch(false);
  delete g;
  ASSERT_NE(f.pixels, nullptr);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(f.Get(x, y)[3], 255) << x << "," << y;
  EXPECT_EQ(f.Get(20, 20), (Bgra{255, 0, 0, 255}));
  EXPECT_EQ(f.Get(0, 20), (Bgra{0, 0, 255, 255}));
  Bgra mid = f.Get(5, 20);  // half way from the outline (x 0) to the inner square (x 10)
  EXPECT_NEAR(mid[0], 127, 15);
  EXPECT_NEAR(mid[2], 127, 15);
}

TEST(RasterizeGroup, RungsCarryColourAboveAnInnerTop) {
  // An inner square near the top of the outline: its top vertices are nearer
  // to the outline above (10 units) than to their own bottom (20 units), so
  // rungs run from them up to the outline, shaded blue to red. On a scanline
  // between the inner top and the outline the span between the two rungs is
  // a blend instead of the outline's red.
  for (bool rungs : {false, true}) {
    CCurveGroup* g = MakeNested(MakeRectCurve(0, 0, 100, 100, kRed), MakeRectCurve(45, 70, 55, 90, kBlue));
    g->curve->SetSegmentFlags(kSegBoundary);
    SetRungSwitch(!rungs);
    Filled f;
    RasterizeGroup(&g, 100, 100, 1, &f.header, &f.pixels, nullptr, 0);
    SetRungSwitch(false);
    delete g;
    ASSERT_NE(f.pixels, nullptr);
    Bgra above = f.Get(50, 100 - 1 - 95);  // document y 95
    if (rungs) {
      EXPECT_GT(above[0], 60) << "blue from the rungs";
      EXPECT_LT(above[2], 200);
    } else {
      EXPECT_EQ(above, (Bgra{0, 0, 255, 255}));
    }
  }
}

TEST(ScanConverter, SpanInterpolatesFromLeftToRightEdge) {
  // Two vertical boundary edges at x 0 and 9 on one scanline, red 0 to 255:
  // n = 10 pixels, red = trunc(i x 25.5).
  for (int alpha : {0, 1}) {
    TestBitmap b(12, 1);
    ScanEdge* left = new (std::nothrow) ScanEdge;
    ScanEdge* right = new (std::nothrow) ScanEdge;
    left->count = right->count = 1;
    left->boundary = right->boundary = 1;
    right->x = 9;
    left->color = MakeColour(0, 10, 0, 255);
    right->color = MakeColour(255, 10, 0, 55);
    left->next = right;
    ScanConverter converter(b.header, b.pixels);
    converter.SetAlphaMode(alpha);
    converter.AddEdges(left);
    ASSERT_TRUE(converter.Render());
    for (int i = 0; i < 10; ++i) {
      int red = int(25.5f * float(i));
      float a = 255.0f - 20.0f * float(i);
      float cover = 1.0f + float(i) * (-20.0f / 255.0f);  // alpha / 255 stepped on its own
      Bgra p = b.Get(i, 0);
      if (alpha) {
        EXPECT_EQ(p[2], int(float(red) * cover)) << i;
        EXPECT_EQ(p[1], int(10.0f * cover)) << i;
        EXPECT_EQ(p[3], int(a)) << i;
      } else {
        EXPECT_EQ(p, (Bgra{0, 10, std::uint8_t(red), 255})) << i;
      }
    }
    EXPECT_EQ(b.Get(10, 0)[3], 0);
  }
}

TEST(ScanConverter, SupersamplingAveragesEachFactor) {
  // A boundary pair covering sub-columns 0..2 of sub-row 0 only: with factor f
  // the output pixel sums 3 of f x f sub-pixels (shifted by 2 log2 f).
  for (int f : {2, 4, 8}) {
    TestBitmap b(2, 1);
    ScanEdge* left = new (std::nothrow) ScanEdge;
    ScanEdge* right = new (std::nothrow) ScanEdge;
    left->count = right->count = 1;
    left->boundary = right->boundary = 1;
    right->x = 2;
    left->color = right->color = kRed;
    left->next = right;
    ScanConverter converter(b.header, b.pixels);
    converter.SetSupersampling(f);
    converter.AddEdges(left);
    ASSERT_TRUE(converter.Render());
    int shift = f == 2 ? 2 : f == 4 ? 4 : 6;
    int want = (std::min(3, f) * 255) >> shift;
    EXPECT_EQ(b.Get(0, 0), (Bgra{0, 0, std::uint8_t(want), std::uint8_t(want)})) << f;
  }
}

TEST(ScanConverter, UnpairedBoundaryAndOutsideNonBoundaryEdgesDrawNothing) {
  TestBitmap b(10, 1);
  ScanEdge* lone = new (std::nothrow) ScanEdge;       // boundary without a partner
  ScanEdge* shading = new (std::nothrow) ScanEdge;    // non-boundary outside any pair
  lone->count = shading->count = 1;
  lone->boundary = 1;
  shading->x = 5;
  lone->color = shading->color = kRed;
  lone->next = shading;
  ScanConverter converter(b.header, b.pixels);
  converter.AddEdges(lone);
  ASSERT_TRUE(converter.Render());
  for (int i = 0; i < 40; ++i) ASSERT_EQ(b.pixels[i], 0);
}

TEST(QuadScanEdge, FollowsTheArc) {
  // The arc from (0, 0) through control (10, 5) to (10, 10) is
  // x = 20t - 10t^2, y = 10t^2 ... checked at every scanline against the curve.
  QuadScanEdge e;
  e.count = 10;
  e.SetArc(0, 0, 10, 0, 10, 10, 20);
  for (int t = 1; t < 10; ++t) {
    e.AdvanceTo(t);
    float s = std::sqrt(float(t) / 10.0f);  // y = 10 s^2 on this arc
    float x = 20 * s - 10 * s * s;
    EXPECT_NEAR(e.x, x, 0.25f) << t;
    EXPECT_EQ(e.y, float(t));
  }
}

TEST(ShadedScanEdge, StepsItsColourPerScanline) {
  ShadedScanEdge e;
  e.count = 10;
  e.shading.Between(MakeColour(0, 100, 200, 255), MakeColour(100, 100, 0, 255), 0.0f, 5.0f, 10, &e);
  e.AdvanceTo(5);
  EXPECT_EQ(e.color, MakeColour(50, 100, 100, 255));
  EXPECT_FLOAT_EQ(e.depth, 2.5f);
  e.AdvanceTo(10);
  EXPECT_EQ(ColourChannel(e.color, 0), 100);
  EXPECT_EQ(ColourChannel(e.color, 2), 0);
}
