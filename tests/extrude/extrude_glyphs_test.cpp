// Every glyph of DejaVu Sans, prepared as shapes are before an effect runs,
// extruded at the default view and at a steep one: each makes a picture of
// the size the bounds rule gives, with something drawn in it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/prepare_shapes.h"
#include "effects/extrude_settings.h"
#include "extrude/extrude_view_setup.h"
#include "support/glyph_outline.h"
#include "support/sanitized.h"

namespace {

// Every glyph in the optimised build; every 25th under the sanitizers.
constexpr long kGlyphStride = kSanitized ? 25 : 1;

// Units per em: the pictures stay small enough for the whole font to run in
// seconds, big enough that every glyph spans several pixels.
constexpr float kEmSize = 100.0f;

struct View {
  const char* name;
  RPoint2 vanishing;  // shape sizes, x right, y down
  float depth;
};

// Whether the picture has the size of the shape's bounds united with their
// projection at the depth, and draws something.
bool CheckPicture(const CExtrudeSettings& s, const FPRect& bounds, const BITMAPINFOHEADER& header,
                  const std::uint8_t* pixels, std::string* why) {
  FPRect r = bounds;
  r.Union(s.GetView3D()->GetProjectedRect(bounds, s.extrudeDepth));
  // The back face's own bounds may differ from the projected bounds by float
  // rounding, which can move the rounded size by one pixel.
  const long dw = std::labs(header.biWidth - long(r.GetWidth() + 0.5f));
  const long dh = std::labs(header.biHeight - long(r.GetHeight() + 0.5f));
  if (dw > 1 || dh > 1) {
    *why = "picture " + std::to_string(header.biWidth) + "x" + std::to_string(header.biHeight) +
           ", bounds rule " + std::to_string(r.GetWidth()) + "x" + std::to_string(r.GetHeight());
    return false;
  }
  const long count = long(header.biWidth) * header.biHeight;
  for (long i = 0; i < count; ++i)
    if (pixels[4 * i + 3] != 0) return true;
  *why = "nothing drawn";
  return false;
}

TEST(ExtrudeGlyphs, EveryGlyphExtrudesAtTwoViews) {
  GlyphFont font(QF_DEJAVU_SANS);
  ASSERT_TRUE(font.ok());
  const View views[] = {
      {"default", {1, 1}, 50},
      {"steep", {-0.3f, 4}, 400},  // close under the glyph, walls reaching far
  };
  int rendered = 0, failures = 0;
  for (long index = 0; index < font.GlyphCount(); index += kGlyphStride) {
    const FT_Outline* outline = font.Outline(FT_UInt(index));
    if (!outline) continue;
    int dropped = 0;
    bool ok = true;
    CCurveGroup* shape =
        PrepareShapes(GlyphToCurveGroup(*outline, kEmSize / float(font.UnitsPerEm())), &dropped, &ok);
    ASSERT_TRUE(ok) << index;
    if (!shape) continue;
    const FPRect bounds = shape->GetBounds();
    for (const View& v : views) {
      CExtrudeSettings s;
      s.extrudeDepth = v.depth;
      SetUpExtrudeView(s.GetView3D(), bounds, v.vanishing, 250.0f);
      BITMAPINFOHEADER header{};
      std::uint8_t* pixels = nullptr;
      const long before = LiveBlockCount();
      s.Render(&shape, &header, &pixels);
      std::string why = "no picture";
      if (!pixels || !CheckPicture(s, bounds, header, pixels, &why)) {
        if (++failures <= 10) ADD_FAILURE() << "glyph " << index << ", " << v.name << " view: " << why;
      }
      BlockFree(pixels);
      EXPECT_EQ(LiveBlockCount(), before) << index;
      ++rendered;
    }
    delete shape;
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(rendered, kSanitized ? 400 : 10000);
}

}  // namespace
