// Every glyph of DejaVu Sans as a curve group: nesting by containment,
// orientation, bounds against FreeType's own, and the text round trip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/text_io.h"
#include "support/captured_text.h"
#include "support/glyph_outline.h"

namespace {

// Glyphs are scaled to about this many units per em: big enough for the
// 0.0001 tolerance, small enough to keep the run short.
constexpr float kEmSize = 200.0f;

std::string WriteToString(const CCurveGroup& g) {
  return CapturedText([&](std::FILE* f) { return g.Write(f); });
}

class DejaVuSans : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font = new GlyphFont(QF_DEJAVU_SANS); }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  float Scale() const { return kEmSize / float(font->UnitsPerEm()); }

  // The glyph's contours nested by containment, or null without an outline.
  CCurveGroup* Nested(FT_UInt index) {
    const FT_Outline* outline = font->Outline(index);
    if (!outline) return nullptr;
    CCurveGroup* g = GlyphToCurveGroup(*outline, Scale());
    return g ? g->RebuildByContainment() : nullptr;
  }

  static GlyphFont* font;
};

GlyphFont* DejaVuSans::font = nullptr;

// Number of nodes per nesting depth, as a string like "1,2" (one outer
// curve, two holes).
std::string Shape(const CCurveGroup* g) {
  int counts[8] = {};
  int depth = 0;
  for (const CCurveGroup* n = g; n;) {
    if (depth < 8) ++counts[depth];
    if (n->firstChild) {
      n = n->firstChild;
      ++depth;
      continue;
    }
    while (n && !n->next) {
      n = n->parent;
      --depth;
    }
    if (n) n = n->next;
  }
  std::string s;
  for (int i = 0; i < 8 && counts[i]; ++i) {
    if (i) s += ',';
    s += std::to_string(counts[i]);
  }
  return s;
}

TEST_F(DejaVuSans, HolesNestUnderTheirOutlines) {
  ASSERT_TRUE(font->ok());
  const struct {
    unsigned long ch;
    const char* shape;
  } cases[] = {{'O', "1,1"}, {'B', "1,2"}, {'8', "1,2"}, {'%', "3,2"}, {'@', "1,1"}, {'i', "2"}, {'l', "1"}};
  for (const auto& c : cases) {
    CCurveGroup* g = Nested(font->IndexOf(c.ch));
    ASSERT_NE(g, nullptr) << char(c.ch);
    EXPECT_EQ(Shape(g), c.shape) << char(c.ch);
    delete g;
  }
}

// Composite glyphs carry one-point contours (anchors): no area, no nesting.
bool IsPointContour(const CCurve& c) {
  const FPRect b = c.GetBounds();
  return b.GetWidth() == 0 && b.GetHeight() == 0;
}

// Visits every node with its depth below the top-level chain.
template <class Fn>
void ForEachNode(CCurveGroup* g, Fn fn) {
  int depth = 0;
  for (CCurveGroup* n = g; n;) {
    fn(n, depth);
    if (n->firstChild) {
      n = n->firstChild;
      ++depth;
      continue;
    }
    while (n && !n->next) {
      n = n->parent;
      --depth;
    }
    if (n) n = n->next;
  }
}

// Over every glyph: the nesting agrees with the font's own orientation
// (TrueType outlines run clockwise, holes counter-clockwise) except for a few
// overlapping composites, orientation is normalised, bounds agree with
// FreeType's, and the text round trip holds.
TEST_F(DejaVuSans, EveryGlyph) {
  ASSERT_TRUE(font->ok());
  const float scale = Scale();
  int glyphs = 0, contours = 0, misnested = 0;
  for (FT_UInt index = 0; index < FT_UInt(font->GlyphCount()); ++index) {
    const FT_Outline* outline = font->Outline(index);
    if (!outline) continue;
    FT_BBox exact, cbox;
    FT_Outline_Get_BBox(const_cast<FT_Outline*>(outline), &exact);
    FT_Outline_Get_CBox(outline, &cbox);
    CCurveGroup* g = GlyphToCurveGroup(*outline, scale);
    ASSERT_NE(g, nullptr) << "glyph " << index;
    ++glyphs;

    const FPRect b = g->GetBounds();
    // FreeType's exact box of an unscaled outline is in whole font units.
    const float kTol = scale;
    EXPECT_NEAR(b.xMin, exact.xMin * scale, kTol) << "glyph " << index;
    EXPECT_NEAR(b.xMax, exact.xMax * scale, kTol) << "glyph " << index;
    EXPECT_NEAR(b.yMin, exact.yMin * scale, kTol) << "glyph " << index;
    EXPECT_NEAR(b.yMax, exact.yMax * scale, kTol) << "glyph " << index;
    EXPECT_GE(b.xMin, cbox.xMin * scale - kTol);
    EXPECT_LE(b.xMax, cbox.xMax * scale + kTol);
    EXPECT_GE(b.yMin, cbox.yMin * scale - kTol);
    EXPECT_LE(b.yMax, cbox.yMax * scale + kTol);

    g = g->RebuildByContainment();
    ForEachNode(g, [&](CCurveGroup* n, int depth) {
      if (IsPointContour(*n->curve)) return;
      ++contours;
      const bool clockwise = n->curve->SignedArea() < 0;
      if (clockwise != (depth % 2 == 0)) ++misnested;
    });
    g->NormalizeOrientation();
    ForEachNode(g, [&](CCurveGroup* n, int depth) {
      ASSERT_TRUE(n->curve->IsClosed()) << "glyph " << index;
      if (IsPointContour(*n->curve)) return;
      EXPECT_EQ(FloatSign(n->curve->SignedArea()), depth % 2 == 0 ? 1 : -1) << "glyph " << index;
    });

    const std::string text = WriteToString(*g);
    std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    CCurveGroup back;
    int code = 0;
    EXPECT_TRUE(ReadInt(f, &code) && back.Read(f)) << "glyph " << index;
    std::fclose(f);
    EXPECT_EQ(WriteToString(back), text) << "glyph " << index;
    delete g;
  }
  EXPECT_GT(glyphs, 5000);
  // A few composite glyphs overlap their components (an ogonek running into
  // its letter) or draw a filled piece the wrong way round; their nesting
  // cannot follow the font's orientation. Every point-in-curve answer behind
  // the nesting agrees with a winding test, so these 38 of 15985 contours are
  // the font's own; rays along level stretches made of quadratics used to add
  // four more, and a fault in the containment tests would add far more.
  EXPECT_LT(misnested * 400, contours) << misnested << " of " << contours;
}

}  // namespace
