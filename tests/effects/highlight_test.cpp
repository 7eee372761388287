#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/block_alloc.h"
#include "blur_fixture.h"
#include "effects/highlight.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {

using Px = std::array<int, 4>;

struct Image {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  Image(int w, int h, Px fill = {0, 0, 0, 0}) {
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

// A 100 x 50 image covering (0, 0) .. (100, 50): column j lies at document x
// j x 100/99 and row i at y i x 50/49, so column 60 has x 60.6 and row 25
// has y 25.5.
constexpr float kW = 100, kH = 50;

TEST(Highlight, RadiusIsSizeTimesTheSmallerSide) {
  Image img(100, 50);
  ASSERT_TRUE(ApplyHighlight(FPRect(0, 0, kW, kH), RPoint2(0.5f, 0.5f), 0.5f, 0xFFFFFFFFu, 1.0f,
                             img.header, img.pixels));
  // Centre (50, 25), radius 25: lit strictly inside, untouched from 25 on.
  int lit = 0;
  for (int i = 0; i < 50; ++i) {
    for (int j = 0; j < 100; ++j) {
      int x = int(j * kW / 99.0f), y = int(i * kH / 49.0f);
      float d = std::hypot(float(x - 50), float(y - 25));
      Px p = img.At(j, i);
      if (d >= 25.0f) {
        EXPECT_EQ(p, (Px{0, 0, 0, 0})) << j << "," << i;
      } else if (d < 24.0f) {
        EXPECT_GT(p[3], 0) << j << "," << i;
        ++lit;
      }
    }
  }
  EXPECT_GT(lit, 1500);
  EXPECT_EQ(img.At(50, 25), (Px{255, 255, 255, 255}));  // full strength at the centre
}

TEST(Highlight, FallOffFollowsTheShininess) {
  struct Case {
    float shininess;
    int alpha;  // at distance 10 of radius 25: h = 0.6 raised to the shininess
  };
  const Case cases[] = {{1.0f, 153}, {2.0f, 91}, {0.5f, 197}};
  for (const Case& c : cases) {
    Image img(100, 50);
    ApplyHighlight(FPRect(0, 0, kW, kH), RPoint2(0.5f, 0.5f), 0.5f, 0xFFFFFFFFu, c.shininess,
                   img.header, img.pixels);
    EXPECT_EQ(img.At(60, 25), (Px{c.alpha, c.alpha, c.alpha, c.alpha})) << c.shininess;
    // Strength falls with the distance along the row through the centre.
    for (int j = 51; j < 74; ++j) EXPECT_LE(img.At(j + 1, 25)[3], img.At(j, 25)[3]) << j;
  }
}

TEST(Highlight, OnTransparencyTheSpotIsThePremultipliedColour) {
  Image img(100, 50);
  const std::uint32_t colour = 0xFF3264C8u;  // red 200, green 100, blue 50
  ApplyHighlight(FPRect(0, 0, kW, kH), RPoint2(0.5f, 0.5f), 0.5f, colour, 1.0f, img.header,
                 img.pixels);
  for (int j = 30; j < 70; ++j) {
    Px p = img.At(j, 25);
    // (h x colour, h x 255) up to truncation.
    EXPECT_NEAR(p[2], p[3] * 200 / 255, 1) << j;
    EXPECT_NEAR(p[1], p[3] * 100 / 255, 1) << j;
    EXPECT_NEAR(p[0], p[3] * 50 / 255, 1) << j;
  }
}

TEST(Highlight, MovesOpaquePixelsTowardsTheColour) {
  Image img(100, 50, {0, 0, 200, 255});  // opaque red
  ApplyHighlight(FPRect(0, 0, kW, kH), RPoint2(0.5f, 0.5f), 0.5f, 0xFFFFFFFFu, 1.0f, img.header,
                 img.pixels);
  // h = 0.6 at (60, 25): 0 + 0.6 x 255 = 153 for blue and green, red
  // 200 + 0.6 x 55 = 233; alpha capped at 255.
  EXPECT_EQ(img.At(60, 25), (Px{153, 153, 233, 255}));
  EXPECT_EQ(img.At(0, 0), (Px{0, 0, 200, 255}));
}

TEST(Highlight, PositionIsAnchoredToTheRectangle) {
  // 101 x 51 pixels over 100 x 50 units: steps of exactly 1. Position
  // fractions are measured from xMin and yMin, and rows run from yMin.
  Image near(101, 51), far(101, 51);
  ApplyHighlight(FPRect(0, 0, kW, kH), RPoint2(0.2f, 0.8f), 0.2f, 0xFFFFFFFFu, 1.0f, near.header,
                 near.pixels);
  ApplyHighlight(FPRect(1000, 2000, 1000 + kW, 2000 + kH), RPoint2(0.2f, 0.8f), 0.2f,
                 0xFFFFFFFFu, 1.0f, far.header, far.pixels);
  EXPECT_EQ(near.Bytes(), far.Bytes());
  // The centre (20, 40) is column 20, row 40.
  EXPECT_EQ(near.At(20, 40)[3], 255);
  EXPECT_LT(near.At(20, 39)[3], 255);
  EXPECT_EQ(near.At(80, 10)[3], 0);
}

TEST(Highlight, NothingToLightLeavesTheImage) {
  struct Case {
    FPRect rect;
    float size;
  };
  const Case cases[] = {
      {FPRect(0, 0, kW, kH), 0.0f},
      {FPRect(0, 0, kW, kH), -1.0f},
      {FPRect(0, 0, kW, kH), NAN},
      {FPRect(0, 0, 0, 0), 0.5f},
      {FPRect(0, 0, 1e30f, kH), 0.5f},
  };
  for (const Case& c : cases) {
    Image img(100, 50, {1, 2, 3, 4});
    std::vector<std::uint8_t> before = img.Bytes();
    EXPECT_TRUE(ApplyHighlight(c.rect, RPoint2(0.5f, 0.5f), c.size, 0xFFFFFFFFu, 1.0f, img.header,
                               img.pixels));
    if (c.rect.xMax < 1e20f) {
      EXPECT_EQ(img.Bytes(), before) << c.size;
    }
  }
  // A one-pixel image and no image at all.
  Image one(1, 1);
  EXPECT_TRUE(ApplyHighlight(FPRect(0, 0, 1, 1), RPoint2(0.5f, 0.5f), 2.0f, 0xFFFFFFFFu, 1.0f,
                             one.header, one.pixels));
  EXPECT_GT(one.At(0, 0)[3], 0);
  BITMAPINFOHEADER none{};
  EXPECT_TRUE(ApplyHighlight(FPRect(0, 0, 1, 1), RPoint2(0.5f, 0.5f), 2.0f, 0xFFFFFFFFu, 1.0f,
                             none, nullptr));
}

// The highlight written out pixel by pixel as the formula reads: positions
// accumulated by repeated addition, h = 1 - d / r, the power, the move
// towards the colour truncated and kept within 0..255.
void ReferenceHighlight(const FPRect& rect, RPoint2 position, float size, std::uint32_t colour,
                        float shininess, Image* img) {
  const int w = img->header.biWidth, h = img->header.biHeight;
  const float rw = rect.GetWidth(), rh = rect.GetHeight();
  const double cx = std::trunc(double(rect.xMin) + double(rw * position.x));
  const double cy = std::trunc(double(rect.yMin) + double(rh * position.y));
  const float radius = size * std::min(rw, rh);
  const float sx = rw / float(w - 1), sy = rh / float(h - 1);
  const float target[4] = {float(colour >> 16 & 0xFF), float(colour >> 8 & 0xFF),
                           float(colour & 0xFF), 255.0f};  // blue, green, red; alpha adds 255
  float y = rect.yMin;
  for (int i = 0; i < h; ++i, y += sy) {
    float x = rect.xMin;
    for (int j = 0; j < w; ++j, x += sx) {
      const float dx = float(std::trunc(double(x)) - cx), dy = float(std::trunc(double(y)) - cy);
      float s = 1.0f - std::sqrt(dx * dx + dy * dy) / radius;
      if (!(s > 0.0f)) continue;
      if (shininess != 1.0f) s = std::min(std::pow(s, shininess), 3.4e38f);
      std::uint8_t* p = img->pixels + 4 * (i * w + j);
      for (int b = 0; b < 4; ++b) {
        const float v = b < 3 ? s * (target[b] - p[b]) + p[b] : s * 255.0f + p[b];
        p[b] = std::uint8_t(std::clamp(v, 0.0f, 255.0f));
      }
    }
  }
}

// Widths that leave every remainder of eight columns, images of varied
// pixels, shininess on both sides of 1 and below 0 (strengths above 1, the
// move pushed past the colour and cut at 0 or 255). The rectangles step one
// unit per pixel exactly (offsets consecutive, with 0 twice where the start
// is not whole), more than one (offsets skipping) and less than one (offsets
// repeating); the spot is centred, off-centre, outside the image, or larger
// than it.
TEST(Highlight, EveryPixelFollowsTheFormula) {
  struct Case {
    int width, height;
    float x0, y0, spanX, spanY;  // the rectangle
    RPoint2 position;
    float size, shininess;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {37, 23, -13.5f, 7.25f, 2.1f * 37, 1.7f * 23, RPoint2(0.5f, 0.5f), 0.6f, 1.0f, 0xFFFFFFFFu},
      {40, 40, -13.5f, 7.25f, 2.1f * 40, 1.7f * 40, RPoint2(0.3f, 0.7f), 0.6f, 2.0f, 0xFF3264C8u},
      {41, 17, -13.5f, 7.25f, 2.1f * 41, 1.7f * 17, RPoint2(0.9f, 0.1f), 0.6f, 0.5f, 0xFF00FF00u},
      {42, 31, -13.5f, 7.25f, 2.1f * 42, 1.7f * 31, RPoint2(0.5f, 0.4f), 0.6f, -1.0f, 0xFF102030u},
      {3, 5, -13.5f, 7.25f, 2.1f * 3, 1.7f * 5, RPoint2(0.5f, 0.5f), 0.6f, 1.0f, 0xFF808080u},
      {33, 34, -13.5f, -9.5f, 32, 33, RPoint2(0.5f, 0.5f), 0.5f, 1.0f, 0xFFFFFFFFu},
      {34, 29, 0, 0, 33, 28, RPoint2(0.45f, 0.6f), 0.7f, 3.0f, 0xFF0A1B2Cu},
      {35, 61, 2.5f, 0, 0.37f * 35, 0.41f * 61, RPoint2(0.5f, 0.5f), 0.5f, 2.0f, 0xFFC0FFEEu},
      {36, 44, -300, 1000, 9.0f * 36, 7.5f * 44, RPoint2(0.6f, 0.3f), 0.4f, 0.5f, 0xFF000000u},
      {38, 27, -13.5f, 7.25f, 2.1f * 38, 1.7f * 27, RPoint2(1.3f, -0.2f), 0.9f, 1.0f, 0xFF7F7F7Fu},
      {39, 50, 0, 0, 39, 50, RPoint2(0.5f, 0.5f), 2.0f, 3.0f, 0xFFFF8000u},
      {203, 203, 0, 0, 203, 203, RPoint2(0.5f, 0.5f), 0.5f, 1.0f, 0xFFFFFFFFu},
      {203, 203, 0, 0, 203, 203, RPoint2(0.5f, 0.5f), 0.5f, 2.0f, 0xFFFFFFFFu},
      {130, 90, 4.75f, -2.0f, 131, 1.5f * 90, RPoint2(0.4f, 0.55f), 0.45f, 0.5f, 0xFF2040F0u},
      {130, 90, 4.75f, -2.0f, 131, 1.5f * 90, RPoint2(0.4f, 0.55f), 0.45f, 3.0f, 0xFF2040F0u},
  };
  std::uint32_t seed = 12345;
  for (const Case& c : cases) {
    Image fast(c.width, c.height), slow(c.width, c.height);
    for (int k = 0; k < 4 * c.width * c.height; ++k) {
      seed = seed * 1103515245u + 12345u;
      fast.pixels[k] = slow.pixels[k] = std::uint8_t(seed >> 16);
    }
    const std::vector<std::uint8_t> before = fast.Bytes();
    const FPRect rect(c.x0, c.y0, c.x0 + c.spanX, c.y0 + c.spanY);
    ASSERT_TRUE(ApplyHighlight(rect, c.position, c.size, c.colour, c.shininess, fast.header,
                               fast.pixels));
    ReferenceHighlight(rect, c.position, c.size, c.colour, c.shininess, &slow);
    EXPECT_EQ(fast.Bytes(), slow.Bytes()) << c.width << " x " << c.height << ", shininess "
                                          << c.shininess;
    EXPECT_NE(fast.Bytes(), before) << c.width << " x " << c.height << ": nothing lit";
  }
}

TEST(Highlight, AllocationFailureLeavesTheImageUntouched) {
  Image img(40, 30, {5, 6, 7, 8});
  const std::vector<std::uint8_t> before = img.Bytes();
  WalkAllocationFailures([&] {
    bool ok = ApplyHighlight(FPRect(0, 0, 40, 30), RPoint2(0.5f, 0.5f), 0.5f, 0xFFFFFFFFu, 1.0f,
                             img.header, img.pixels);
    if (!ok) {
      EXPECT_EQ(img.Bytes(), before);
    }
    return ok;
  });
}

}  // namespace
