/*
 * Tests the host's art suite on the fixture's document. They cover where NewArt puts new art for
 * each paint order, and which kinds and placements it refuses while making nothing. They check
 * that DisposeArt removes a whole subtree and then refuses its handles, and what fails once the
 * document is taken away. They show how one art set is refilled from the selection and from lists
 * of match specifications. Art is made through the fixture's New helper and read back through the
 * art and artSet tables; Children lists a group's children from bottom to top.
 */
#include "host_fixture.h"

using ArtSuiteTest = HostFixture;

// Inside-on-top adds above the group's existing children and inside-on-bottom below them, so the
// three calls give bottom, first, top.
TEST_F(ArtSuiteTest, PaintOrdersPlaceNewArt) {
  HostArt group = New(kGroupArt);
  HostArt first = New(kPathArt, kPlaceInsideOnTop, group);
  HostArt top = New(kPathArt, kPlaceInsideOnTop, group);
  HostArt bottom = New(kRasterArt, kPlaceInsideOnBottom, group);
  EXPECT_EQ(Children(group), (std::vector<HostArt>{bottom, first, top}));

  // Above all art: on top of the document, outside every group.
  HostArt above = New(kGroupArt);
  // GetArtSibling gives the art painted next above at the same level: the group's sibling is the
  // later top-level art, and the topmost art has none.
  HostArt sibling = nullptr;
  ASSERT_EQ(art->GetArtSibling(group, &sibling), kHostNoErr);
  EXPECT_EQ(sibling, above);
  ASSERT_EQ(art->GetArtSibling(above, &sibling), kHostNoErr);
  EXPECT_EQ(sibling, nullptr);
  // The reference is ignored for art above all.
  HostArt ignored = New(kPathArt, kPlaceAboveAll, group);
  EXPECT_EQ(Children(group).size(), 3u);
  ASSERT_EQ(art->GetArtSibling(above, &sibling), kHostNoErr);
  EXPECT_EQ(sibling, ignored);
}

// Only group, path, compound path and raster art can be made; text, placed, a kind of 0 and
// kAnyArt are each refused with a bad-parameter error.
TEST_F(ArtSuiteTest, KindsOfNewArt) {
  struct Case {
    std::int16_t kind;
    HostErr err;
  } cases[] = {{kGroupArt, kHostNoErr},       {kPathArt, kHostNoErr},   {kCompoundPathArt, kHostNoErr},
               {kRasterArt, kHostNoErr},      {kTextArt, kHostBadParameterErr},
               {kPlacedArt, kHostBadParameterErr}, {0, kHostBadParameterErr}, {kAnyArt, kHostBadParameterErr}};
  for (const Case& c : cases) {
    HostArt made = nullptr;
    EXPECT_EQ(art->NewArt(c.kind, kPlaceAboveAll, nullptr, &made), c.err) << c.kind;
    // A refused call returns no art, so its type is not read.
    if (c.err != kHostNoErr) continue;
    std::int16_t kind = 0;
    ASSERT_EQ(art->GetArtType(made, &kind), kHostNoErr);
    EXPECT_EQ(kind, c.kind);
  }
}

// Each case is refused before anything is made: no container, a path as container, paint orders
// outside 3 to 5, or non-paths inside a compound path.
TEST_F(ArtSuiteTest, RefusedPlacements) {
  HostArt group = New(kGroupArt);
  HostArt pathArt = New(kPathArt);
  HostArt compound = New(kCompoundPathArt);
  struct Case {
    std::int16_t kind, order;
    HostArt reference;
    HostErr err;
  } cases[] = {
      {kPathArt, kPlaceInsideOnTop, nullptr, kHostBadParameterErr},       // inside nothing
      {kPathArt, kPlaceInsideOnTop, pathArt, kHostWrongArtKindErr},       // a path holds no art
      {kPathArt, 1, group, kHostBadParameterErr},                         // orders other than 3, 4, 5
      {kPathArt, 6, group, kHostBadParameterErr},
      {kGroupArt, kPlaceInsideOnTop, compound, kHostBadParameterErr},     // compound paths hold paths
      {kRasterArt, kPlaceInsideOnBottom, compound, kHostBadParameterErr},
  };
  for (const Case& c : cases) {
    HostArt made = nullptr;
    EXPECT_EQ(art->NewArt(c.kind, c.order, c.reference, &made), c.err) << c.kind << " " << c.order;
    // A refused call must leave the out handle null and, as checked below, put nothing into the
    // group.
    EXPECT_EQ(made, nullptr);
  }
  EXPECT_TRUE(Children(group).empty());
  // The same compound path takes a path, so the refusals above depend on the kind placed inside
  // it.
  EXPECT_NE(New(kPathArt, kPlaceInsideOnTop, compound), nullptr);
}

TEST_F(ArtSuiteTest, DisposeRemovesTheArtAndEverythingInside) {
  HostArt outer = New(kGroupArt);
  HostArt keep = New(kPathArt, kPlaceInsideOnTop, outer);
  HostArt inner = New(kGroupArt, kPlaceInsideOnTop, outer);
  HostArt deep = New(kCompoundPathArt, kPlaceInsideOnTop, inner);
  HostArt part = New(kPathArt, kPlaceInsideOnTop, deep);
  HostArt after = New(kPathArt, kPlaceInsideOnTop, outer);

  // Disposing `inner` also removes the compound path and path nested in it, while `keep` and
  // `after` stay in their order.
  ASSERT_EQ(art->DisposeArt(inner), kHostNoErr);
  EXPECT_EQ(Children(outer), (std::vector<HostArt>{keep, after}));
  for (HostArt gone : {inner, deep, part}) {
    std::int16_t kind = 0;
    // The handles of every removed art are refused, not just the one passed to DisposeArt.
    EXPECT_EQ(art->GetArtType(gone, &kind), kHostBadParameterErr) << "disposed handles are refused";
  }
  // A second dispose of the same handle and a null handle are both bad parameters.
  EXPECT_EQ(art->DisposeArt(inner), kHostBadParameterErr);
  EXPECT_EQ(art->DisposeArt(nullptr), kHostBadParameterErr);
}

TEST_F(ArtSuiteTest, WithoutADocumentNothingIsMade) {
  // With the document taken, the calls that need one return kHostNoDocumentErr, while making an
  // empty art set still succeeds.
  auto doc = app.TakeDocument();
  HostArt made = nullptr;
  EXPECT_EQ(art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &made), kHostNoDocumentErr);
  HostArtSet set = nullptr;
  ASSERT_EQ(artSet->NewArtSet(&set), kHostNoErr);
  EXPECT_EQ(artSet->SelectedArtSet(set), kHostNoDocumentErr);
  artSet->DisposeArtSet(&set);
  HostDictionary d = nullptr;
  EXPECT_EQ(document->GetDictionary(&d), kHostNoDocumentErr);
}

TEST_F(ArtSuiteTest, ArtSetsHoldTheSelectionAndMatchingArt) {
  HostArt group = New(kGroupArt);
  HostArt a = New(kPathArt, kPlaceInsideOnTop, group);
  HostArt compound = New(kCompoundPathArt, kPlaceInsideOnTop, group);
  HostArt part = New(kPathArt, kPlaceInsideOnTop, compound);
  HostArt r = New(kRasterArt);
  HostArt loose = New(kPathArt);
  HostDocument* doc = app.Document();
  // Selection is by art, so `group` and `loose` stay unselected.
  doc->Select(compound, true);  // selects its part too
  doc->Select(r, true);

  HostArtSet set = nullptr;
  ASSERT_EQ(artSet->NewArtSet(&set), kHostNoErr);
  auto contents = [&] {
    std::vector<HostArt> out;
    // Starting at -1 means a failed count reads no entries.
    std::int32_t n = -1;
    EXPECT_EQ(artSet->CountArtSet(set, &n), kHostNoErr);
    for (std::int32_t i = 0; i < n; ++i) {
      HostArt x = nullptr;
      EXPECT_EQ(artSet->IndexArtSet(set, i, &x), kHostNoErr);
      out.push_back(x);
    }
    return out;
  };
  ASSERT_EQ(artSet->SelectedArtSet(set), kHostNoErr);
  // The selected set lists art in document order, the compound path before its part.
  EXPECT_EQ(contents(), (std::vector<HostArt>{compound, part, r}));

  // In each ArtSpec the second field picks the flags compared and the third their wanted values.
  // So selected-and-selected keeps only selected paths, selected-and-0 only unselected ones, and
  // several specs add up their matches.
  struct Case {
    std::vector<ArtSpec> specs;
    std::vector<HostArt> expected;
  } cases[] = {
      {{{kPathArt, 0, 0}}, {a, part, loose}},
      {{{kPathArt, kArtSelected, kArtSelected}}, {part}},
      {{{kPathArt, kArtSelected, 0}}, {a, loose}},
      {{{kPathArt, kArtSelected, kArtSelected}, {kRasterArt, kArtSelected, kArtSelected}}, {part, r}},
      {{{kAnyArt, 0, 0}}, {group, a, compound, part, r, loose}},
      {{{kTextArt, 0, 0}}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    // The set is reused, and each match replaces its contents rather than adding to them.
    ASSERT_EQ(artSet->MatchingArtSet(c.specs.data(), std::int16_t(c.specs.size()), set), kHostNoErr);
    EXPECT_EQ(contents(), c.expected) << "specs " << c.specs.size();
  }
  HostArt x = nullptr;
  // Indices run from 0 to count minus one, so -1 is refused.
  EXPECT_EQ(artSet->IndexArtSet(set, -1, &x), kHostBadParameterErr);
  EXPECT_EQ(artSet->IndexArtSet(set, 0, &x), kHostBadParameterErr);  // the last match was empty
  // Disposing clears the caller's handle as well as the set.
  EXPECT_EQ(artSet->DisposeArtSet(&set), kHostNoErr);
  EXPECT_EQ(set, nullptr);
}
