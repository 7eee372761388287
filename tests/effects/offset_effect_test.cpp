#include <gtest/gtest.h>

#include <cmath>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/offset_effect.h"
#include "effects/offset_settings.h"
#include "curves/outline_union.h"
#include "curves/prepare_shapes.h"
#include "support/alloc_fault.h"
#include "support/glyph_outline.h"

namespace {

// A serif "g" grown until its lower counter closes: the counter must go
// rather than stay as a slit with no width, which outlining draws as a dash.
// Sizes and distances where the closing left slits 0.02 to 0.08 wide.
TEST(Offset, CountersThatCloseAreGone) {
  GlyphFont font(QF_DEJAVU_DIR "/DejaVuSerif.ttf");
  ASSERT_TRUE(font.ok());
  const struct {
    float em;
    int distance;
    int holes;  // counters still open
  } cases[] = {{60, 7, 1}, {60, 8, 1}, {100, 7, 1}, {100, 8, 1}, {100, 6, 2}};
  for (const auto& c : cases) {
    const FT_Outline* outline = font.Outline(font.IndexOf('g'));
    ASSERT_NE(outline, nullptr);
    int dropped = 0;
    bool ok = true;
    CCurveGroup* group = PrepareShapes(GlyphToCurveGroup(*outline, c.em / float(font.UnitsPerEm())), &dropped, &ok);
    ASSERT_NE(group, nullptr);
    CCurveGroup* before = group;
    ApplyOffset(&group, c.distance);
    ASSERT_NE(group, before);
    delete before;
    int holes = 0;
    for (CCurveGroup* n = group; n; n = n->next) {
      EXPECT_GE(MeanWidth(*n->curve), 0.1f) << c.em << " " << c.distance;
      if (n->curve->SignedArea() < 0) ++holes;
    }
    EXPECT_EQ(holes, c.holes) << c.em << " " << c.distance;
    delete group;
  }
}

TEST(Offset, GrowsOrShrinksByWholeRungsOfTwo) {
  const struct {
    int distance;
    float grown;  // change of every side of the 20 x 20 square
  } cases[] = {{5, 6.0f}, {4, 4.0f}, {0, 2.0f}, {1, 2.0f}, {-4, -4.0f}, {-3, -4.0f}};
  // Rungs are rounded to hundredths.
  const float tolerance = 0.01f;
  for (const auto& c : cases) {
    CCurveGroup* shape = RectShape(0, 0, 20, 20);
    CCurveGroup* group = shape;
    ApplyOffset(&group, c.distance);
    ASSERT_NE(group, shape) << c.distance;
    FPRect b = group->GetBounds();
    EXPECT_NEAR(b.xMin, -c.grown, tolerance) << c.distance;
    EXPECT_NEAR(b.xMax, 20.0f + c.grown, tolerance) << c.distance;
    EXPECT_NEAR(b.yMin, -c.grown, tolerance) << c.distance;
    // One flat chain: the deepest rung only.
    for (CCurveGroup* n = group; n; n = n->next) {
      EXPECT_EQ(n->firstChild, nullptr);
      EXPECT_NEAR(std::fabs(n->curve->depth), std::fabs(c.grown), 1e-4f);
    }
    // The input is left to its owner, unchanged.
    FPRect s = shape->GetBounds();
    EXPECT_FLOAT_EQ(s.xMin, 0.0f);
    EXPECT_FLOAT_EQ(s.xMax, 20.0f);
    delete group;
    delete shape;
  }
}

TEST(Offset, InwardsBeyondHalfTheWidthKeepsTheDeepestRungReached) {
  CCurveGroup* shape = RectShape(0, 0, 10, 10);
  CCurveGroup* group = shape;
  ApplyOffset(&group, -20);  // rungs of side 6 and 2; the third vanishes
  ASSERT_NE(group, shape);
  FPRect b = group->GetBounds();
  EXPECT_NEAR(b.xMin, 4.0f, 0.05f);
  EXPECT_NEAR(b.xMax, 6.0f, 0.05f);
  delete group;
  delete shape;
}

TEST(Offset, AllocationFailuresLeaveTheGroupAndNoLeak) {
  CCurveGroup* shape = RectShape(0, 0, 20, 20);
  WalkAllocationFailures([&] {
    CCurveGroup* group = shape;
    ApplyOffset(&group, 5);
    if (group == shape) return false;
    delete group;
    return true;
  });
  delete shape;
}

TEST(Offset, SettingsRenderTruncatesTheDistanceAndMakesNoImage) {
  COffsetSettings settings;
  settings.distance = 2.9f;  // offsets by 2: one rung
  EXPECT_EQ(settings.CanRender(), 1);
  CCurveGroup* group = RectShape(0, 0, 20, 20);
  BITMAPINFOHEADER header{};
  header.biWidth = 7;
  std::uint8_t* pixels = nullptr;
  settings.Render(&group, &header, &pixels);
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(header.biWidth, 7);  // untouched
  FPRect b = group->GetBounds();
  EXPECT_NEAR(b.xMin, -2.0f, 0.05f);
  delete group;
}

}  // namespace
