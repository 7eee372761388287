// The contour gradient: colour by depth from the outline through the inset
// ladder, u = t^2, one deepest distance for the whole selection, holes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/prepare_shapes.h"
#include "effects/composite_render.h"
#include "effects/contour_gradient.h"
#include "effects/contour_gradient_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/test_shapes.h"
#include "support/alloc_fault.h"
#include "support/glyph_outline.h"

namespace {

// Black on the outline, white at the deepest point.
const std::uint32_t kRamp[] = {0xFF000000, 0xFFFFFFFF};
const float kPositions[] = {0.0f, 1.0f};

struct Rendered {
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  ~Rendered() { BlockFree(bits); }
  const std::uint8_t* At(int x, int y) const { return bits + 4 * (y * header.biWidth + x); }
};

void Render(CCurveGroup* g, Rendered* r, const std::uint32_t* colours = kRamp,
            const float* positions = kPositions, int n = 2) {
  CCurveGroup* before = g;
  RenderContourGradient(colours, positions, n, &g, &r->header, &r->bits);
  EXPECT_EQ(g, before);
}

TEST(ContourGradient, BrightnessFollowsTheSquareOfTheDepth) {
  // A 100 x 100 square: the deepest inset lies about 50 units in. A pixel
  // d units from the nearest side has t = d / deepest and shows u = t^2.
  CCurveGroup* g = CCurveGroup::FromRect(FPRect(0, 0, 100, 100));
  Rendered r;
  Render(g, &r);
  ASSERT_NE(r.bits, nullptr);
  ASSERT_EQ(r.header.biWidth, 100);
  for (int d : {5, 15, 25, 35, 45}) {
    float t = (float(d) + 0.5f) / 49.0f;
    int expected = int(255.0f * t * t);
    const std::uint8_t* p = r.At(d, 50);
    EXPECT_NEAR(p[0], expected, 10) << d;
    EXPECT_EQ(p[0], p[2]);
    EXPECT_EQ(p[3], 255);
  }
  EXPECT_LT(r.At(25, 50)[0], 100);  // linear shading would be near 127
  delete g;
}

TEST(ContourGradient, AShapeNarrowerThanTwoUnitsTakesTheFirstColour) {
  CCurveGroup* g = CCurveGroup::FromRect(FPRect(0, 0, 40, 1.5f));
  const std::uint32_t ramp[] = {0xFF3050A0, 0xFFFFFFFF};
  Rendered r;
  Render(g, &r, ramp);
  ASSERT_NE(r.bits, nullptr);
  const std::uint8_t* p = r.At(20, 1);  // the bottom row, fully covered
  EXPECT_EQ(p[2], 0xA0);
  EXPECT_EQ(p[1], 0x50);
  EXPECT_EQ(p[0], 0x30);
  delete g;
}

TEST(ContourGradient, SeparateShapesShareOneDeepestDistance) {
  // A 20-unit square beside a 100-unit one: the small one's centre is only
  // about 10 / 49 deep, so it stays dark while the large centre is white.
  CCurveGroup* g = CCurveGroup::FromRect(FPRect(0, 0, 100, 100));
  g->AppendSiblings(CCurveGroup::FromRect(FPRect(120, 40, 140, 60)));
  Rendered r;
  Render(g, &r);
  ASSERT_NE(r.bits, nullptr);
  EXPECT_GT(r.At(50, 50)[0], 230);
  EXPECT_LT(r.At(130, 50)[0], 25);
  EXPECT_EQ(r.At(130, 50)[3], 255);
  // Alone, the small square reaches white in its centre.
  CCurveGroup* small = CCurveGroup::FromRect(FPRect(120, 40, 140, 60));
  Rendered alone;
  Render(small, &alone);
  ASSERT_NE(alone.bits, nullptr);
  EXPECT_GT(alone.At(10, 10)[0], 200);
  delete small;
  delete g;
}

TEST(ContourGradient, AHoleDarkensTowardsItsOwnEdge) {
  // A ring between radius 20 and 60: the gradient runs from both edges to
  // the middle circle at radius 40.
  CCurveGroup* g =
      MakeNested(MakeCircleCurve(60, 60, 60, 0), MakeCircleCurve(60, 60, 20, 0))->RebuildByContainment();
  Rendered r;
  Render(g, &r);
  ASSERT_NE(r.bits, nullptr);
  int middle = r.At(60 + 40, 60)[0];
  EXPECT_GT(middle, 200);
  EXPECT_LT(r.At(60 + 22, 60)[0], 40);  // near the hole's edge
  EXPECT_LT(r.At(60 + 58, 60)[0], 40);  // near the outer edge
  EXPECT_EQ(r.At(60, 60)[3], 0);        // inside the hole
  delete g;
}

TEST(ContourGradient, StopAlphaPlaysNoPartAndTheBitmapIsTheHullSize) {
  // An arch whose control point lies twice as high as the curve reaches.
  CCurve* arch = new (std::nothrow) CCurve;
  arch->start = RPoint2(0, 0);
  auto* q = new (std::nothrow) CQuadSeg;
  q->ctrl = RPoint2(20, 40);
  q->end = RPoint2(40, 0);
  arch->AppendSegment(q);
  ASSERT_TRUE(arch->LineTo(0, 0));
  CCurveGroup* g = MakeNested(arch);
  const std::uint32_t clear[] = {0x00000000, 0x10FFFFFF};
  Rendered r;
  Render(g, &r, clear);
  ASSERT_NE(r.bits, nullptr);
  EXPECT_EQ(r.header.biWidth, 40);
  EXPECT_EQ(r.header.biHeight, 40);  // the hull's height, not the arch's 20
  EXPECT_EQ(r.At(20, 35)[3], 255);
  delete g;
}

TEST(ContourGradient, AnEmptyRampPaintsNothing) {
  CCurveGroup* g = CCurveGroup::FromRect(FPRect(0, 0, 30, 30));
  Rendered r;
  Render(g, &r, kRamp, kPositions, 0);
  EXPECT_EQ(r.bits, nullptr);
  // In a look the empty layer draws nothing but still counts its rectangle.
  auto* settings = new (std::nothrow) CContourGradientSettings;
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  FPRect rect;
  CompositeRender(&g, settings, &header, &bits, &rect);
  EXPECT_EQ(rect.xMax, 30.0f);
  if (bits) {
    for (std::size_t i = 0; i < BitmapByteSize(header); ++i) ASSERT_EQ(bits[i], 0);
  }
  BlockFree(bits);
  delete g;
}

TEST(ContourGradient, EveryAllocationFailureLeaksNothing) {
  // An inset that cannot be made ends the ladder early and the fill goes on
  // with the rungs that exist, so a failure may still give an image, but
  // never the complete one: a failure is not passed off as success. A failed
  // copy, nesting or bitmap gives none. Either way every block comes back.
  CCurveGroup* g = MakeNested(MakeCircleCurve(12, 12, 12, 0), MakeCircleCurve(12, 12, 4, 0));
  Rendered complete;
  Render(g, &complete);
  ASSERT_NE(complete.bits, nullptr);
  const std::size_t size = BitmapByteSize(complete.header);
  for (int n = 1;; ++n) {
    long before = LiveBlockCount();
    bool fired = false;
    {
      Rendered r;
      FailNthAllocation(n);
      Render(g, &r);
      fired = AllocationFaultFired();
      FailNthAllocation(0);
      EXPECT_TRUE(fired || r.bits) << "allocation " << n;
      EXPECT_TRUE(r.bits || r.header.biWidth == 0) << "allocation " << n;
      if (fired && r.bits) {
        EXPECT_FALSE(BitmapByteSize(r.header) == size && std::memcmp(r.bits, complete.bits, size) == 0)
            << "allocation " << n;
      }
    }
    EXPECT_EQ(LiveBlockCount(), before) << "allocation " << n;
    if (!fired) break;
  }
  delete g;
}

TEST(ContourGradient, EveryDejaVuSansGlyphRenders) {
  // Glyphs about 60 units high, prepared as the render command prepares
  // shapes; none may crash, hang or leak, and every glyph with an outline
  // paints something.
  GlyphFont font(QF_DEJAVU_SANS);
  ASSERT_TRUE(font.ok());
  float scale = 60.0f / float(font.UnitsPerEm());
  int painted = 0, shapes = 0;
  for (long index = 0; index < font.GlyphCount(); ++index) {
    const FT_Outline* outline = font.Outline(FT_UInt(index));
    if (!outline) continue;
    CCurveGroup* g = GlyphToCurveGroup(*outline, scale);
    int dropped = 0;
    bool ok = true;
    g = g ? PrepareShapes(g, &dropped, &ok) : nullptr;
    if (!g) continue;
    ++shapes;
    Rendered r;
    Render(g, &r);
    painted += r.bits != nullptr;
    delete g;
  }
  EXPECT_GT(shapes, 5000);
  EXPECT_EQ(painted, shapes);
}

}  // namespace
