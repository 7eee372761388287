#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/background.h"
#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

using Px = std::array<int, 4>;  // blue, green, red, alpha

// A composite of width x height at (0, 0) .. (width, height): transparent,
// with a half-covered red pixel at column 1, row 2 and an opaque green one
// at column 3, row 1.
struct Composite {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  Composite(int width, int height) : rect(0, 0, float(width), float(height)) {
    MakeBitmapHeader(width, height, &header);
    pixels = AllocateBitmap(header);
    if (!pixels) return;
    Set(1, 2, {0, 0, 128, 128});
    Set(3, 1, {0, 255, 0, 255});
  }
  ~Composite() { BlockFree(pixels); }
  void Set(int x, int y, Px v) {
    for (int b = 0; b < 4; ++b) pixels[(y * header.biWidth + x) * 4 + b] = std::uint8_t(v[b]);
  }
  Px At(int x, int y) const { return PixelAt(header, pixels, x, y); }
  void Apply(const CBackgroundSettings& s) { ApplyBackground(&header, &pixels, &rect, s); }
};

CBackgroundSettings Flat(int kind, std::uint32_t colour, int bw = 0, int bh = 0) {
  CBackgroundSettings s;
  s.kind = kind;
  s.color = colour;
  s.boundaryWidth = bw;
  s.boundaryHeight = bh;
  return s;
}

constexpr std::uint32_t kOpaqueBlue = 0xFFFF0000u;

TEST(Background, WithoutBoundaryFlattensOntoTheColour) {
  struct Case {
    int kind;
    std::uint32_t colour;
    Px edge, empty;  // the half-covered red pixel and a transparent one afterwards
  };
  const Case cases[] = {
      // blue 0 + (1 - 128/255) x 255 = 127; alpha is kept.
      {0, kOpaqueBlue, {127, 0, 128, 128}, {255, 0, 0, 0}},
      // transparent flattens onto white whatever the colour says
      {1, kOpaqueBlue, {127, 127, 255, 128}, {255, 255, 255, 0}},
  };
  for (const Case& c : cases) {
    Composite img(100, 50);
    img.Apply(Flat(c.kind, c.colour));
    EXPECT_EQ(img.header.biWidth, 100);
    EXPECT_EQ(img.header.biHeight, 50);
    EXPECT_EQ(img.At(1, 2), c.edge) << c.kind;
    EXPECT_EQ(img.At(50, 40), c.empty) << c.kind;
    EXPECT_EQ(img.At(3, 1), (Px{0, 255, 0, 255})) << c.kind;
  }
}

TEST(Background, BoundaryPlacesTheCompositeInAMarginOfColour) {
  struct Case {
    int kind;
    Px margin, edge;
  };
  const Case cases[] = {{0, {255, 0, 0, 0}, {127, 0, 128, 128}},
                        {1, {255, 255, 255, 0}, {127, 127, 255, 128}}};
  for (const Case& c : cases) {
    Composite img(100, 50);
    img.Apply(Flat(c.kind, kOpaqueBlue, 10, 5));
    ASSERT_NE(img.pixels, nullptr);
    EXPECT_EQ(img.header.biWidth, 120);
    EXPECT_EQ(img.header.biHeight, 60);
    EXPECT_FLOAT_EQ(img.rect.xMin, -10.0f);
    EXPECT_FLOAT_EQ(img.rect.xMax, 110.0f);
    EXPECT_FLOAT_EQ(img.rect.yMin, -5.0f);
    EXPECT_FLOAT_EQ(img.rect.yMax, 55.0f);
    // The composite starts at column 10, row 5.
    EXPECT_EQ(img.At(13, 6), (Px{0, 255, 0, 255})) << c.kind;
    EXPECT_EQ(img.At(11, 7), c.edge) << c.kind;
    for (Px margin : {img.At(0, 0), img.At(9, 30), img.At(119, 59), img.At(60, 4), img.At(110, 20)})
      EXPECT_EQ(margin, c.margin) << c.kind;
  }
}

TEST(Background, NegativeBoundaryCountsAsNone) {
  Composite img(20, 10);
  img.Apply(Flat(0, kOpaqueBlue, -4, -4));
  EXPECT_EQ(img.header.biWidth, 20);
  EXPECT_EQ(img.At(1, 2), (Px{127, 0, 128, 128}));
}

TEST(Background, UnknownKindChangesNothing) {
  Composite img(20, 10);
  img.Apply(Flat(7, kOpaqueBlue, 3, 3));
  EXPECT_EQ(img.header.biWidth, 20);
  EXPECT_EQ(img.At(1, 2), (Px{0, 0, 128, 128}));
  EXPECT_EQ(img.At(5, 5), (Px{0, 0, 0, 0}));
}

// A rendered background: the grown rectangle in opaque blue, blurred by 4
// beyond its edges.
CBackgroundSettings Rendered(int bw, int bh) {
  CBackgroundSettings s;
  s.kind = 2;
  s.boundaryWidth = bw;
  s.boundaryHeight = bh;
  auto* blur = new (std::nothrow) CBlurSettings;
  blur->objectColor = kOpaqueBlue;
  blur->width = 4;
  s.effects = blur;
  return s;
}

TEST(Background, RenderedRunsItsOwnEffectsOverTheGrownRectangle) {
  Composite img(40, 20);
  CBackgroundSettings s = Rendered(10, 5);
  img.Apply(s);
  // The area is the one the background's composite reports: the grown
  // rectangle and the blur's reach of 4 beyond it.
  ASSERT_NE(img.pixels, nullptr);
  EXPECT_EQ(img.header.biWidth, 40 + 2 * 10 + 2 * 4);
  EXPECT_EQ(img.header.biHeight, 20 + 2 * 5 + 2 * 4);
  EXPECT_FLOAT_EQ(img.rect.xMin, -14.0f);
  EXPECT_FLOAT_EQ(img.rect.yMax, 29.0f);
  // Opaque blue inside; the composite's opaque pixel lies over it at column
  // 14 + 3, row 9 + 1, its half-covered red one blended in.
  EXPECT_EQ(img.At(34, 19), (Px{255, 0, 0, 255}));
  EXPECT_EQ(img.At(17, 10), (Px{0, 255, 0, 255}));
  EXPECT_EQ(img.At(15, 11), (Px{127, 0, 128, 255}));
  EXPECT_EQ(img.At(0, 0)[3], 0);  // the blur fades out at the corners
  // The settings keep their own list: the render used a copy.
  ASSERT_NE(s.effects, nullptr);
  EXPECT_EQ(s.effects->GetTypeID(), kBlurEffect);
}

TEST(Background, EmptyRenderedBackgroundLeavesNoImage) {
  const long before = LiveBlockCount();
  {
    Composite img(40, 20);
    CBackgroundSettings s;
    s.kind = 2;
    img.Apply(s);
    EXPECT_EQ(img.pixels, nullptr);
  }
  EXPECT_EQ(LiveBlockCount(), before);
}

// The composite's bytes, to check that a failed background leaves it alone.
std::vector<std::uint8_t> Bytes(const Composite& img) {
  return std::vector<std::uint8_t>(img.pixels, img.pixels + 4 * img.header.biWidth * img.header.biHeight);
}

TEST(Background, AllocationFailureLeavesTheCompositeAlone) {
  std::vector<std::uint8_t> original;
  {
    Composite img(30, 20);
    original = Bytes(img);
  }
  for (int kind : {0, 1}) {
    WalkAllocationFailures([&] {
      Composite img(30, 20);
      if (!img.pixels) return false;
      img.Apply(Flat(kind, kOpaqueBlue, 2, 3));
      if (img.header.biWidth == 34 && img.header.biHeight == 26) return true;
      EXPECT_EQ(img.header.biWidth, 30);
      EXPECT_EQ(Bytes(img), original);
      return false;
    });
  }
}

TEST(Background, AllocationFailureInARenderedBackgroundLeaksNothing) {
  std::vector<std::uint8_t> original;
  {
    Composite img(30, 20);
    original = Bytes(img);
  }
  CBackgroundSettings s = Rendered(2, 3);
  int points = WalkAllocationFailuresForLeaks([&] {
    Composite img(30, 20);
    if (!img.pixels) return;
    img.Apply(s);
    // Either the background, or the composite untouched, or no image at
    // all. A blur that fails leaves an empty layer over the grown area (34
    // wide) instead of its reach of 4 beyond it (42 wide).
    if (img.pixels && img.header.biWidth == 30) {
      EXPECT_EQ(Bytes(img), original);
    } else if (img.pixels) {
      EXPECT_TRUE(img.header.biWidth == 42 || img.header.biWidth == 34) << img.header.biWidth;
    }
  });
  EXPECT_GT(points, 3);
}

}  // namespace
