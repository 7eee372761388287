// Art conversion through the suites: the selection into a curve group and a
// curve group back into paths.
#include <gtest/gtest.h>

#include <cmath>
#include <new>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "host/art_conversion.h"
#include "host/selection_effect.h"
#include "plugin_fixture.h"
#include "support/alloc_fault.h"

namespace {

class ArtConversion : public PluginFixture {
 protected:
  CCurveGroup* Convert(bool deleteOriginals = false) {
    CCurveGroup* g = reinterpret_cast<CCurveGroup*>(1);
    ConvertSelection(deleteOriginals, &g);
    return g;
  }
  static std::vector<const CCurve*> Curves(const CCurveGroup* g) {
    std::vector<const CCurve*> out;
    for (const CCurveGroup* n = g; n; n = NextInForest(n, g))
      if (n->curve) out.push_back(n->curve);
    return out;
  }
  void Select(HostArt a) { Doc()->Select(a, true); }
};

TEST_F(ArtConversion, NothingSelectedGivesNoGroup) {
  NewPath({Corner(0, 0), Corner(10, 0), Corner(10, 10)}, true);
  EXPECT_EQ(GetSelectedArtSet(), nullptr);
  EXPECT_EQ(Convert(), nullptr);
  EXPECT_TRUE(messages.empty());
}

TEST_F(ArtConversion, RectangleOfFourCornersStartsAtItsLastAnchorAndBecomesLines) {
  Select(NewPath({Corner(0, 0), Corner(20, 0), Corner(20, 10), Corner(0, 10)}, true));
  CCurveGroup* g = Convert();
  ASSERT_TRUE(g);
  auto curves = Curves(g);
  ASSERT_EQ(curves.size(), 1u);
  const CCurve* c = curves[0];
  EXPECT_EQ(c->SegmentCount(), 4);
  EXPECT_FLOAT_EQ(c->start.x, 0);
  EXPECT_FLOAT_EQ(c->start.y, 10);
  EXPECT_FLOAT_EQ(c->LastSegment()->end.x, 0);
  EXPECT_FLOAT_EQ(c->LastSegment()->end.y, 10);
  for (const CCurveSeg* s = c->firstSeg; s; s = s->next) EXPECT_EQ(s->type, kStraightSeg);
  EXPECT_FLOAT_EQ(c->firstSeg->end.x, 0);
  EXPECT_FLOAT_EQ(c->firstSeg->end.y, 0);
  delete g;
}

// The host's closed flag is not what decides: an open path whose ends meet
// within the tolerance is closed, and one whose ends do not is left out.
TEST_F(ArtConversion, ClosingIsDecidedByTheEndsNotTheFlag) {
  struct Case {
    float endGap;
    bool flagClosed;
    bool kept;
  } cases[] = {{0.0f, false, true}, {0.00005f, false, true}, {0.01f, false, false},
               {0.0f, true, true}};
  for (const Case& k : cases) {
    app.SetDocument(std::make_unique<HostDocument>());
    messages.clear();
    std::vector<PathSegment> anchors{Corner(0, 0), Corner(30, 0), Corner(30, 30)};
    if (!k.flagClosed) anchors.push_back(Corner(k.endGap, 0));
    Select(NewPath(anchors, k.flagClosed));
    CCurveGroup* g = Convert();
    ASSERT_TRUE(g);
    EXPECT_EQ(Curves(g).size(), k.kept ? 1u : 0u) << k.endGap;
    EXPECT_EQ(MessagesWith(kInputNotClosedMessage), k.kept ? 0 : 1) << k.endGap;
    delete g;
  }
}

TEST_F(ArtConversion, ThreeOpenPathsShowTheMessageOnceAndTheClosedOnesStay) {
  for (int i = 0; i < 3; ++i)
    Select(NewPath({Corner(0, 20.0f * i), Corner(10, 20.0f * i), Corner(10, 20.0f * i + 10)}, false));
  Select(NewPath({Corner(50, 0), Corner(60, 0), Corner(60, 10)}, true));
  CCurveGroup* g = Convert();
  ASSERT_TRUE(g);
  EXPECT_EQ(Curves(g).size(), 1u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, kInputNotClosedMessage);
  EXPECT_EQ(messages[0].caption, "Error");
  EXPECT_EQ(messages[0].kind, kErrorMessage);
  delete g;
  // The count starts again with the next conversion.
  g = Convert();
  EXPECT_EQ(MessagesWith(kInputNotClosedMessage), 2);
  delete g;
}

TEST_F(ArtConversion, CompoundPathSelectedWithItsOwnChildYieldsTheChildOnce) {
  Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
    <path id="ring" d="M10 10 H90 V90 H10 Z M30 30 V70 H70 V30 Z"/></svg>)");
  HostArtObject* ring = ById("ring");
  ASSERT_EQ(ring->kind, kCompoundPathArt);
  Select(ring);  // selects its two paths too
  Select(ring->firstChild);
  CCurveGroup* g = Convert();
  ASSERT_TRUE(g);
  EXPECT_EQ(Curves(g).size(), 2u);
  delete g;
}

TEST_F(ArtConversion, TextGivesOneCurvePerOutlinePathAndLeavesNoOutlineArt) {
  Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
    <text id="t" x="10" y="60" font-family="DejaVu Sans" font-size="40">oil</text></svg>)");
  Select(ById("t"));
  const int before = ArtCount();
  CCurveGroup* g = Convert();
  ASSERT_TRUE(g);
  // "o" has two contours, "i" two (stem and dot), "l" one.
  EXPECT_EQ(Curves(g).size(), 5u);
  EXPECT_EQ(ArtCount(), before);
  delete g;
}

// Each text's outline is disposed once converted, and the host reuses the
// freed objects for the next text's outline: the later texts must still give
// every contour, path by path and by area.
TEST_F(ArtConversion, SeveralTextsGiveEveryContourOfEach) {
  Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="100">
    <g font-family="DejaVu Sans" font-size="40"><text id="a" x="10" y="60">HELLO</text>
    <text id="b" x="200" y="60">WORLD</text><text id="c" x="400" y="60">AGAIN</text></g></svg>)");
  for (bool byArea : {false, true}) {
    auto convert = [&] {
      CCurveGroup* g = nullptr;
      (byArea ? ConvertSelectionByArea : ConvertSelection)(false, &g);
      const std::size_t n = g ? Curves(g).size() : 0;
      delete g;
      return n;
    };
    std::size_t separately = 0;
    for (const char* id : {"a", "b", "c"}) {
      Doc()->Select(Doc()->Root(), false);
      Select(ById(id));
      separately += convert();
    }
    // HELLO 6 contours, WORLD 8, AGAIN 7.
    EXPECT_EQ(separately, 21u) << byArea;
    for (const char* id : {"a", "b", "c"}) Select(ById(id));
    EXPECT_EQ(convert(), separately) << byArea;
  }
}

// Exported documents (print layouts, maps) place art far from the origin,
// where floats are coarse: a square, a ring and two overlapping squares there
// must come out of the conversion for an effect as they do near the origin.
TEST_F(ArtConversion, ShapesFarFromTheOriginConvertForAnEffect) {
  for (const double at : {0.0, 4e4, 1e5, 1e6}) {
    SCOPED_TRACE(at);
    const std::string x = std::to_string(int(at)), x10 = std::to_string(int(at) + 10),
                      x15 = std::to_string(int(at) + 15);
    Open("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
         "<rect id='square' x='" + x + "' y='" + x + "' width='10' height='10'/>"
         "<path id='ring' d='M" + x + " " + x + " h40 v40 h-40 z M" + x10 + " " + x10 + " v20 h20 v-20 z'/>"
         "<g id='pair'><rect x='" + x + "' y='" + x + "' width='30' height='30'/>"
         "<rect x='" + x15 + "' y='" + x15 + "' width='30' height='30'/></g></svg>");
    struct Case {
      const char* id;
      std::size_t curves;
      float width;
    } cases[] = {{"square", 1, 10}, {"ring", 2, 40}, {"pair", 1, 45}};
    for (const Case& k : cases) {
      Doc()->Select(Doc()->Root(), false);
      Select(ById(k.id));
      SelectionShapes status;
      CCurveGroup* g = ConvertSelectionForEffect(false, &status);
      ASSERT_EQ(status, SelectionShapes::kConverted) << k.id;
      EXPECT_EQ(Curves(g).size(), k.curves) << k.id;
      const FPRect b = g->GetBounds();
      EXPECT_NEAR(b.xMin, at, 0.2) << k.id;
      EXPECT_NEAR(b.xMax - b.xMin, k.width, 0.2) << k.id;
      delete g;
    }
  }
}

// Exported logos leave subpaths without "z": an outline that returns to its
// start, a letter whose counter is a second open subpath, a filled ring. SVG
// fills them all; only a path that is stroked and open is refused.
TEST_F(ArtConversion, FilledSubpathsWithoutCloseAreShapes) {
  struct Case {
    const char* shape;
    std::size_t curves;
    bool refused;
  } cases[] = {
      {"<path d='M0 0 L40 0 L40 40 L0 40 L0 0'/>", 1, false},
      {"<path d='M0 0 L40 0 L40 40 L0 40 M10 10 L10 30 L30 30 L30 10'/>", 2, false},
      {"<path fill-rule='evenodd' d='M0 0 h40 v40 h-40 v-40 M10 10 h20 v20 h-20'/>", 2, false},
      {"<polyline points='0,0 40,0 20,30'/>", 1, false},
      {"<path d='M0 0 L40 0 L40 40 L0 0' fill='none' stroke='black'/>", 1, false},
      {"<path d='M0 0 L40 0 L40 40' fill='none' stroke='black'/>", 0, true},
      {"<line x1='0' y1='0' x2='40' y2='40' stroke='black'/>", 0, true},
  };
  for (const Case& k : cases) {
    Open(std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>") + k.shape + "</svg>");
    messages.clear();
    Doc()->ForEachArt([&](HostArtObject* a) { Doc()->Select(a, true); });
    SelectionShapes status;
    CCurveGroup* g = ConvertSelectionForEffect(false, &status);
    EXPECT_EQ(g ? Curves(g).size() : 0u, k.curves) << k.shape;
    EXPECT_EQ(MessagesWith(kInputNotClosedMessage), k.refused ? 1 : 0) << k.shape;
    delete g;
  }
}

TEST_F(ArtConversion, CurveThatPreparationCollapsesIsUsedAsDrawn) {
  // Rounded to hundredths this triangle has no area left.
  Select(NewPath({Corner(0, 0), Corner(0.004f, 0), Corner(0, 0.004f)}, true));
  CCurveGroup* g = Convert();
  ASSERT_TRUE(g);
  auto curves = Curves(g);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_EQ(curves[0]->SegmentCount(), 3);
  EXPECT_EQ(curves[0]->firstSeg->type, kCubicSeg);
  EXPECT_FLOAT_EQ(curves[0]->firstSeg->end.x, 0);
  delete g;
}

// Every selected object goes, whatever its kind, and a selected group's
// content is converted before the group goes.
TEST_F(ArtConversion, DeleteOriginalsRemovesEverySelectedObjectAfterConverting) {
  Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
    <g id="g"><rect x="0" y="0" width="10" height="10"/><rect x="20" y="0" width="10" height="10"/></g>
    <path id="open" d="M0 50 L10 50 L10 60" fill="none" stroke="black"/>
    <rect id="kept" x="50" y="50" width="10" height="10"/></svg>)");
  Select(ById("g"));
  Select(ById("open"));
  CCurveGroup* g = Convert(true);
  ASSERT_TRUE(g);
  EXPECT_EQ(Curves(g).size(), 2u);
  EXPECT_EQ(Doc()->FindById("g"), nullptr);
  EXPECT_EQ(Doc()->FindById("open"), nullptr);
  EXPECT_NE(Doc()->FindById("kept"), nullptr);
  EXPECT_EQ(ArtCount(), 1);
  delete g;
}

TEST_F(ArtConversion, PerObjectConversionTakesOpenPathsWithoutAMessage) {
  HostArt open = NewPath({Corner(0, 0), Corner(10, 0), Corner(10, 10)}, false);
  CCurveGroup* g = ConvertArt(open, false);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->curve->SegmentCount(), 2);
  EXPECT_EQ(g->curve->firstSeg->type, kCubicSeg);
  EXPECT_TRUE(messages.empty());
  delete g;
  g = ConvertArt(open, true);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->curve->firstSeg->type, kStraightSeg);
  delete g;
  HostArt group = nullptr;
  ASSERT_EQ(Suites().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group), kHostNoErr);
  EXPECT_EQ(ConvertArt(group, true), nullptr);
}

// The anchors CurvesToPaths writes for a closed and an open curve, one
// segment of each kind.
TEST_F(ArtConversion, CurvesToPathsWritesClosedAndOpenPaths) {
  CCurveGroup* g = new (std::nothrow) CCurveGroup;
  // Closed: a line, a quadratic and a cubic back to the start.
  CCurve* closed = new (std::nothrow) CCurve;
  closed->start = RPoint2(0, 0);
  closed->AppendSegment(new (std::nothrow) CCurveSeg(30, 0));
  CQuadSeg* q = new (std::nothrow) CQuadSeg;
  q->ctrl = RPoint2(30, 30);
  q->end = RPoint2(0, 30);
  closed->AppendSegment(q);
  closed->AppendSegment(new (std::nothrow) CCubicSeg(RPoint2(0, 30), RPoint2(-5, 20), RPoint2(-5, 10), RPoint2(0, 0)));
  ASSERT_TRUE(g->AddCurve(closed));
  CCurve* open = new (std::nothrow) CCurve;
  open->start = RPoint2(100, 0);
  open->AppendSegment(new (std::nothrow) CCurveSeg(130, 0));
  open->AppendSegment(new (std::nothrow) CCurveSeg(130, 30));
  ASSERT_TRUE(g->AddCurve(open));
  HostArt group = nullptr;
  ASSERT_EQ(Suites().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group), kHostNoErr);
  ASSERT_TRUE(CurvesToPaths(g, group));
  // The caller's group is unchanged.
  EXPECT_EQ(closed->firstSeg->next->type, kQuadSeg);

  HostArtObject* first = group->firstChild;
  ASSERT_TRUE(first && first->next && !first->next->next);
  ASSERT_EQ(first->segments.size(), 3u);
  EXPECT_TRUE(first->closed);
  const PathSegment& a0 = first->segments[0];
  EXPECT_FLOAT_EQ(a0.p.x, 0);
  EXPECT_FLOAT_EQ(a0.in.x, -5);  // the cubic's second control
  EXPECT_FLOAT_EQ(a0.in.y, 10);
  EXPECT_FLOAT_EQ(a0.out.x, 10);  // a third along the line
  const PathSegment& a1 = first->segments[1];
  EXPECT_FLOAT_EQ(a1.p.x, 30);
  EXPECT_FLOAT_EQ(a1.in.x, 20);  // two thirds along the line
  EXPECT_FLOAT_EQ(a1.out.x, 30);  // (2Q + S) / 3
  EXPECT_FLOAT_EQ(a1.out.y, 20);
  const PathSegment& a2 = first->segments[2];
  EXPECT_FLOAT_EQ(a2.in.x, 20);  // (Q + 2E) / 3
  EXPECT_FLOAT_EQ(a2.in.y, 30);
  EXPECT_FLOAT_EQ(a2.out.x, -5);
  EXPECT_FALSE(a2.corner);

  HostArtObject* second = first->next;
  ASSERT_EQ(second->segments.size(), 3u);
  EXPECT_FALSE(second->closed);
  EXPECT_FLOAT_EQ(second->segments[0].in.x, 100);  // the start itself
  const PathSegment& last = second->segments[2];
  EXPECT_FLOAT_EQ(last.out.x, last.p.x);
  EXPECT_FLOAT_EQ(last.out.y, last.p.y);
  EXPECT_FALSE(second->style.strokePaint);
  EXPECT_FALSE(second->style.fillPaint);
  delete g;
}

TEST_F(ArtConversion, AllocationFailuresInConvertSelectionAndCurvesToPaths) {
  Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
    <path id="a" d="M10 10 C40 0 60 0 90 10 L90 90 H10 Z M30 30 V70 H70 V30 Z"/>
    <circle id="b" cx="50" cy="50" r="20"/></svg>)");
  Select(ById("a"));
  Select(ById("b"));
  const int points = WalkAllocationFailures([&] {
    CCurveGroup* g = nullptr;
    ConvertSelection(false, &g);
    const bool ok = g && Curves(g).size() == 3;
    delete g;
    return ok;
  });
  EXPECT_GT(points, 10);
  CCurveGroup* g = Convert();
  ASSERT_TRUE(g);
  HostArt group = nullptr;
  ASSERT_EQ(Suites().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group), kHostNoErr);
  WalkAllocationFailures([&] { return CurvesToPaths(g, group); });
  delete g;
}

}  // namespace
