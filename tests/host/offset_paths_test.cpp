// The offset command's paths: written unpainted, outlines too long for a
// path left out with a warning, and a path the host does not make reported.
#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "host/art_conversion.h"
#include "host/selection_effect.h"
#include "plugin_fixture.h"

namespace {

// A closed polygon of n corners on a circle of the radius around (cx, cy),
// its segments linked as one chain (appending one by one walks the curve).
CCurve* Polygon(int n, float cx, float cy, float radius) {
  auto* curve = new (std::nothrow) CCurve;
  curve->start = RPoint2(cx + radius, cy);
  CCurveSeg* first = nullptr;
  CCurveSeg* last = nullptr;
  for (int i = 1; i <= n; ++i) {
    const double a = 2 * M_PI * (i % n) / n;
    auto* seg = new (std::nothrow) CCurveSeg(float(cx + radius * std::cos(a)),
                                             float(cy + radius * std::sin(a)));
    if (last) last->next = seg, seg->prev = last;
    else first = seg;
    last = seg;
  }
  curve->SetSegments(first);
  return curve;
}

class OffsetPaths : public PluginFixture {
 protected:
  HostArt NewGroup() {
    HostArt group = nullptr;
    EXPECT_EQ(Suites().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &group), kHostNoErr);
    return group;
  }
  int Children(HostArt group) {
    int n = 0;
    for (HostArtObject* a = group->firstChild; a; a = a->next) ++n;
    return n;
  }
};

TEST_F(OffsetPaths, WrittenPathsHaveNeitherFillNorStroke) {
  CCurveGroup shapes;
  ASSERT_TRUE(shapes.AddCurve(Polygon(4, 0, 0, 20)));
  HostArt group = WriteOffsetPaths(&shapes, 3);
  ASSERT_TRUE(group);
  ASSERT_EQ(Children(group), 1);
  PathStyle style{};
  ASSERT_EQ(Suites().pathStyle->GetPathStyle(group->firstChild, &style), kHostNoErr);
  EXPECT_FALSE(style.fillPaint);
  EXPECT_FALSE(style.strokePaint);
  EXPECT_FLOAT_EQ(style.strokeWidth, 1.0f);
  EXPECT_TRUE(messages.empty());
}

// A curve of exactly as many anchors as a path holds is written; one more
// is left out and counted, the others are written.
TEST_F(OffsetPaths, OutlinesLongerThanAPathHoldsAreCountedNotDroppedSilently) {
  for (int corners : {kMaxPathAnchors, kMaxPathAnchors + 1}) {
    SCOPED_TRACE(corners);
    CCurveGroup shapes;
    ASSERT_TRUE(shapes.AddCurve(Polygon(corners, 0, 0, 100000)));
    ASSERT_TRUE(shapes.AddCurve(Polygon(4, 300000, 0, 10)));
    HostArt group = NewGroup();
    int tooLong = -1;
    ASSERT_TRUE(CurvesToPaths(&shapes, group, &tooLong));
    const bool fits = corners <= kMaxPathAnchors;
    EXPECT_EQ(tooLong, fits ? 0 : 1);
    EXPECT_EQ(Children(group), fits ? 2 : 1);
  }
  // The offset command says so.
  CCurveGroup shapes;
  ASSERT_TRUE(shapes.AddCurve(Polygon(kMaxPathAnchors + 1000, 0, 0, 100000)));
  HostArt group = WriteOffsetPaths(&shapes, 1);
  ASSERT_TRUE(group);
  EXPECT_EQ(Children(group), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Warning");
  EXPECT_NE(messages[0].text.find("1 offset outline has more than 32767 anchors"), std::string::npos)
      << messages[0].text;
}

TEST_F(OffsetPaths, PathTheHostDoesNotMakeIsAFailure) {
  CCurveGroup shapes;
  ASSERT_TRUE(shapes.AddCurve(Polygon(4, 0, 0, 20)));
  // A path holds no art: the host makes no path inside it.
  HostArt notAGroup = NewPath({Corner(0, 0), Corner(1, 0), Corner(1, 1)}, true);
  EXPECT_FALSE(CurvesToPaths(&shapes, notAGroup));
  EXPECT_EQ(notAGroup->firstChild, nullptr);
}

}  // namespace
