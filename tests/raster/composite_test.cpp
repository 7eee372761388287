/*
 * Tests layer compositing. MakeLayer builds a CRendering holding a rectangle in document units and
 * a bitmap filled with one pixel value. BlendOver blends one bitmap over another at a pixel
 * offset. CompositeRenderings takes the union of the layers' rectangles as its output size and
 * places each layer at its offset within it. With a single layer the output is that layer's
 * pixels, and the layer's bits become null. Allocation failure is walked to show that no output is
 * given and the layers are kept.
 */
#include "raster/composite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "raster/test_bitmap.h"
#include "support/alloc_fault.h"

namespace {

// A layer over the rectangle (x0..x1, y0..y1) with a w x h bitmap filled with
// one pixel value.
CRendering* MakeLayer(float x0, float y0, float x1, float y1, int w, int h, Bgra fill) {
  // Either allocation may fail: a null layer is returned as is, and a layer whose pixel block
  // failed keeps null bits, so the fill loop is skipped.
  CRendering* r = new (std::nothrow) CRendering;
  if (!r) return nullptr;
  r->rect = FPRect(x0, y0, x1, y1);
  MakeBitmapHeader(w, h, &r->header);
  r->bits = AllocateBitmap(r->header);
  // The four fill bytes are copied into every pixel in turn.
  for (int i = 0; r->bits && i < w * h; ++i) std::memcpy(r->bits + 4 * i, fill.data(), 4);
  return r;
}

Bgra PixelOf(const BITMAPINFOHEADER& h, const std::uint8_t* p, int x, int y) {
  // Pixels are 4 bytes and rows are biWidth pixels apart.
  const std::uint8_t* q = p + 4 * (std::size_t(y) * h.biWidth + x);
  return {q[0], q[1], q[2], q[3]};
}

}  // namespace

TEST(CRendering, StartsEmptyAndReleasesItsPixels) {
  long live = LiveBlockCount();
  CRendering* r = MakeLayer(0, 0, 2, 2, 2, 2, {1, 2, 3, 4});
  // The layer object and its pixel block each count as a live block, and deleting the layer
  // releases both.
  EXPECT_EQ(LiveBlockCount(), live + 2);
  delete r;
  EXPECT_EQ(LiveBlockCount(), live);
  CRendering empty;
  EXPECT_EQ(empty.bits, nullptr);
  EXPECT_EQ(empty.header.biWidth, 0);
  FPRect u = empty.rect;
  u.Union(FPRect(1, 2, 3, 4));  // the empty rectangle is neutral
  EXPECT_EQ(u.xMin, 1);
  EXPECT_EQ(u.yMax, 4);
}

TEST(BlendOver, OverBlendOfSinglePixels) {
  struct Case {
    Bgra dest, source, want;
  };
  for (Case c : {
           // The cases cover an opaque destination under a half-alpha source, a translucent blend,
           // a transparent destination, an opaque source, a transparent source, a colour channel
           // above its alpha, and alphas that add.
           Case{{0, 0, 255, 255}, {0, 0, 128, 128}, {0, 0, 255, 255}},
           {{200, 200, 200, 200}, {100, 100, 100, 128}, {199, 199, 199, 255}},
           {{0, 0, 0, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},  // over transparency: exact
           {{9, 9, 9, 9}, {1, 2, 3, 255}, {1, 2, 3, 255}},      // opaque: copied
           {{9, 8, 7, 6}, {0, 0, 0, 0}, {9, 8, 7, 6}},          // transparent: unchanged
           {{255, 0, 0, 255}, {100, 250, 100, 250}, {105, 250, 100, 255}},
           // A colour above its alpha: 377, 227, 10 scaled by 255/377.
           {{0, 255, 255, 255}, {10, 100, 250, 128}, {6, 153, 255, 255}},
           {{0, 0, 0, 60}, {0, 0, 0, 60}, {0, 0, 0, 120}},      // alpha adds
       }) {
    TestBitmap d(1, 1), s(1, 1);
    d.Set(0, 0, c.dest);
    s.Set(0, 0, c.source);
    BlendOver(d.header, d.pixels, s.header, s.pixels, 0, 0);
    EXPECT_EQ(d.Get(0, 0), c.want);
  }
}

TEST(BlendOver, ClipsLikeABlit) {
  // With an opaque source over a transparent destination, blending must give the same pixels as a
  // blit at the same offset, including the clipping on each side.
  for (auto [dx, dy] : {std::pair{-2, -2}, {1, 2}, {3, 0}, {-4, 1}, {0, 0}}) {
    TestBitmap d(3, 3), s(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) s.Set(x, y, {std::uint8_t(x), std::uint8_t(y), 0, 255});
    BlendOver(d.header, d.pixels, s.header, s.pixels, dx, dy);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        int sx = x - dx, sy = y - dy;
        Bgra want = (sx >= 0 && sx < 4 && sy >= 0 && sy < 4) ? s.Get(sx, sy) : Bgra{0, 0, 0, 0};
        EXPECT_EQ(d.Get(x, y), want);
      }
  }
}

TEST(CompositeRenderings, OneLayerIsReproduced) {
  std::mt19937 rng(4);
  // The layer spans 10 x 5 units with a 10 x 5 bitmap, whose 200 bytes are then overwritten with
  // random ones.
  CRendering* layer = MakeLayer(3, 1, 13, 6, 10, 5, {});
  TestBitmap random(10, 5);
  random.FillRandom(rng);
  std::memcpy(layer->bits, random.pixels, 200);
  BITMAPINFOHEADER h;
  std::uint8_t* out = nullptr;
  CompositeRenderings(&layer, 1, &h, &out, 1);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(h.biWidth, 10);
  EXPECT_EQ(h.biHeight, 5);
  EXPECT_EQ(std::memcmp(out, random.pixels, 200), 0);
  EXPECT_EQ(layer->bits, nullptr);  // consumed
  BlockFree(out);
  delete layer;
}

TEST(CompositeRenderings, UnionSizeAndOffsets) {
  struct Case {
    int oneToOne, scale;
  };
  // With scale 1 the bitmaps have one pixel per unit, and with scale 4 they have four pixels per
  // unit. The union of (0,0)-(10,10) and (5,-5)-(15,5) is 15 x 15 units, so the output is 15s
  // pixels on each side.
  for (Case c : {Case{1, 1}, {0, 4}}) {
    int s = c.scale;
    CRendering* layers[2] = {MakeLayer(0, 0, 10, 10, 10 * s, 10 * s, {1, 1, 1, 255}),
                             MakeLayer(5, -5, 15, 5, 10 * s, 10 * s, {2, 2, 2, 255})};
    BITMAPINFOHEADER h;
    std::uint8_t* out = nullptr;
    CompositeRenderings(layers, 2, &h, &out, c.oneToOne);
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(h.biWidth, 15 * s);
    ASSERT_EQ(h.biHeight, 15 * s);
    // The second layer starts at column 5s, row 5s and covers the first there.
    EXPECT_EQ(PixelOf(h, out, 0, 0), (Bgra{1, 1, 1, 255}));
    // Rows count down from the union's top at y = 10, so row 5s is y = 5, the second layer's top,
    // and column 5s is x = 5, its left edge.
    EXPECT_EQ(PixelOf(h, out, 5 * s - 1, 5 * s), (Bgra{1, 1, 1, 255}));
    EXPECT_EQ(PixelOf(h, out, 5 * s, 5 * s), (Bgra{2, 2, 2, 255}));
    EXPECT_EQ(PixelOf(h, out, 15 * s - 1, 15 * s - 1), (Bgra{2, 2, 2, 255}));
    // The top-right area (x 10 to 15, y 5 to 10) and the bottom-left area (x 0 to 5, y -5 to 0)
    // lie in no layer, so they stay transparent.
    EXPECT_EQ(PixelOf(h, out, 15 * s - 1, 0), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(PixelOf(h, out, 0, 15 * s - 1), (Bgra{0, 0, 0, 0}));
    BlockFree(out);
    delete layers[0];
    delete layers[1];
  }
}

TEST(CompositeRenderings, LargeBitmapsAndImagelessLayersWidenTheComposite) {
  CRendering* layers[2] = {MakeLayer(0, 0, 4, 4, 12, 3, {5, 5, 5, 255}), new (std::nothrow) CRendering};
  layers[1]->rect = FPRect(0, 0, 4, 9);  // no image, but its rectangle counts
  BITMAPINFOHEADER h;
  std::uint8_t* out = nullptr;
  CompositeRenderings(layers, 2, &h, &out, 1);
  ASSERT_NE(out, nullptr);
  // The width follows the 12-pixel bitmap, while the height of 9 comes from the union of the
  // rectangles, which includes the imageless layer.
  EXPECT_EQ(h.biWidth, 12);
  EXPECT_EQ(h.biHeight, 9);
  // Layer 0's top edge (y = 4) lies 5 units below the union's top (y = 9).
  EXPECT_EQ(PixelOf(h, out, 11, 5), (Bgra{5, 5, 5, 255}));
  EXPECT_EQ(PixelOf(h, out, 11, 4), (Bgra{0, 0, 0, 0}));
  BlockFree(out);
  delete layers[0];
  delete layers[1];
}

TEST(CompositeRenderings, NothingToDoOrNoMemoryGivesNoOutputAndKeepsLayers) {
  BITMAPINFOHEADER h;
  // out is preset to a non-null value, so the check proves that the call wrote null.
  std::uint8_t* out = reinterpret_cast<std::uint8_t*>(&h);
  CompositeRenderings(nullptr, 0, &h, &out, 1);
  EXPECT_EQ(out, nullptr);
  CRendering* layer = MakeLayer(0, 0, 3, 3, 3, 3, {7, 7, 7, 255});
  WalkAllocationFailures([&] {
    CompositeRenderings(&layer, 1, &h, &out, 1);
    bool ok = out != nullptr;
    BlockFree(out);
    if (ok) {
      // Restore the consumed layer for the next run
      layer->header = BITMAPINFOHEADER{};
      MakeBitmapHeader(3, 3, &layer->header);
      FailNthAllocation(0);
      layer->bits = AllocateBitmap(layer->header);
    } else {
      // A failed composite must leave the layer its pixels.
      EXPECT_NE(layer->bits, nullptr);
    }
    return ok;
  });
  delete layer;
}
