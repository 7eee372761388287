#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/bevel.h"
#include "effects/bevel_settings.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

using Px = std::array<int, 4>;

struct Image {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  Image() = default;
  Image(int w, int h, Px fill) {
    MakeBitmapHeader(w, h, &header);
    pixels = AllocateBitmap(header);
    for (int i = 0; pixels && i < w * h; ++i)
      for (int b = 0; b < 4; ++b) pixels[4 * i + b] = std::uint8_t(fill[b]);
  }
  ~Image() { BlockFree(pixels); }
  Px At(int x, int y) const { return PixelAt(header, pixels, x, y); }
  std::vector<std::uint8_t> Bytes() const {
    return {pixels, pixels + 4 * header.biWidth * header.biHeight};
  }
};

// The bevel image of a square of the given side at the origin.
void BevelOfSquare(float side, const CBevelSettings& s, Image* out) {
  CCurveGroup* g = RectShape(0, 0, side, side);
  RenderBevel(&g, s, &out->header, &out->pixels, 0);
  delete g;
}

TEST(Bevel, WindowFromSize) {
  struct Case {
    float size;
    int window;
  };
  const Case cases[] = {{3, 5},   {5, 5},   {6.4f, 7}, {8, 9},       {9, 9},   {50, 51},
                        {51, 51}, {60, 51}, {-4, 5},   {NAN, 5},     {1e30f, 51}};
  for (const Case& c : cases) EXPECT_EQ(BevelWindow(c.size), c.window) << c.size;
}

TEST(Bevel, FlatMiddleOfASquareIsTheColourRaisedBy147) {
  struct Case {
    float shininess;
    int lift;  // 255 x (1/sqrt 3) raised to the shininess
  };
  const Case cases[] = {{1.0f, 147}, {3.0f, 49}};  // 255 x 0.57735^s = 147.2, 49.07
  for (const Case& c : cases) {
    CBevelSettings s;  // red, size 8 (window 9), light (-1, 1, 1) normalised
    s.shininess = c.shininess;
    Image img;
    BevelOfSquare(20, s, &img);
    ASSERT_NE(img.pixels, nullptr);
    EXPECT_EQ(img.header.biWidth, 20);
    EXPECT_EQ(img.header.biHeight, 20);
    // Pixels whose 8 x 8 window and neighbours lie inside the square.
    for (int y = 6; y <= 13; ++y)
      for (int x = 6; x <= 13; ++x)
        EXPECT_EQ(img.At(x, y), (Px{c.lift, c.lift, 255, 255})) << x << "," << y;
  }
}

TEST(Bevel, SlopesFacingTheLightAreBrighter) {
  CBevelSettings s;
  s.color = 0xFF000000u;  // black shows the light alone
  Image img;
  BevelOfSquare(40, s, &img);
  ASSERT_NE(img.pixels, nullptr);
  const int flat = img.At(20, 20)[1];
  EXPECT_EQ(flat, 147);
  // Light from the upper left: the left and top slopes brighten, the right
  // and bottom ones fall to the base colour.
  EXPECT_GT(img.At(2, 20)[1], flat);
  EXPECT_GT(img.At(20, 2)[1], flat);
  EXPECT_LT(img.At(37, 20)[1], flat);
  EXPECT_LT(img.At(20, 37)[1], flat);
  // Colour never exceeds alpha: the image is premultiplied.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_LE(img.At(x, y)[1], img.At(x, y)[3]) << x << "," << y;
}

TEST(Bevel, HolesStayTransparent) {
  // A 40 x 40 square with a 20 x 20 hole.
  CCurveGroup* g = RectShape(0, 0, 40, 40);
  CCurveGroup* hole = RectShape(10, 10, 30, 30);
  g->AddChildren(hole);
  Image img;
  CBevelSettings s;
  RenderBevel(&g, s, &img.header, &img.pixels, 0);
  delete g;
  ASSERT_NE(img.pixels, nullptr);
  EXPECT_EQ(img.At(20, 20), (Px{0, 0, 0, 0}));
  EXPECT_EQ(img.At(5, 20)[3], 255);
}

TEST(Bevel, LightingAnImageKeepsItsSizeAndTheRestOfIt) {
  // A 30 x 30 image at (-5, -5) .. (25, 25) lit by the bevel of the square
  // (0, 0) .. (20, 20), which lies at column 5, row 5 of it.
  CBevelSettings s;
  s.applyType = ApplyToPrevious;
  const FPRect imageRect(-5, -5, 25, 25);
  Image img(30, 30, {40, 30, 20, 255});
  CCurveGroup* g = RectShape(0, 0, 20, 20);
  ASSERT_TRUE(RenderBevel(&g, s, &img.header, &img.pixels, 0, &imageRect));
  EXPECT_EQ(img.header.biWidth, 30);
  EXPECT_EQ(img.header.biHeight, 30);
  // The flat middle: the image's own colour raised by 147.
  EXPECT_EQ(img.At(15, 15), (Px{187, 177, 167, 255}));
  // Outside the shape the image is as it was.
  for (Px p : {img.At(2, 2), img.At(27, 15), img.At(15, 28), img.At(4, 4)})
    EXPECT_EQ(p, (Px{40, 30, 20, 255}));
  // Without the image's rectangle the shape's corner is the image's.
  Image corner(30, 30, {40, 30, 20, 255});
  ASSERT_TRUE(RenderBevel(&g, s, &corner.header, &corner.pixels, 0));
  EXPECT_EQ(corner.At(10, 10), (Px{187, 177, 167, 255}));
  EXPECT_EQ(corner.At(25, 25), (Px{40, 30, 20, 255}));
  delete g;
}

TEST(Bevel, LightingAnImageSmallerThanTheShapeStaysInside) {
  CBevelSettings s;
  s.applyType = ApplyToComposite;
  Image img(8, 6, {0, 0, 0, 255});
  CCurveGroup* g = RectShape(0, 0, 40, 40);
  const FPRect imageRect(16, 16, 24, 22);
  ASSERT_TRUE(RenderBevel(&g, s, &img.header, &img.pixels, 0, &imageRect));
  delete g;
  EXPECT_EQ(img.header.biWidth, 8);
  EXPECT_EQ(img.At(3, 3), (Px{147, 147, 147, 255}));
}

TEST(Bevel, SettingsRenderMakesItsOwnImageWhateverTheApplyType) {
  CBevelSettings s;
  s.applyType = ApplyToPrevious;
  CCurveGroup* g = RectShape(0, 0, 20, 20);
  Image img;
  s.Render(&g, &img.header, &img.pixels);
  delete g;
  ASSERT_NE(img.pixels, nullptr);
  EXPECT_EQ(img.At(10, 10), (Px{147, 147, 255, 255}));
}

TEST(Bevel, AllocationFailureGivesNoImage) {
  CBevelSettings s;
  WalkAllocationFailures([&] {
    Image img;
    BevelOfSquare(20, s, &img);
    return img.pixels != nullptr;
  });
}

TEST(Bevel, AllocationFailureLeavesALitImageUntouched) {
  CBevelSettings s;
  s.applyType = ApplyToPrevious;
  Image img(24, 24, {9, 8, 7, 255});
  const std::vector<std::uint8_t> before = img.Bytes();
  CCurveGroup* g = RectShape(0, 0, 20, 20);
  WalkAllocationFailures([&] {
    bool ok = RenderBevel(&g, s, &img.header, &img.pixels, 0);
    if (!ok) {
      EXPECT_EQ(img.Bytes(), before);
    }
    return ok;
  });
  delete g;
}

}  // namespace
