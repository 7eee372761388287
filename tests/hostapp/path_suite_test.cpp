/*
 * Exercises the host's path and path-style suites through the fixture's acquired tables: anchors
 * read and written in runs, paths resized and closed, runs outside a path and art that is not a
 * path refused, and one style shared by a compound path and its parts. Every test makes its art
 * with New, so each starts from the fixture's empty document.
 */
#include "host_fixture.h"

using PathSuiteTest = HostFixture;

namespace {
// Handles sit one unit left and right of the point, so in and out differ and a swap of the two
// would fail Same.
PathSegment Anchor(float x, float y, bool corner = false) {
  return PathSegment{{x, y}, {x - 1, y}, {x + 1, y}, corner};
}
// Compares every field exactly, since anchors written are expected back unchanged, not recomputed.
bool Same(const PathSegment& a, const PathSegment& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.in.x == b.in.x && a.in.y == b.in.y && a.out.x == b.out.x &&
         a.out.y == b.out.y && a.corner == b.corner;
}
}  // namespace

TEST_F(PathSuiteTest, SegmentsAreReadAndWrittenByRuns) {
  HostArt p = New(kPathArt);
  std::int16_t n = -1;
  ASSERT_EQ(path->GetPathSegmentCount(p, &n), kHostNoErr);
  EXPECT_EQ(n, 0);
  bool closed = true;
  ASSERT_EQ(path->GetPathClosed(p, &closed), kHostNoErr);
  EXPECT_FALSE(closed) << "new paths are open";

  // The count comes first: the next test shows a run reaching past the count is refused.
  ASSERT_EQ(path->SetPathSegmentCount(p, 5), kHostNoErr);
  PathSegment run[5] = {Anchor(0, 0), Anchor(1, 2, true), Anchor(3, 4), Anchor(5, 6, true), Anchor(7, 8)};
  // Two runs, anchors 0 to 1 and 2 to 4, together cover the path, so the whole read below checks
  // that runs join without gap or overlap.
  ASSERT_EQ(path->SetPathSegments(p, 0, 2, run), kHostNoErr);
  ASSERT_EQ(path->SetPathSegments(p, 2, 3, run + 2), kHostNoErr);
  PathSegment back[5];
  ASSERT_EQ(path->GetPathSegments(p, 0, 5, back), kHostNoErr);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(Same(back[i], run[i])) << i;
  PathSegment middle[2];
  ASSERT_EQ(path->GetPathSegments(p, 1, 2, middle), kHostNoErr);
  EXPECT_TRUE(Same(middle[0], run[1]));
  EXPECT_TRUE(Same(middle[1], run[2]));

  // Shrinking keeps the leading anchors; growing adds anchors at the origin.
  ASSERT_EQ(path->SetPathSegmentCount(p, 2), kHostNoErr);
  // After shrinking to 2 and growing to 3, anchor 1 still equals run[1] and anchor 2 equals a
  // value-initialised segment: point and handles at zero, not a corner.
  ASSERT_EQ(path->SetPathSegmentCount(p, 3), kHostNoErr);
  ASSERT_EQ(path->GetPathSegments(p, 0, 3, back), kHostNoErr);
  EXPECT_TRUE(Same(back[1], run[1]));
  EXPECT_TRUE(Same(back[2], PathSegment{}));

  ASSERT_EQ(path->SetPathClosed(p, true), kHostNoErr);
  ASSERT_EQ(path->GetPathClosed(p, &closed), kHostNoErr);
  EXPECT_TRUE(closed);
}

TEST_F(PathSuiteTest, RunsOutsideThePathAndOtherArtAreRefused) {
  HostArt p = New(kPathArt);
  ASSERT_EQ(path->SetPathSegmentCount(p, 3), kHostNoErr);
  PathSegment buf[4] = {Anchor(9, 9), Anchor(9, 9), Anchor(9, 9), Anchor(9, 9)};
  // Against the 3-anchor path: a negative start, 4 anchors from 0, anchors 2 to 3 ending past 2, a
  // start of 3 with one anchor, and a negative count; get and set both refuse each.
  struct Run {
    std::int16_t first, count;
  } runs[] = {{-1, 1}, {0, 4}, {2, 2}, {3, 1}, {0, -1}};
  for (const Run& r : runs) {
    EXPECT_EQ(path->GetPathSegments(p, r.first, r.count, buf), kHostBadParameterErr) << r.first << "," << r.count;
    EXPECT_EQ(path->SetPathSegments(p, r.first, r.count, buf), kHostBadParameterErr) << r.first << "," << r.count;
  }
  EXPECT_EQ(path->SetPathSegmentCount(p, -1), kHostBadParameterErr);
  // Start 3 with count 0 is the end of the path and moves nothing.
  EXPECT_EQ(path->GetPathSegments(p, 3, 0, buf), kHostNoErr) << "an empty run at the end is fine";

  // A group, and a null art, are refused by path calls.
  HostArt g = New(kGroupArt);
  std::int16_t n = 0;
  bool closed = false;
  EXPECT_EQ(path->GetPathSegmentCount(g, &n), kHostBadParameterErr);
  EXPECT_EQ(path->SetPathClosed(g, true), kHostBadParameterErr);
  EXPECT_EQ(path->GetPathClosed(nullptr, &closed), kHostBadParameterErr);
}

TEST_F(PathSuiteTest, StylesGoToTheCompoundPathAsAWhole) {
  PathStyle current{};
  // The current style by default fills, does not stroke, and has a stroke width of 1.
  ASSERT_EQ(pathStyle->GetCurrentPathStyle(&current), kHostNoErr);
  EXPECT_TRUE(current.fillPaint);
  EXPECT_FALSE(current.strokePaint);
  EXPECT_EQ(current.strokeWidth, 1.0f);

  HostArt compound = New(kCompoundPathArt);
  HostArt a = New(kPathArt, kPlaceInsideOnTop, compound);
  HostArt b = New(kPathArt, kPlaceInsideOnTop, compound);
  PathStyle style{};
  style.fillPaint = false;
  style.fillColor = {kFourColor, {0, 0, 0, 0}};
  style.strokePaint = false;
  style.strokeColor = {kThreeColor, {0, 0, 0, 0}};
  style.strokeWidth = 1.0f;
  style.evenOdd = true;
  // Setting the style on part a alone; the loop reads the compound's and sibling b's style fields
  // directly, showing it reached both, and the compound is flagged as changed.
  ASSERT_EQ(pathStyle->SetPathStyle(a, &style), kHostNoErr);
  for (HostArtObject* o : {static_cast<HostArtObject*>(compound), static_cast<HostArtObject*>(b)}) {
    EXPECT_FALSE(o->style.fillPaint);
    EXPECT_TRUE(o->style.evenOdd);
  }
  EXPECT_TRUE(compound->styleChanged);
  for (HostArt o : {compound, a, b}) {
    PathStyle read{};
    ASSERT_EQ(pathStyle->GetPathStyle(o, &read), kHostNoErr);
    EXPECT_FALSE(read.fillPaint);
    EXPECT_TRUE(read.evenOdd);
  }
  PathStyle unread{};
  EXPECT_EQ(pathStyle->GetPathStyle(New(kGroupArt), &unread), kHostBadParameterErr);

  // Each bad copy changes one field of the accepted style: a colour component of 1.5, colour kind
  // 7, a stroke width of -1; each is refused, as is any style set on a raster.
  PathStyle bad = style;
  bad.fillColor.c[0] = 1.5f;
  EXPECT_EQ(pathStyle->SetPathStyle(a, &bad), kHostBadParameterErr);
  bad = style;
  bad.strokeColor.kind = 7;
  EXPECT_EQ(pathStyle->SetPathStyle(a, &bad), kHostBadParameterErr);
  bad = style;
  bad.strokeWidth = -1;
  EXPECT_EQ(pathStyle->SetPathStyle(a, &bad), kHostBadParameterErr);
  EXPECT_EQ(pathStyle->SetPathStyle(New(kRasterArt), &style), kHostBadParameterErr);
}
