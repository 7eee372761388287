/*
 * Checks that outlining a text object inserts a group of glyph paths right after the text in the
 * root's child list, at the place where the text is drawn. Bounds and Grow gather the extent of
 * every segment point of an object and all its descendants. TopLevel lists the root's children in
 * order, so positions and counts can be compared before and after outlining and disposal.
 */
#include <algorithm>
#include <limits>

#include "host_fixture.h"

using TextOutlineTest = HostFixture;

namespace {

struct Bounds {
  // The bounds start inverted, with the minimum at the largest float and the maximum at its
  // negative, so the first point sets all four edges. Art with no points leaves them inverted.
  float xMin = std::numeric_limits<float>::max(), xMax = -xMin, yMin = xMin, yMax = -xMin;
};

void Grow(Bounds& b, const HostArtObject* o) {
  for (const PathSegment& s : o->segments) {
    b.xMin = std::min(b.xMin, s.p.x);
    b.xMax = std::max(b.xMax, s.p.x);
    b.yMin = std::min(b.yMin, s.p.y);
    b.yMax = std::max(b.yMax, s.p.y);
  }
  // Recursion covers the glyph group, each compound path and its parts, since only the leaf paths
  // hold segments.
  for (const HostArtObject* c = o->firstChild; c; c = c->next) Grow(b, c);
}

std::vector<HostArt> TopLevel(HostDocument* doc) {
  std::vector<HostArt> out;
  for (HostArtObject* a = doc->Root()->firstChild; a; a = a->next) out.push_back(a);
  return out;
}

}  // namespace

TEST_F(TextOutlineTest, GlyphsBecomeClosedPathsAtTheTextsPlace) {
  HostDocument* doc = app.Document();
  HostArtObject* t = doc->InsertArt(kTextArt, doc->Root(), nullptr);
  t->text = "Hi o";
  t->font = "DejaVu Sans";
  t->fontSize = 100;
  t->position = {10, 0};
  // Text space is y-down; the document y-up.
  t->userToDocument = Affine{1, 0, 0, -1, 0, 0};
  HostArt after = New(kPathArt);

  HostArt outline = nullptr;
  ASSERT_EQ(text->CreateTextOutline(t, &outline), kHostNoErr);
  std::vector<HostArt> top = TopLevel(doc);
  // These are the text, its outline and `after`, which was added last.
  ASSERT_EQ(top.size(), 3u);
  EXPECT_EQ(top[1], outline) << "the outline sits right above the text";
  EXPECT_EQ(top[2], after);

  // H is one contour; i (dot and stem) and o (with its hole) are compound
  // paths; the space has no ink.
  std::vector<HostArt> glyphs = Children(outline);
  ASSERT_EQ(glyphs.size(), 3u);
  std::int16_t kinds[3];
  for (int i = 0; i < 3; ++i) art->GetArtType(glyphs[i], &kinds[i]);
  EXPECT_EQ(kinds[0], kPathArt);
  EXPECT_EQ(kinds[1], kCompoundPathArt);
  EXPECT_EQ(kinds[2], kCompoundPathArt);
  EXPECT_EQ(Children(glyphs[2]).size(), 2u);
  for (HostArt part : Children(glyphs[2])) {
    bool closed = false;
    path->GetPathClosed(part, &closed);
    EXPECT_TRUE(closed);
  }

  // Cap height about 0.73 em above the baseline at y = 0, starting at x = 10.
  Bounds b;
  Grow(b, outline);
  EXPECT_NEAR(b.yMax, 73, 3);
  EXPECT_NEAR(b.yMin, 0, 2);
  // The H's left side bearing moves ink past x = 10, and four characters at size 100 reach past x
  // = 150.
  EXPECT_GT(b.xMin, 10);
  EXPECT_LT(b.xMin, 25);
  EXPECT_GT(b.xMax, 150);

  // Outlining again gives a second, independent group.
  HostArt second = nullptr;
  ASSERT_EQ(text->CreateTextOutline(t, &second), kHostNoErr);
  EXPECT_NE(second, outline);
  ASSERT_EQ(art->DisposeArt(second), kHostNoErr);
  ASSERT_EQ(art->DisposeArt(outline), kHostNoErr);
  // Only the text and `after` remain once both outline groups are gone.
  EXPECT_EQ(TopLevel(doc).size(), 2u);
}

TEST_F(TextOutlineTest, OnlyTextIsOutlined) {
  HostArt out = nullptr;
  EXPECT_EQ(text->CreateTextOutline(New(kPathArt), &out), kHostWrongArtKindErr);
  EXPECT_EQ(text->CreateTextOutline(nullptr, &out), kHostBadParameterErr);
  // A failed call leaves the out-value null.
  EXPECT_EQ(out, nullptr);
}
