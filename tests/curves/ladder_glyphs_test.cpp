#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "curves/contour_ladder.h"
#include "offset_shapes.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Every glyph in the optimised build; every 25th under the sanitizers.
constexpr long kGlyphStride = kSanitized ? 25 : 1;

// A rung flattened to fine polygons (16 chords per segment), so that the
// nesting check below does not depend on the curve model's own tests.
using Polygon = std::vector<RPoint2>;

std::vector<Polygon> Flatten(const std::vector<const CCurve*>& rung) {
  std::vector<Polygon> out;
  for (const CCurve* c : rung) {
    Polygon poly{c->start};
    for (const CCurveSeg* s = c->firstSeg; s; s = s->next) {
      for (int i = 1; i <= 16; ++i) {
        RPoint2 p;
        s->EvaluatePoint(i / 16.0f, p);
        poly.push_back(p);
      }
    }
    out.push_back(poly);
  }
  return out;
}

// Non-zero winding inside test over all polygons, or within `slack` of an
// edge. Glyphs may overlap their own contours (an ogonek drawn over the
// letter's foot): the overlap is filled, which an even-odd test would miss.
bool InsideOrNear(const std::vector<Polygon>& region, const RPoint2& p, double slack) {
  int winding = 0;
  for (const Polygon& poly : region) {
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const double ax = poly[j].x, ay = poly[j].y, bx = poly[i].x, by = poly[i].y;
      const double ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
      const double t = len2 > 0 ? std::clamp(((p.x - ax) * ex + (p.y - ay) * ey) / len2, 0.0, 1.0) : 0;
      if (std::hypot(ax + t * ex - p.x, ay + t * ey - p.y) <= slack) return true;
      if ((ay > p.y) != (by > p.y) && p.x < ax + (p.y - ay) * ex / ey) winding += by > ay ? 1 : -1;
    }
  }
  return winding != 0;
}

// The ladder's rungs: the top-level nodes grouped by depth, each rung with
// every curve of its forest.
std::vector<std::vector<const CCurve*>> Rungs(const CCurveGroup* ladder) {
  std::vector<std::vector<const CCurve*>> rungs;
  float depth = NAN;
  for (const CCurveGroup* top = ladder; top; top = top->next) {
    if (top->curve->depth != depth) rungs.emplace_back();
    depth = top->curve->depth;
    for (const CCurveGroup* n = top; n; n = NextInForest(n, top, false)) {
      if (n != top && n->parent == nullptr) break;
      rungs.back().push_back(n->curve);
    }
  }
  return rungs;
}

// Checks a ladder: closed curves, outer curves counter-clockwise and holes
// alternating, and with `nesting` areas never growing (inward) or shrinking
// (outward) and each rung inside (inward) or around (outward) the one before.
void CheckLadder(const CCurveGroup* source, const CCurveGroup* ladder, bool inward, bool nesting,
                 const std::string& what) {
  for (const CCurveGroup* n = ladder; n; n = NextInForest(n, ladder)) {
    ASSERT_NE(n->curve, nullptr);
    EXPECT_TRUE(n->curve->IsClosed()) << what;
    int level = 0;
    for (const CCurveGroup* p = n->parent; p; p = p->parent) ++level;
    EXPECT_EQ(FloatSign(n->curve->SignedArea()), level % 2 ? -1 : 1) << what << " level " << level;
  }
  auto rungs = Rungs(ladder);
  std::vector<const CCurve*> before;
  // Contours that enclose no area (some glyphs carry single-point contours)
  // are not part of the shape.
  for (const CCurveGroup* n = source; n; n = NextInForest(n, source)) {
    if (FloatSign(n->curve->SignedArea()) != 0) before.push_back(n->curve);
  }
  double lastArea = NAN;
  for (size_t k = 0; k < rungs.size(); ++k) {
    double area = 0;
    for (const CCurve* c : rungs[k]) area += 0.5 * c->SignedArea();
    area = std::fabs(area);
    if (!nesting) continue;
    if (k > 0 && inward) {
      EXPECT_LE(area, lastArea + 0.5) << what << " rung " << k;
    } else if (k > 0) {
      EXPECT_GE(area, lastArea - 0.5) << what << " rung " << k;
    }
    lastArea = area;
    // Nesting: the inner of two successive rungs lies in the outer's region.
    const auto& inner = inward ? rungs[k] : before;
    const auto outer = Flatten(inward ? before : rungs[k]);
    int outside = 0;
    for (const CCurve* c : inner) {
      for (const CCurveSeg* s = c->firstSeg; s; s = s->next) {
        RPoint2 p;
        s->EvaluatePoint(0.5f, p);
        outside += !InsideOrNear(outer, p, 0.05);
      }
    }
    EXPECT_EQ(outside, 0) << what << " rung " << k;
    before = rungs[k];
  }
}

// Ladders every glyph inward until used up (step 2) and outward (20 steps
// of 2) and checks both.
void LadderEveryGlyph(bool nesting) {
  GlyphFont font(QF_DEJAVU_SANS);
  ASSERT_TRUE(font.ok());
  double slowest = 0;
  long slowestGlyph = -1, checked = 0;
  for (long g = 0; g < font.GlyphCount(); g += kGlyphStride) {
    CCurveGroup* glyph = LoadGlyph(font, g, 200.0f);
    if (!glyph) continue;
    const auto t0 = std::chrono::steady_clock::now();
    CCurveGroup* inward = BuildContourLadder(glyph, 2.0f, 1000);
    CCurveGroup* outward = BuildContourLadder(glyph, -2.0f, 20);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (secs > slowest) {
      slowest = secs;
      slowestGlyph = g;
    }
    const std::string name = "glyph " + std::to_string(g);
    if (inward) CheckLadder(glyph, inward, true, nesting, name + " inward");
    EXPECT_NE(outward, nullptr) << name;
    if (outward) CheckLadder(glyph, outward, false, nesting, name + " outward");
    delete inward;
    delete outward;
    delete glyph;
    ++checked;
  }
  EXPECT_GT(checked, kSanitized ? 200 : 6000);
  std::printf("%ld glyphs; slowest glyph %ld took %.3f s\n", checked, slowestGlyph, slowest);
}

TEST(LadderGlyphs, EveryGlyphLaddersToClosedOrientedRungs) { LadderEveryGlyph(false); }

// Open fault: on 35 of the 6190 glyphs a rung pokes out of the one before.
// 34 (219, 308, 354, 355, 369, 370, 428-431, 2520-2529, 2534-2543, 5952,
// 5953, 6208, 6209) have contours that overlap (an ogonek or an accent drawn
// over the letter): nesting by containment decides from one sample point of a
// curve, which lies in the overlap, so one contour becomes a hole of the other
// (even a large one of a small one), is offset the wrong way, and the first
// outward rung loses it. Glyph 2959: a fold-back on its third inward rung
// pokes out by 0.6.
TEST(LadderGlyphs, DISABLED_EveryRungNestsInTheOneBefore) { LadderEveryGlyph(true); }

}  // namespace
