// The stock ring picture: its radial profile and how it loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/block_alloc.h"
#include "effects/flare_ring_picture.h"
#include "support/alloc_fault.h"

namespace {

constexpr int kSide = kFlareRingPictureSide;

// Mean, lowest and highest level over the pixels whose distance from the
// centre (63.5, 63.5) lies in [from, to).
struct Band {
  double mean = 0;
  int low = 255, high = 0, pixels = 0;
};
Band LevelsBetween(double from, double to) {
  Band b;
  double sum = 0;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double r = std::hypot(x - 63.5, y - 63.5);
      if (r < from || r >= to) continue;
      const int v = kFlareRingPicture[y * kSide + x];
      sum += v;
      b.low = std::min(b.low, v);
      b.high = std::max(b.high, v);
      ++b.pixels;
    }
  }
  b.mean = b.pixels ? sum / b.pixels : 0;
  return b;
}

TEST(FlareRingPicture, HasTheRingProfile) {
  const Band middle = LevelsBetween(0, 19);
  EXPECT_NEAR(middle.mean, 27, 1);
  EXPECT_GE(middle.low, 25);
  EXPECT_LE(middle.high, 29);

  const Band ring = LevelsBetween(30, 37);
  EXPECT_GE(ring.mean, 60);
  EXPECT_LE(ring.mean, 67);
  // Uneven: single pixels depart by about 20 either way, not much more.
  EXPECT_LE(ring.low, ring.mean - 12);
  EXPECT_GE(ring.high, ring.mean + 12);
  EXPECT_GE(ring.low, ring.mean - 25);
  EXPECT_LE(ring.high, ring.mean + 25);

  // Brighter than the middle on the way out, darker again beyond the ring.
  EXPECT_GT(LevelsBetween(25, 30).mean, middle.mean);
  EXPECT_LT(LevelsBetween(40, 45).mean, ring.mean);
  const Band edge = LevelsBetween(47, 50);
  EXPECT_LT(edge.mean, 10);
  const Band beyond = LevelsBetween(50, 200);
  EXPECT_EQ(beyond.high, 0);
  EXPECT_GT(beyond.pixels, 0);
}

TEST(FlareRingPicture, LoadsAsAGreyBitmapForKind4Only) {
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  for (int kind : {0, 1, 3, 5, -1}) {
    EXPECT_FALSE(HasFlarePicture(kind));
    EXPECT_FALSE(LoadFlarePicture(kind, &header, &bits));
    EXPECT_EQ(bits, nullptr);
  }
  ASSERT_TRUE(LoadFlarePicture(4, &header, &bits));
  EXPECT_EQ(header.biWidth, kSide);
  EXPECT_EQ(header.biHeight, kSide);
  for (int i = 0; i < kSide * kSide; ++i) {
    const std::uint8_t level = kFlareRingPicture[i];
    ASSERT_EQ(bits[4 * i], level);
    ASSERT_EQ(bits[4 * i + 1], level);
    ASSERT_EQ(bits[4 * i + 2], level);
    ASSERT_EQ(bits[4 * i + 3], 0);
  }
  BlockFree(bits);
  WalkAllocationFailures([&] {
    bool ok = LoadFlarePicture(4, &header, &bits);
    BlockFree(bits);
    return ok;
  });
}

}  // namespace
