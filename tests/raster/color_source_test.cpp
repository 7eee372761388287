// Colour sources: a source that varies per pixel is filled pixel by pixel,
// never taken for a uniform one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "raster/rasterize.h"
#include "raster/scan_converter.h"
#include "raster/scan_state.h"
#include "test_bitmap.h"

namespace {

// The flat fill answers "uniform" with its colour: a source that varied the
// colour after deriving from it would come out flat.
static_assert(std::is_final_v<FillColorSource>);

// Red equal to the column / 4, green to the scanline / 4 (4 x 4 supersampled).
class GradientSource : public ColorSource {
 public:
  void BeginRow(int scanline) override { row_ = scanline; }
  std::uint32_t ColorAt(int column) override {
    return 0xFF000000u | std::uint32_t(column / 4 & 0xff) | std::uint32_t(row_ / 4 & 0xff) << 8;
  }

 private:
  int row_ = 0;
};

TEST(ColorSource, AVaryingSourceColoursEveryPixelOnItsOwn) {
  CCurveGroup* group = CCurveGroup::FromRect(FPRect(0, 0, 40, 30));
  group->SetSegmentFlags(kSegBoundary);
  GradientSource source;
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  RasterizeGroup(&group, 40, 30, 4, &header, &pixels, &source, 0);
  ASSERT_NE(pixels, nullptr);
  // The 4 x 4 average of the source over pixel (x, row): red x (the average
  // of the four columns of that pixel divided by 4), green 29 - row.
  for (int row = 1; row < 29; ++row) {
    for (int x = 1; x < 39; ++x) {
      const std::uint8_t* p = pixels + 4 * (row * 40 + x);
      EXPECT_EQ(p[2], x) << x << ", " << row;
      EXPECT_EQ(p[1], 29 - row) << x << ", " << row;
      EXPECT_EQ(p[3], 255);
    }
  }
  BlockFree(pixels);
  delete group;
}

// Colours coded by column (red and green its low and high byte, alpha its
// low bits), recording the runs of columns it is asked for at once.
class ColumnSource : public ColorSource {
 public:
  void BeginRow(int) override {}
  std::uint32_t ColorAt(int column) override {
    return std::uint32_t(column & 0xff) | std::uint32_t(column >> 8 & 0xff) << 8 |
           std::uint32_t(0x40 + (column & 0x3f)) << 24;
  }
  void ColorsAt(int first, int count, std::uint32_t* colours) override {
    longestRun = std::max(longestRun, count);
    ColorSource::ColorsAt(first, count, colours);
  }
  int longestRun = 0;
};

TEST(ColorSource, EachPixelOfASpanTakesTheColourOfTheColumnUnderIt) {
  // One span per case from a left edge at x to x + 599, unsupersampled, so
  // pixel i of the span shows the colour of column trunc(x + i). A whole or
  // ordinary x asks for the columns a run at a time; x just below 1 makes
  // the float sums round up across whole numbers, and a negative x truncates
  // two pixels to column 0: each pixel still gets its own column's colour.
  const float xs[] = {0, 3, 10.25f, std::nextafter(1.0f, 0.0f), -0.5f, 300.5f};
  for (int alphaMode : {0, 1}) {
    for (float x : xs) {
      SCOPED_TRACE(testing::Message() << "x " << x << ", alpha mode " << alphaMode);
      TestBitmap b(1000, 1);
      ScanEdge* left = new (std::nothrow) ScanEdge;
      ScanEdge* right = new (std::nothrow) ScanEdge;
      left->count = right->count = 1;
      left->boundary = right->boundary = 1;
      const float rightX = x + 599.0f;
      left->x = x;
      right->x = rightX;
      left->next = right;
      ColumnSource source;
      ScanConverter converter(b.header, b.pixels);
      converter.SetColorSource(&source);
      converter.SetAlphaMode(alphaMode);
      converter.AddEdges(left);
      ASSERT_TRUE(converter.Render());
      long start = long(x);
      int n = int(rightX - x + 1.0f);  // the converter has freed the edges
      for (int i = int(std::max(0L, -start)); i < n; ++i) {
        std::uint32_t colour = source.ColorAt(int(x + float(i)));
        Bgra want = {0, std::uint8_t(colour >> 8), std::uint8_t(colour),
                     std::uint8_t(alphaMode ? colour >> 24 : 255)};
        ASSERT_EQ(b.Get(int(start + i), 0), want) << i;
      }
      EXPECT_GT(source.longestRun, 100);
    }
  }
}

}  // namespace
