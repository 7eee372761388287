// The selection as an effect's input fills what the document fills: every
// path and compound path by its own fill rule, and the union of them, so
// that one object covering another's hole fills it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/winding.h"
#include "host/selection_effect.h"
#include "plugin_fixture.h"
#include "support/alloc_fault.h"

namespace {

constexpr float kPageHeight = 100;

struct Probe {
  float x, y;  // SVG coordinates
  bool filled;
};

struct Case {
  const char* name;
  const char* body;  // the SVG content of a 100 x 100 page
  std::vector<Probe> probes;
};

class SelectionArea : public PluginFixture {
 protected:
  CCurveGroup* ConvertAll(const std::string& body) {
    Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)" + body + "</svg>");
    for (HostArtObject* a = Doc()->Root()->firstChild; a; a = a->next) Doc()->Select(a, true);
    SelectionShapes status;
    return ConvertSelectionForEffect(false, &status);
  }
};

// The windings of all the loops round the point added up: the loops keep the
// area on their left, so this is 1 inside and 0 outside.
int Winding(const CCurveGroup* g, float x, float y) {
  int w = 0;
  for (const CCurveGroup* n = g; n; n = NextInForest(n, g)) {
    if (n->curve) w += WindingNumber(*n->curve, RPoint2(x, kPageHeight - y));
  }
  return w;
}

TEST_F(SelectionArea, EveryObjectFillsByItsOwnRuleAndTheSelectionAsTheirUnion) {
  const Case cases[] = {
      // A ring (its hole drawn the other way round) and a square in the hole.
      {"square in another path's hole",
       R"(<path d="M10 10H90V90H10Z M30 30V70H70V30Z"/><rect x="40" y="40" width="20" height="20"/>)",
       {{20, 20, true}, {35, 35, false}, {50, 50, true}}},
      // A path drawn inside the area of another, without crossing it.
      {"path inside another path's area",
       R"(<rect x="10" y="10" width="80" height="80"/><path d="M20 20h10v10h-10z"/>)",
       {{15, 15, true}, {25, 25, true}, {50, 50, true}}},
      {"nested same way round, non-zero", R"(<path d="M10 10H90V90H10Z M30 30H70V70H30Z"/>)",
       {{20, 20, true}, {50, 50, true}, {95, 95, false}}},
      {"nested same way round, even-odd", R"(<path fill-rule="evenodd" d="M10 10H90V90H10Z M30 30H70V70H30Z"/>)",
       {{20, 20, true}, {50, 50, false}}},
      {"nested the other way round, non-zero", R"(<path d="M10 10H90V90H10Z M30 30V70H70V30Z"/>)",
       {{20, 20, true}, {50, 50, false}}},
      // A path that goes round a square and then the same way round a
      // smaller one inside, in and out through two lines that cross: wound
      // twice, the inner square fills by non-zero and is a hole by even-odd.
      {"wound twice, non-zero", R"(<path d="M10 10H82V82H10V13L28 28H64V64H28V31Z"/>)",
       {{75, 75, true}, {46, 46, true}, {95, 95, false}}},
      {"wound twice, even-odd", R"(<path fill-rule="evenodd" d="M10 10H82V82H10V13L28 28H64V64H28V31Z"/>)",
       {{75, 75, true}, {46, 46, false}}},
      // Two rings whose outlines run 0.004 apart, the second only over the
      // top half: the hole of each stays where no ring covers it.
      {"rings with outlines a hair apart",
       R"(<path d="M10 10H90V90H10Z M30 30V70H70V30Z"/>
          <path d="M10.004 10.004H90V50H10.004Z M30.004 30.004V45H70V30.004Z"/>)",
       {{20, 20, true}, {50, 40, false}, {50, 47, true}, {50, 60, false}, {20, 80, true}}},
      // A glyph-like pair: the hole of one object's even-odd fill covered by
      // another object's ring.
      {"even-odd hole covered by a ring",
       R"(<path fill-rule="evenodd" d="M10 10H90V90H10Z M30 30H70V70H30Z"/>
          <path d="M35 35H65V65H35Z M45 45V55H55V45Z"/>)",
       {{20, 20, true}, {32, 32, false}, {40, 40, true}, {50, 50, false}}},
  };
  for (const Case& c : cases) {
    CCurveGroup* g = ConvertAll(c.body);
    ASSERT_TRUE(g) << c.name;
    for (const Probe& p : c.probes) {
      EXPECT_EQ(Winding(g, p.x, p.y), p.filled ? 1 : 0) << c.name << " at (" << p.x << ", " << p.y << ")";
    }
    delete g;
  }
}

TEST_F(SelectionArea, SurvivesEveryAllocationFailure) {
  const std::string body =
      R"(<path d="M10 10H90V90H10Z M30 30V70H70V30Z"/><circle cx="50" cy="50" r="25"/>
         <path fill-rule="evenodd" d="M0 45H100V55H0Z M20 47H80V53H20Z"/>
         <rect x="10" y="10" width="80" height="20"/>)";
  const int points = WalkAllocationFailures([&] {
    CCurveGroup* g = ConvertAll(body);
    const bool ok = g != nullptr;
    delete g;
    return ok;
  });
  EXPECT_GT(points, 10);
}

}  // namespace
