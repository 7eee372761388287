#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "curves/contour_ladder.h"
#include "curves/prepare_shapes.h"
#include "offset_shapes.h"
#include "support/sanitized.h"

namespace {

// Every glyph in the optimised build; every 40th under the sanitizers (about
// 500 glyphs over the five fonts).
constexpr long kGlyphStride = kSanitized ? 40 : 1;

// The glyph prepared as every shape is before an effect runs (PrepareShapes).
// Raw glyphs may draw an ogonek or accent over the letter, overlapping
// contours that real input never hands to offsetting. Null when nothing closed
// is left. Consumes the glyph.
CCurveGroup* PreparedGlyph(CCurveGroup* glyph) {
  int dropped = 0;
  bool ok = true;
  CCurveGroup* prepared = PrepareShapes(glyph, &dropped, &ok);
  EXPECT_TRUE(ok);
  return prepared;
}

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

// Where a point lies against a region: inside it or not (non-zero winding
// over all polygons: a filled region may still be given as curves that
// touch), and its distance to the region's nearest edge.
struct Place {
  bool inside;
  double nearest;
};

Place PlaceIn(const std::vector<Polygon>& region, const RPoint2& p) {
  int winding = 0;
  double nearest = INFINITY;
  for (const Polygon& poly : region) {
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const double ax = poly[j].x, ay = poly[j].y, bx = poly[i].x, by = poly[i].y;
      const double ex = bx - ax, ey = by - ay, len2 = ex * ex + ey * ey;
      const double t = len2 > 0 ? std::clamp(((p.x - ax) * ex + (p.y - ay) * ey) / len2, 0.0, 1.0) : 0;
      nearest = std::min(nearest, std::hypot(ax + t * ex - p.x, ay + t * ey - p.y));
      if ((ay > p.y) != (by > p.y) && p.x < ax + (p.y - ay) * ex / ey) winding += by > ay ? 1 : -1;
    }
  }
  return Place{winding != 0, nearest};
}

// The middle of every segment of the curves.
std::vector<RPoint2> Midpoints(const std::vector<const CCurve*>& curves) {
  std::vector<RPoint2> out;
  for (const CCurve* c : curves) {
    for (const CCurveSeg* s = c->firstSeg; s; s = s->next) {
      RPoint2 p;
      s->EvaluatePoint(0.5f, p);
      out.push_back(p);
    }
  }
  return out;
}

// How far a rung may stick out of the one it should nest in.
constexpr double kNestingSlack = 0.05;

// The fonts of the corpus, by file name in the DejaVu folder.
constexpr const char* kFonts[] = {
    "DejaVuSans.ttf",      "DejaVuSerif.ttf",      "DejaVuSerif-Bold.ttf",
    "DejaVuSansMono.ttf",  "DejaVuSansMono-Bold.ttf",
};

// Known exceptions, each checked against its own measured excess so that it
// cannot get worse and every other rung of the glyph stays strict.
struct NestingException {
  const char* font;
  long glyph;
  bool inward;
  size_t rung;
  double slack;  // the measured excess, rounded up
  const char* cause;
};
constexpr NestingException kNestingExceptions[] = {
    // Measured 0.619 (GCC, optimised); rounded up to 0.63 to leave room for
    // another compiler's float rounding. Open fault in offsetting: the third
    // inward rung (rung 2) folds back and the fold pokes out of the second.
    {"DejaVuSans.ttf", 2959, true, 2, 0.63, "a fold-back of the offset pokes out of the rung before"},
    // Measured 0.447 (GCC, optimised), rounded up to 0.46. Open fault: at an
    // acute wedge about 2 units thick, the offsets of its two sides pass
    // each other without crossing, and the overshoot stays attached to a
    // large curve of the rung (no separate loop to drop) as a spike.
    {"DejaVuSansMono.ttf", 1927, true, 3, 0.46, "a wedge's two sides overshoot each other into a spike"},
};

const NestingException* KnownException(const std::string& font, long glyph, bool inward, size_t rung) {
  for (const NestingException& e : kNestingExceptions) {
    if (font == e.font && e.glyph == glyph && e.inward == inward && e.rung == rung) return &e;
  }
  return nullptr;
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

// The distance between successive rungs.
constexpr float kStep = 2.0f;

// Every point of a rung lies a step away from the rung before. The offsets
// of curved segments are approximations (a rung's segment middles come up to
// about 0.5 nearer), so the check is for rungs that dent towards the one
// before: a point nearer than half a step.
constexpr double kNearestGap = 0.5 * kStep;

// Rungs of each font that still come nearer than kNearestGap, as measured
// (GCC, optimised). Open faults, held so that they cannot grow in number:
// mostly inward first rungs that run through a cusp of the glyph's outline,
// and rungs grown from a rung with a sharp turn or zig-zag of its own.
struct NearRungs {
  const char* font;
  int count;
};
constexpr NearRungs kKnownNearRungs[] = {
    {"DejaVuSans.ttf", 28},     {"DejaVuSerif.ttf", 22},         {"DejaVuSerif-Bold.ttf", 9},
    {"DejaVuSansMono.ttf", 37}, {"DejaVuSansMono-Bold.ttf", 32},
};

int KnownNearRungs(const std::string& font) {
  for (const NearRungs& n : kKnownNearRungs) {
    if (font == n.font) return n.count;
  }
  return 0;
}

// Checks a ladder: closed curves, outer curves counter-clockwise and holes
// alternating, areas never growing (inward) or shrinking (outward) and each
// rung inside (inward) or around (outward) the one before. Counts into *near
// the rungs that come nearer than kNearestGap to the one before.
void CheckLadder(const CCurveGroup* source, const CCurveGroup* ladder, const std::string& font,
                 long glyph, bool inward, const std::string& what, int* near) {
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
    if (k > 0 && inward) {
      EXPECT_LE(area, lastArea + 0.5) << what << " rung " << k;
    } else if (k > 0) {
      EXPECT_GE(area, lastArea - 0.5) << what << " rung " << k;
    }
    lastArea = area;
    // Nesting: the inner of two successive rungs lies in the outer's region.
    // Gap: every point of the rung lies a step away from the one before.
    const auto previous = Flatten(before);
    double excess = 0, gap = INFINITY;
    for (const RPoint2& p : Midpoints(rungs[k])) {
      const Place at = PlaceIn(previous, p);
      gap = std::min(gap, at.nearest);
      if (inward && !at.inside) excess = std::max(excess, at.nearest);
    }
    if (!inward) {
      const auto current = Flatten(rungs[k]);
      for (const RPoint2& p : Midpoints(before)) {
        const Place at = PlaceIn(current, p);
        if (!at.inside) excess = std::max(excess, at.nearest);
      }
    }
    const NestingException* known = KnownException(font, glyph, inward, k);
    EXPECT_LE(excess, known ? known->slack : kNestingSlack)
        << what << " rung " << k << (known ? std::string(" (known: ") + known->cause + ")" : "");
    if (excess > kNestingSlack) std::printf("%s rung %zu sticks out by %.4f\n", what.c_str(), k, excess);
    if (gap < kNearestGap) {
      ++*near;
      std::printf("%s rung %zu comes within %.4f of the one before\n", what.c_str(), k, gap);
    }
    before = rungs[k];
  }
}

// Ladders every glyph of a font inward until used up (step 2) and outward
// (20 steps of 2) and checks both. Each glyph is prepared as real input is
// (PreparedGlyph), so contours that overlapped in the font (an ogonek or an
// accent drawn over the letter) are merged before offsetting, as the render
// command does; nesting raw overlapping contours by containment (which
// decides from one sample point that may lie in the overlap) is not a state
// effects ever see. Every rung then nests in the one before within 0.05,
// except those listed in kNestingExceptions, which are held to their
// measured excess, and the rungs that come nearer than half a step to the one
// before are no more than kKnownNearRungs.
class LadderGlyphs : public testing::TestWithParam<const char*> {};

// What one worker found over its share of a font's glyphs.
struct LadderTally {
  long checked = 0;
  int near = 0;
  double slowest = 0;
  long slowestGlyph = -1;
};

// Ladders glyphs first, first + step, ... of the font, each as the test
// describes. Every worker opens the font for itself (a FreeType face is not
// shared between threads).
LadderTally LadderGlyphShare(const std::string& font, long first, long step) {
  LadderTally tally;
  GlyphFont glyphs((std::string(QF_DEJAVU_DIR) + "/" + font).c_str());
  EXPECT_TRUE(glyphs.ok()) << font;
  if (!glyphs.ok()) return tally;
  for (long g = first; g < glyphs.GlyphCount(); g += step) {
    CCurveGroup* glyph = LoadGlyph(glyphs, g, 200.0f);
    if (glyph) glyph = PreparedGlyph(glyph);
    if (!glyph) continue;
    const auto t0 = std::chrono::steady_clock::now();
    CCurveGroup* inward = BuildContourLadder(glyph, kStep, 1000);
    CCurveGroup* outward = BuildContourLadder(glyph, -kStep, 20);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (secs > tally.slowest) {
      tally.slowest = secs;
      tally.slowestGlyph = g;
    }
    const std::string name = font + " glyph " + std::to_string(g);
    if (inward) CheckLadder(glyph, inward, font, g, true, name + " inward", &tally.near);
    EXPECT_NE(outward, nullptr) << name;
    if (outward) CheckLadder(glyph, outward, font, g, false, name + " outward", &tally.near);
    delete inward;
    delete outward;
    delete glyph;
    ++tally.checked;
  }
  return tally;
}

// The glyphs are shared out between two workers (the font's ladders are the
// longest work of the test suite); the counts are summed before checking.
TEST_P(LadderGlyphs, EveryRungIsClosedOrientedAndNestsInTheOneBefore) {
  const std::string font = GetParam();
  constexpr long kWorkers = 2;
  LadderTally tallies[kWorkers];
  std::vector<std::thread> workers;
  for (long w = 0; w < kWorkers; ++w)
    workers.emplace_back([&, w] { tallies[w] = LadderGlyphShare(font, w * kGlyphStride, kWorkers * kGlyphStride); });
  for (std::thread& t : workers) t.join();
  LadderTally all;
  for (const LadderTally& t : tallies) {
    all.checked += t.checked;
    all.near += t.near;
    if (t.slowest > all.slowest) {
      all.slowest = t.slowest;
      all.slowestGlyph = t.slowestGlyph;
    }
  }
  // Under the sanitizers only a sample is laddered: its near rungs are some
  // of those counted over every glyph.
  EXPECT_LE(all.near, KnownNearRungs(font)) << font << ": rungs nearer than " << kNearestGap << " to the one before";
  // Every font of the corpus has well over 3000 glyphs with outlines.
  EXPECT_GT(all.checked, kSanitized ? 3000 / kGlyphStride : 3000) << font;
  std::printf("%s: %ld glyphs; slowest glyph %ld took %.3f s\n", font.c_str(), all.checked, all.slowestGlyph,
              all.slowest);
}

// Serif glyphs whose outward ladders dented: a rung grown from a rung with a
// hairline spur swung a join round it, or the outline of the overlap of two
// grown curves (an accent and its letter) was taken for a curve of its own,
// since the ray that tests it ran along a nearly level stretch whose crossing
// was lost. Every rung stays half a step or more away from the one before.
TEST(OutwardLadder, SerifGlyphsGrowWithoutDenting) {
  GlyphFont glyphs((std::string(QF_DEJAVU_DIR) + "/DejaVuSerif.ttf").c_str());
  ASSERT_TRUE(glyphs.ok());
  for (long g : {188L, 302L, 1651L, 1688L, 1712L}) {
    CCurveGroup* glyph = LoadGlyph(glyphs, g, 200.0f);
    ASSERT_NE(glyph, nullptr) << g;
    glyph = PreparedGlyph(glyph);
    ASSERT_NE(glyph, nullptr) << g;
    CCurveGroup* outward = BuildContourLadder(glyph, -kStep, 20);
    ASSERT_NE(outward, nullptr) << g;
    int near = 0;
    CheckLadder(glyph, outward, "DejaVuSerif.ttf", g, false, "glyph " + std::to_string(g) + " outward", &near);
    EXPECT_EQ(near, 0) << g;
    delete outward;
    delete glyph;
  }
}

INSTANTIATE_TEST_SUITE_P(DejaVu, LadderGlyphs, testing::ValuesIn(kFonts),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
