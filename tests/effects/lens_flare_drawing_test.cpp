// Lens flare drawing: the elements' own bitmaps, their placement along the
// flare line, clipping, compositing, skipped kinds, the abort flag and
// allocation failure.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "base/block_alloc.h"
#include "base/render_abort.h"
#include "effects/lens_flare.h"
#include "effects/lens_flare_settings.h"
#include "raster/bitmap.h"
#include "raster/bitmap_scale.h"
#include "support/alloc_fault.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// A target image owned by a test.
struct Image {
  BITMAPINFOHEADER header{};
  std::vector<std::uint8_t> pixels;
  Image(int w, int h, std::uint8_t level = 0) {
    MakeBitmapHeader(w, h, &header);
    pixels.assign(BitmapByteSize(header), level);
  }
  const std::uint8_t* At(int x, int y) const {
    return pixels.data() + 4 * (std::size_t(y) * header.biWidth + x);
  }
  int Alpha(int x, int y) const { return At(x, y)[3]; }
  bool Draw(CLensFlareSettings* s) { return DrawLensFlare(s, &header, pixels.data(), false, true); }
};

// An element's cached bitmap, pixel (x, y), channel c (blue, green, red, alpha).
int Channel(const CFlareElement& e, int x, int y, int c) {
  return e.bits[std::size_t(y) * e.rowStride + 4 * x + c];
}

// A flare whose elements are replaced by the given halos (kind, position,
// scale), drawn against reference size 128.
struct Element {
  int kind;
  float position, scale;
};
void SetHalos(CLensFlareSettings* s, std::initializer_list<Element> elements) {
  for (int i = 0; i < s->count; ++i) delete s->elements[i];
  s->count = 0;
  for (const Element& e : elements) {
    const int i = s->count;
    s->elements[i] = NewFlareElement(e.kind);
    ASSERT_TRUE(s->elements[i]);
    s->kinds[i] = e.kind;
    s->positions[i] = e.position;
    s->scales[i] = e.scale;
    s->count = i + 1;
  }
}

// One ray along +x, full length, brightness 1, the given width.
void OneRay(CPrimaryFlare* p, float width) {
  p->rayCount = 1;
  p->rayAngles[0] = 0;
  p->rayWidths[0] = width;
  p->rayLengthDeviations[0] = 0;
  p->rayBrightness[0] = 1;
}

TEST(PrimaryFlareBitmap, ARayIsALineOfDotsFadingToZero) {
  CPrimaryFlare p;
  OneRay(&p, 2);  // a dot of diameter 2 lights only its own pixel (t = b there, b - 1 beside)
  p.tint = 0xFF4080C0;
  p.width = p.height = 64;
  ASSERT_TRUE(p.RenderBitmap());
  EXPECT_EQ(p.rowStride, 256);
  // R = 32, so 32 dots at x = 32 + j on row 32 with brightness 1 - j/32,
  // each adding t³ of the tint (alpha 255); the last two move in to x = 61.
  for (int j = 0; j < 29; ++j) {
    const float b = 1.0f - j / 32.0f;
    const float t = b * b * b;
    SCOPED_TRACE(j);
    EXPECT_EQ(Channel(p, 32 + j, 32, 3), int(t * 255.0f));
    EXPECT_EQ(Channel(p, 32 + j, 32, 2), int(t * 0xC0));
    EXPECT_EQ(Channel(p, 32 + j, 32, 1), int(t * 0x80));
    EXPECT_EQ(Channel(p, 32 + j, 32, 0), int(t * 0x40));
    EXPECT_EQ(Channel(p, 32 + j, 31, 3), 0);
    EXPECT_EQ(Channel(p, 32 + j, 33, 3), 0);
  }
  EXPECT_EQ(Channel(p, 31, 32, 3), 0);  // nothing behind the centre
  EXPECT_EQ(Channel(p, 62, 32, 3), 0);
  EXPECT_EQ(Channel(p, 63, 32, 3), 0);
}

TEST(PrimaryFlareBitmap, WideDotsAreSoftAndStayInside) {
  CPrimaryFlare p;
  OneRay(&p, 6);
  p.rayCount = 2;  // a second ray straight down
  p.rayAngles[1] = kPi / 2;
  p.rayWidths[1] = 6;
  p.rayLengthDeviations[1] = 0;
  p.rayBrightness[1] = 1;
  p.width = p.height = 32;
  ASSERT_TRUE(p.RenderBitmap());
  // The dots at the end move in to x = 32 - 3 - 2 = 27, covering 24..29.
  for (int y = 0; y < 32; ++y) {
    EXPECT_EQ(Channel(p, 30, y, 3), 0) << y;
    EXPECT_EQ(Channel(p, 31, y, 3), 0) << y;
  }
  EXPECT_GT(Channel(p, 26, 16, 3), 0);
  // Rows grow downwards: the second ray lights the column below the centre.
  EXPECT_GT(Channel(p, 16, 26, 3), 0);
  EXPECT_EQ(Channel(p, 16, 3, 3), 0);
  // Across the ray the dots fade from the middle row outwards.
  EXPECT_GT(Channel(p, 22, 16, 3), Channel(p, 22, 15, 3));
  EXPECT_GT(Channel(p, 22, 15, 3), Channel(p, 22, 14, 3));

  // A ray wider than the bitmap is drawn as wide as still fits.
  p.rayWidths[0] = 500;
  p.width = p.height = 16;
  ASSERT_TRUE(p.RenderBitmap());
  EXPECT_GT(Channel(p, 8, 8, 3), 0);
}

// Halo profiles on a 41 x 41 bitmap: centre (20, 20), R = 20. Alpha at the
// centre, at distance 10, at 18 and 19 (on a ring of width 0.2: its
// brightest circle and half way out) and at 20 (exactly R).
TEST(HaloBitmap, ProfilesAtCentreAndEdge) {
  struct Case {
    int kind;
    float dropoff;
    std::array<int, 5> alpha;  // d = 0, 10, 18, 19, 20
  } cases[] = {
      {1, 0, {255, int(std::pow(0.5, 0.25) * 255), int(std::pow(0.1, 0.25) * 255),
              int(std::pow(0.05, 0.25) * 255), 0}},
      {1, 1, {255, int(std::pow(0.5, 2.0) * 255), 2, 0, 0}},
      {2, 1, {0, int(std::pow(0.5, 6.0) * 255), int(std::pow(0.9, 6.0) * 255),
              int(std::pow(0.95, 6.0) * 255), 255}},
      {3, 0, {0, 0, 255, 127, 0}},
      {7, 0, {255, 255, 255, 255, 255}},  // no profile: a flat disc
  };
  const int distances[] = {0, 10, 18, 19, 20};
  for (const Case& c : cases) {
    CFlareHalo h(c.kind);
    h.dropoff = c.dropoff;
    h.width = h.height = 41;
    ASSERT_TRUE(h.RenderBitmap());
    for (int k = 0; k < 5; ++k) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " dropoff " << c.dropoff << " d "
                                      << distances[k]);
      EXPECT_NEAR(Channel(h, 20 + distances[k], 20, 3), c.alpha[k], 1);
      EXPECT_NEAR(Channel(h, 20, 20 - distances[k], 2), c.alpha[k], 1);  // white tint
    }
    // Just beyond R nothing is drawn.
    EXPECT_EQ(Channel(h, 40, 21, 3), 0);
    EXPECT_EQ(Channel(h, 0, 0, 3), 0);
  }
  // Brightness and tint scale the pixel.
  CFlareHalo glow(1);
  glow.brightness = 0.5f;
  glow.tint = 0xFF0000FF;  // red
  glow.width = glow.height = 41;
  ASSERT_TRUE(glow.RenderBitmap());
  EXPECT_EQ(Channel(glow, 20, 20, 3), 127);
  EXPECT_EQ(Channel(glow, 20, 20, 2), 127);
  EXPECT_EQ(Channel(glow, 20, 20, 1), 0);
}

TEST(FlareElementBitmap, RefusedSizesLeaveNoBitmap) {
  CFlareHalo h(1);
  for (int side : {0, -5, kMaxFlareBitmapSide + 1}) {
    h.width = h.height = side;
    EXPECT_FALSE(h.RenderBitmap()) << side;
    EXPECT_EQ(h.bits, nullptr);
  }
}

// A flare looks the same at every picture size, up to scale: a ray 10%
// shorter than the flare's radius reaches the same fraction of the picture's
// half-width at 128 pixels as at 1024 (its length deviation is a fraction of
// the radius, and the radius already grows with the picture).
TEST(LensFlare, RaysKeepTheirShareOfTheRadiusAtEverySize) {
  auto reach = [](int side) {
    CLensFlareSettings s;
    s.referenceSize = 128;
    s.positions[0] = 0;
    s.scales[0] = 1;
    auto* primary = static_cast<CPrimaryFlare*>(s.elements[0]);
    OneRay(primary, 2);
    primary->rayLengthDeviations[0] = -0.1f;
    Image image(side, side);
    EXPECT_TRUE(image.Draw(&s));
    // The farthest lit pixel along the ray, on the middle row.
    int farthest = 0;
    for (int x = side / 2; x < side; ++x)
      if (image.Alpha(x, side / 2) > 0) farthest = x - side / 2;
    return float(farthest) / float(side / 2);
  };
  const float atReference = reach(128);
  EXPECT_GT(atReference, 0.6f);
  EXPECT_LT(atReference, 0.9f);
  for (int side : {256, 512, 1024}) EXPECT_NEAR(reach(side), atReference, 0.1f) << side;
}

TEST(LensFlare, CompositingArithmetic) {
  struct Case {
    std::array<std::uint8_t, 4> s, t, expected;
  } cases[] = {
      {{0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},           // clear picture keeps t
      {{100, 50, 0, 128}, {200, 200, 200, 200}, {199, 149, 99, 255}},  // (1 - 128/255) t + s
      {{255, 255, 255, 255}, {90, 90, 90, 90}, {255, 255, 255, 255}},  // opaque picture
      {{200, 200, 200, 0}, {100, 100, 100, 100}, {255, 255, 255, 100}},  // additive, capped
      {{30, 30, 30, 30}, {0, 0, 0, 0}, {30, 30, 30, 30}},
  };
  for (const Case& c : cases) {
    auto t = c.t;
    CompositeFlarePixel(c.s.data(), t.data());
    EXPECT_EQ(t, c.expected) << int(c.s[3]) << " over " << int(c.t[0]);
  }
}

// The column and row of the brightest pixel (first in row order).
std::array<int, 2> Brightest(const Image& img) {
  std::array<int, 2> at{-1, -1};
  int best = -1;
  for (int y = 0; y < img.header.biHeight; ++y)
    for (int x = 0; x < img.header.biWidth; ++x)
      if (img.Alpha(x, y) > best) best = img.Alpha(x, y), at = {x, y};
  return at;
}

TEST(LensFlare, ElementsLieAlongTheFlareLine) {
  // 200 x 100: half the smaller side is 50. A glow of scale 0.25 is drawn at
  // 4 x 100 / 128 x 0.25 x 128 = 100 pixels and reduced to 25 (m = 12); its
  // brightest pixel is the picture's (12, 12).
  struct Case {
    float angle, position;
    int x, y;
  } cases[] = {
      {3 * kPi / 4, 0, 100, 50},    // the centre
      {3 * kPi / 4, 1, 64, 14},     // u = trunc(-35.36 + 88), v = trunc(-35.36 + 38)
      {3 * kPi / 4, -1, 135, 85},   // u = trunc(35.36 + 88), v = trunc(35.36 + 38)
      {0, 0.5f, 125, 50},           // right along the x axis
      {kPi / 2, 0.5f, 99, 25},      // up (cos is just below 0, truncating to 87)
  };
  for (const Case& c : cases) {
    CLensFlareSettings s;
    SetHalos(&s, {{1, c.position, 0.25f}});
    s.angle = c.angle;
    Image img(200, 100);
    ASSERT_TRUE(img.Draw(&s));
    EXPECT_EQ(Brightest(img), (std::array<int, 2>{c.x, c.y}))
        << "angle " << c.angle << " position " << c.position;
  }
}

// The glow of ElementsLieAlongTheFlareLine drawn on its own: 25 x 25.
std::vector<std::uint8_t> GlowPicture() {
  CFlareHalo h(1);
  h.width = h.height = 100;
  EXPECT_TRUE(h.RenderBitmap());
  BITMAPINFOHEADER header;
  MakeBitmapHeader(100, 100, &header);
  ReduceBitmap(header, h.bits, h.bits, 4);
  return std::vector<std::uint8_t>(h.bits, h.bits + 25 * 25 * 4);
}

TEST(LensFlare, PicturesAreClippedAtEveryEdge) {
  const std::vector<std::uint8_t> glow = GlowPicture();
  // The 25-pixel glow (m = 12) placed partly beyond the right, left, top and
  // bottom edge of a 200 x 100 target: u = trunc(cos a x p x 50 + 88),
  // v = trunc(-sin a x p x 50 + 38), with the float angles' cosines and
  // sines a hair off 0 and 1.
  struct Case {
    float angle, position;
    int left, top;  // where the picture's top-left pixel lands
  } cases[] = {{0, 1.875f, 181, 38},       // 93.75 + 88
               {kPi, 1.875f, -5, 38},      // -93.75 + 88
               {kPi / 2, 1, 87, -12},      // -50 + 38
               {-kPi / 2, 1, 87, 88}};     // 50 + 38
  for (const Case& c : cases) {
    CLensFlareSettings s;
    SetHalos(&s, {{1, c.position, 0.25f}});
    s.angle = c.angle;
    Image img(200, 100);
    ASSERT_TRUE(img.Draw(&s));
    int drawn = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 200; ++x) {
        const int px = x - c.left, py = y - c.top;
        const bool inside = px >= 0 && px < 25 && py >= 0 && py < 25;
        const int expected = inside ? glow[4 * (py * 25 + px) + 3] : 0;
        ASSERT_EQ(img.Alpha(x, y), expected) << "angle " << c.angle << " at " << x << "," << y;
        drawn += inside && expected > 0;
      }
    }
    EXPECT_GT(drawn, 0) << c.angle;
  }
}

TEST(LensFlare, KindsWithoutPictureAreSkipped) {
  CLensFlareSettings s;
  SetHalos(&s, {{5, 0, 1}, {9, 0.5f, 1}, {-3, 0, 1}});
  Image img(64, 64, 17);
  ASSERT_TRUE(img.Draw(&s));
  for (std::uint8_t v : img.pixels) ASSERT_EQ(v, 17);

  // The stock ring picture (kind 4) after a skipped kind is drawn: grey,
  // with colour equal to coverage, enlarged four times at scale 1.
  SetHalos(&s, {{5, 0, 1}, {4, 0, 1}});
  Image ring(600, 600);
  ASSERT_TRUE(ring.Draw(&s));
  // 512 x 512 with its top-left at (300 - 256, 300 - 256); its middle
  // level is 27, 20 pixels in from its centre 4 x 20 pixels out lies the ring.
  EXPECT_EQ(ring.Alpha(300, 300), 27);
  EXPECT_EQ(ring.At(300, 300)[0], 27);
  EXPECT_EQ(ring.Alpha(43, 300), 0);
  EXPECT_GT(ring.Alpha(300 + 4 * 33, 300), 27);
  EXPECT_EQ(ring.Alpha(300 + 4 * 55, 300), 0);
  // Scale 0.5 resamples it to 256 x 256.
  s.scales[1] = 0.5f;
  Image half(600, 600);
  ASSERT_TRUE(half.Draw(&s));
  EXPECT_EQ(half.Alpha(300 - 129, 300), 0);
  EXPECT_GT(half.Alpha(300 + 2 * 33, 300), 27);
}

TEST(LensFlare, NothingIsDrawnOnMissingPixelsOrTinyElements) {
  CLensFlareSettings s;
  BITMAPINFOHEADER header;
  MakeBitmapHeader(50, 50, &header);
  EXPECT_TRUE(DrawLensFlare(&s, &header, nullptr, false, true));
  // An element drawn below a pixel (4 x 50/128 x 0.01 x 128 = 2 drawing pixels).
  SetHalos(&s, {{1, 0, 0.01f}, {0, 0, 0.02f}});
  Image img(50, 50);
  ASSERT_TRUE(img.Draw(&s));
  for (std::uint8_t v : img.pixels) ASSERT_EQ(v, 0);
}

TEST(LensFlare, DamagedNumbersDrawNothingOrWithinTheLimits) {
  struct Case {
    int referenceSize;
    float scale, position, angle;
  } cases[] = {
      {0, 1, 0, 0},        {-5, 1, 0, 0},        {1, 1e30f, 0, 0},  {128, NAN, 0, 0},
      {128, 1, NAN, 0},    {128, 1, 1e30f, 0},   {128, 1, 0, INFINITY},
      {128, -2, 0, 0},     {1, 1000, -1e9f, 2},
  };
  for (const Case& c : cases) {
    CLensFlareSettings s;
    SetHalos(&s, {{1, c.position, c.scale}, {0, c.position, c.scale}, {4, c.position, c.scale}});
    s.referenceSize = c.referenceSize;
    s.angle = c.angle;
    Image img(40, 30);
    EXPECT_TRUE(img.Draw(&s)) << c.referenceSize << " " << c.scale;
    // Element bitmaps never exceed the limit: twice the larger side, drawn at 4x.
    for (int i = 0; i < 2; ++i) EXPECT_LE(s.elements[i]->width, 4 * FlarePictureSideLimit(40, 30));
  }
  EXPECT_EQ(FlarePictureSideLimit(40, 30), 80);
  EXPECT_EQ(FlarePictureSideLimit(5000, 30), kMaxFlareBitmapSide / 4);
}

TEST(LensFlare, TheAbortFlagEndsTheDrawing) {
  CLensFlareSettings s;
  SetHalos(&s, {{0, 0, 1}, {1, 0.5f, 0.5f}, {4, -0.5f, 1}});
  SetRenderAbort(true);
  Image img(80, 80, 3);
  EXPECT_TRUE(img.Draw(&s));
  for (std::uint8_t v : img.pixels) ASSERT_EQ(v, 3);
  // The elements stop between rays and rows: their bitmaps stay clear.
  CPrimaryFlare primary;
  primary.width = primary.height = 64;
  ASSERT_TRUE(primary.RenderBitmap());
  CFlareHalo halo(1);
  halo.width = halo.height = 64;
  ASSERT_TRUE(halo.RenderBitmap());
  SetRenderAbort(false);
  for (int i = 0; i < 64 * 64 * 4; ++i) {
    ASSERT_EQ(primary.bits[i], 0);
    ASSERT_EQ(halo.bits[i], 0);
  }
  EXPECT_TRUE(img.Draw(&s));
  EXPECT_NE(img.Alpha(40, 40), 3);
}

TEST(LensFlare, AllocationFailureKeepsTheElementsDrawnSoFar) {
  CLensFlareSettings s;
  SetHalos(&s, {{0, 0.3f, 0.5f}, {1, -0.4f, 0.3f}, {3, 0.6f, 0.4f}, {4, -0.2f, 0.6f}});
  // The picture after each prefix of the elements.
  std::vector<std::vector<std::uint8_t>> prefixes;
  const int all = s.count;
  for (int n = 0; n <= all; ++n) {
    s.count = n;
    Image img(60, 50, 40);
    ASSERT_TRUE(img.Draw(&s));
    prefixes.push_back(img.pixels);
  }
  s.count = all;
  int points = WalkAllocationFailures([&] {
    Image img(60, 50, 40);
    bool ok = img.Draw(&s);
    bool isPrefix = false;
    for (const auto& p : prefixes) isPrefix = isPrefix || p == img.pixels;
    EXPECT_TRUE(isPrefix);
    if (ok) {
      EXPECT_EQ(img.pixels, prefixes.back());
    }
    return ok;
  });
  EXPECT_GE(points, 4);  // each element allocates at least once
}

}  // namespace
