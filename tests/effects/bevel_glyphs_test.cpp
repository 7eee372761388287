// Every glyph of DejaVu Sans through the bevel: holes, islands, slivers and
// single-point contours all give an image of the glyph's size, premultiplied,
// without a crash or a hang.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/block_alloc.h"
#include "effects/bevel.h"
#include "effects/bevel_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "support/glyph_outline.h"

namespace {

// Each glyph outline is scaled so the em spans 120 units, rebuilt by containment and run through
// the bevel. Each bitmap that comes back must match the bounds of the rebuilt group and have no
// colour byte above alpha. Glyphs without an outline or curve group are skipped.
constexpr float kEmSize = 120.0f;

TEST(BevelGlyphs, EveryDejaVuSansGlyph) {
  GlyphFont font(QF_DEJAVU_SANS);
  ASSERT_TRUE(font.ok());
  const float scale = kEmSize / float(font.UnitsPerEm());
  CBevelSettings settings;
  settings.color = 0xFF2080C0u;
  int rendered = 0;
  for (long index = 0; index < font.GlyphCount(); ++index) {
    const FT_Outline* outline = font.Outline(FT_UInt(index));
    if (!outline) continue;
    CCurveGroup* g = GlyphToCurveGroup(*outline, scale);
    if (!g) continue;
    // The rebuilt group replaces g, so it is the one measured, rendered and deleted.
    g = g->RebuildByContainment();
    const FPRect bounds = g->Root()->GetBounds();
    BITMAPINFOHEADER header{};
    std::uint8_t* pixels = nullptr;
    RenderBevel(&g, settings, &header, &pixels, 0);
    if (pixels) {
      ++rendered;
      EXPECT_EQ(header.biWidth, PixelExtent(bounds.GetWidth())) << index;
      EXPECT_EQ(header.biHeight, PixelExtent(bounds.GetHeight())) << index;
      const std::size_t n = std::size_t(header.biWidth) * header.biHeight;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = pixels + 4 * i;
        // A premultiplied pixel has blue, green and red each at most alpha. The scan stops at a
        // glyph's first failure, so each glyph reports at most once.
        if (p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) {
          ADD_FAILURE() << "glyph " << index << ": pixel " << i << " not premultiplied";
          break;
        }
      }
    }
    BlockFree(pixels);
    delete g;
  }
  // A run that renders 5000 glyphs or fewer fails, even if every rendered glyph passed.
  EXPECT_GT(rendered, 5000);
}

}  // namespace
