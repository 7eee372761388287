#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/outline.h"
#include "effects/outline_settings.h"
#include "raster/bitmap.h"

namespace {

constexpr std::uint32_t kGreen = 0xFF00FF00;

struct OutlineResult {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  CCurveGroup* group = nullptr;
  int status = -1;
  ~OutlineResult() {
    BlockFree(pixels);
    delete group;
  }
};

// The outline of a 10 x 10 square at the origin.
void OutlineSquare(int placement, int width, OutlineResult* r) {
  r->group = RectShape(0, 0, 10, 10);
  r->status = RenderOutline(kGreen, width, &r->group, &r->header, &r->pixels, placement, 0);
}

struct BandCase {
  const char* name;
  int placement, width;
  float from, to;  // the band's extent across the left edge, in document x
};

// The band crosses the square's left edge (x = 0); the middle row shows it.
TEST(Outline, BandReachesAcrossTheOutline) {
  const BandCase cases[] = {
      {"outside", kOutlineOutside, 3, -3.0f, 1.0f},
      {"inside", kOutlineInside, 3, -1.0f, 3.0f},
      {"centred", kOutlineCentred, 4, -2.0f, 2.0f},
      {"inside wider than half", kOutlineInside, 8, -1.0f, 0.0f},
  };
  for (const BandCase& c : cases) {
    OutlineResult r;
    OutlineSquare(c.placement, c.width, &r);
    ASSERT_EQ(r.status, 0) << c.name;
    ASSERT_NE(r.pixels, nullptr) << c.name;
    // The group is now the band's edges; the bitmap covers the outer one.
    FPRect b = r.group->GetBounds();
    EXPECT_NEAR(b.xMin, c.from, 0.05f) << c.name;
    EXPECT_NEAR(b.xMax, 10.0f - c.from, 0.05f) << c.name;
    EXPECT_EQ(r.header.biWidth, static_cast<int>(b.GetWidth() + 0.5f)) << c.name;
    // Pixel centres inside the band are opaque green, those beyond it clear.
    for (float x = c.from + 0.5f; x < c.to; x += 1.0f) {
      EXPECT_EQ((PixelOver(r.header, r.pixels, b, x, 5.0f)), (std::array<int, 4>{0, 255, 0, 255}))
          << c.name << " x " << x;
    }
    EXPECT_EQ(PixelOver(r.header, r.pixels, b, c.to + 1.5f, 5.0f)[3], 0) << c.name;
    EXPECT_EQ(PixelOver(r.header, r.pixels, b, 5.0f, 5.0f)[3], 0) << c.name;
  }
}

// An edge offset that fails for want of memory cannot be told from one that
// vanished, and the band then falls back to a copy of the shape; so a failed
// allocation need not mean no image, but never the complete one (a failure is
// not passed off as success), and it must never leak.
TEST(Outline, AllocationFailuresLeakNothing) {
  for (int placement : {kOutlineInside, kOutlineOutside, kOutlineCentred}) {
    OutlineResult complete;
    OutlineSquare(placement, 3, &complete);
    ASSERT_NE(complete.pixels, nullptr) << placement;
    const std::size_t size = BitmapByteSize(complete.header);
    int points = WalkAllocationFailuresForLeaks([&] {
      OutlineResult r;
      OutlineSquare(placement, 3, &r);
      if (AllocationFaultFired() && r.pixels) {
        EXPECT_FALSE(BitmapByteSize(r.header) == size && std::memcmp(r.pixels, complete.pixels, size) == 0)
            << placement;
      }
    });
    EXPECT_GT(points, 10) << placement;
  }
}

TEST(Outline, SettingsRenderUsesTheSettings) {
  COutlineSettings settings;
  settings.color = kGreen;
  settings.width = 2;
  settings.placement = kOutlineCentred;
  EXPECT_EQ(settings.CanRender(), 1);
  CCurveGroup* group = RectShape(0, 0, 10, 10);
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  settings.Render(&group, &header, &pixels);
  ASSERT_NE(pixels, nullptr);
  FPRect b = group->GetBounds();
  EXPECT_NEAR(b.xMin, -1.0f, 0.05f);
  EXPECT_EQ((PixelOver(header, pixels, b, -0.5f, 5.0f)), (std::array<int, 4>{0, 255, 0, 255}));
  BlockFree(pixels);
  delete group;
}

}  // namespace
