// Every glyph of the DejaVu fonts, prepared as every shape is before an
// effect runs and filled by the rasteriser, against FreeType's own rendering
// of the same outline (non-zero winding) in the same pixel frame. Glyphs draw
// accents over letters, horns over bowls and overlapping strokes; they are
// the corpus of overlapping outlines whose intended fill is known.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/block_alloc.h"
#include "curves/prepare_shapes.h"
#include "raster/rasterize.h"
#include "support/glyph_outline.h"
#include "support/sanitized.h"

namespace {

// Every glyph in the optimised build; every 29th under the sanitizers.
constexpr long kGlyphStride = kSanitized ? 29 : 1;

// Glyphs are filled with an em of this many units, one unit a pixel.
constexpr float kEmSize = 200.0f;

// Largest share of a glyph's area (in pixels) on which the two renderings may
// disagree about a pixel being more or less than half covered (see Side).
constexpr double kMaxDisagreement = 0.01;

// No glyph of the six fonts is exempt: before overlapping outlines were
// united, 153 of them disagreed by up to several times their own area.

struct Rendering {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> coverage;  // row 0 at the top
};

// The prepared glyph filled by the rasteriser in a frame of whole pixels
// round its bounds: FillGroup fits the bounds to the frame, so the scale is
// min(W / width, H / height), slightly above 1.
struct Frame {
  double scale;
  double xMin;
  double yMin;
};

// Consumes the prepared glyph.
bool FillPrepared(CCurveGroup* prepared, Rendering* out, Frame* frame) {
  const FPRect b = prepared->GetBounds();
  out->width = int(std::ceil(b.GetWidth()));
  out->height = int(std::ceil(b.GetHeight()));
  if (out->width < 1 || out->height < 1) {
    delete prepared;
    return false;
  }
  frame->scale = std::fmin(double(out->width) / b.GetWidth(), double(out->height) / b.GetHeight());
  frame->xMin = b.xMin;
  frame->yMin = b.yMin;
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  CCurveGroup* g = prepared;
  const int result = FillGroup(0xffffffffu, &g, out->width, out->height, &header, &pixels, 0, 0);
  delete g;
  if (result != 0 || !pixels) return false;
  out->coverage.resize(std::size_t(out->width) * out->height);
  for (std::size_t i = 0; i < out->coverage.size(); ++i) out->coverage[i] = pixels[4 * i + 3];
  BlockFree(pixels);
  return true;
}

// FreeType's rendering of the outline in font units, mapped into the frame.
Rendering RenderWithFreeType(FT_Library library, const FT_Outline& source, float unitScale, const Frame& frame,
                             int width, int height) {
  Rendering out;
  out.width = width;
  out.height = height;
  FT_Outline o;
  if (FT_Outline_New(library, source.n_points, source.n_contours, &o) != 0) return out;
  FT_Outline_Copy(&source, &o);
  for (int i = 0; i < o.n_points; ++i) {
    const double x = (source.points[i].x * double(unitScale) - frame.xMin) * frame.scale;
    const double y = (source.points[i].y * double(unitScale) - frame.yMin) * frame.scale;
    o.points[i].x = FT_Pos(std::lround(x * 64.0));
    o.points[i].y = FT_Pos(std::lround(y * 64.0));
  }
  std::vector<unsigned char> coverage(std::size_t(width) * height);
  FT_Bitmap bitmap;
  std::memset(&bitmap, 0, sizeof bitmap);
  bitmap.rows = unsigned(height);
  bitmap.width = unsigned(width);
  bitmap.pitch = width;
  bitmap.buffer = coverage.data();
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  bitmap.num_grays = 256;
  const bool rendered = FT_Outline_Get_Bitmap(library, &o, &bitmap) == 0;
  FT_Outline_Done(library, &o);
  if (!rendered) return out;
  out.coverage = std::move(coverage);
  return out;
}

// Coverage within this much of a half is too close to call: the rasteriser's
// 4 x 4 samples place an edge to a quarter of a pixel, and its spans include
// their last sample column, which adds up to a quarter of a pixel on the
// right of every span. A wrong fill (a notch, an emptied overlap) shows as
// pixels covered wholly by one rendering and not at all by the other.
constexpr int kUndecided = 64;

// Whether coverage c (0..255) is clearly more (1) or clearly less (-1) than
// half, else 0.
int Side(int c) { return c > 127 + kUndecided ? 1 : (c < 128 - kUndecided ? -1 : 0); }

// Pixels that one rendering covers more than half and the other less, as a
// share of FreeType's covered area.
double Disagreement(const Rendering& ours, const Rendering& theirs) {
  double area = 0;
  int differ = 0;
  for (std::size_t i = 0; i < theirs.coverage.size(); ++i) {
    area += theirs.coverage[i] / 255.0;
    if (Side(ours.coverage[i]) * Side(theirs.coverage[i]) < 0) ++differ;
  }
  return area > 0 ? differ / area : (differ > 0 ? 1.0 : 0.0);
}

class GlyphFill : public ::testing::TestWithParam<const char*> {};

TEST_P(GlyphFill, EveryGlyphFillsLikeFreeType) {
  const std::string name = GetParam();
  GlyphFont font((std::string(QF_DEJAVU_DIR) + "/" + name + ".ttf").c_str());
  ASSERT_TRUE(font.ok()) << name;
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  const float unitScale = kEmSize / float(font.UnitsPerEm());
  int compared = 0;
  double worst = 0;
  for (long index = 0; index < font.GlyphCount(); ++index) {
    if (index % kGlyphStride != 0) continue;
    const FT_Outline* outline = font.Outline(FT_UInt(index));
    if (!outline) continue;
    CCurveGroup* glyph = GlyphToCurveGroup(*outline, unitScale);
    ASSERT_NE(glyph, nullptr) << name << " glyph " << index;
    int dropped = 0;
    bool ok = true;
    CCurveGroup* prepared = PrepareShapes(glyph, &dropped, &ok);
    ASSERT_TRUE(ok) << name << " glyph " << index;
    Rendering ours;
    Frame frame{};
    if (!prepared) {
      // Nothing closed with area: the font draws nothing either (anchor points).
      FT_BBox box;
      FT_Outline_Get_CBox(outline, &box);
      EXPECT_TRUE(box.xMax - box.xMin == 0 || box.yMax - box.yMin == 0) << name << " glyph " << index << " lost";
      continue;
    }
    ASSERT_TRUE(FillPrepared(prepared, &ours, &frame)) << name << " glyph " << index;
    const Rendering theirs = RenderWithFreeType(library, *outline, unitScale, frame, ours.width, ours.height);
    ASSERT_EQ(theirs.coverage.size(), ours.coverage.size()) << name << " glyph " << index;
    const double share = Disagreement(ours, theirs);
    ++compared;
    worst = std::fmax(worst, share);
    EXPECT_LE(share, kMaxDisagreement) << name << " glyph " << index;
  }
  FT_Done_FreeType(library);
  EXPECT_GT(compared, kSanitized ? 50 : 1500) << name;
  std::printf("%s: %d glyphs, worst disagreement %.4f\n", name.c_str(), compared, worst);
}

INSTANTIATE_TEST_SUITE_P(DejaVu, GlyphFill,
                         ::testing::Values("DejaVuSans", "DejaVuSans-Bold", "DejaVuSerif", "DejaVuSerif-Bold",
                                           "DejaVuSansMono", "DejaVuSansMono-Bold"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string s = info.param;
                           for (char& ch : s) {
                             if (ch == '-') ch = '_';
                           }
                           return s;
                         });

}  // namespace
