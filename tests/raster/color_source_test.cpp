// Colour sources: a source that varies per pixel is filled pixel by pixel,
// never taken for a uniform one.
#include <gtest/gtest.h>

#include <type_traits>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "raster/rasterize.h"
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

}  // namespace
