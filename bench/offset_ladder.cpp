// The full inward contour ladder (step 2, until the shape is used up) of a few
// DejaVu Sans glyphs about 200 units tall, against Clipper building the same
// number of rungs from fine polygons of the same outlines: each rung offset
// from the one before with round joins, as the ladder does. Prints the ratio
// of the two times measured in this run, from the fastest of several
// repetitions, since the machine may be shared.
#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "curves/contour_ladder.h"
#include "curves/curve_group.h"
#include "support/glyph_outline.h"
#include "fastest_time_reporter.h"

#ifndef QF_DEJAVU_SANS
#define QF_DEJAVU_SANS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace {

constexpr float kEm = 200.0f;
constexpr float kStep = 2.0f;
constexpr int kMaxRungs = 1000;
constexpr int kRepetitions = 3;

// Clipper works on integers: coordinates in thousandths of a unit.
constexpr double kScale = 1000.0;
// Chords per segment when the outline is flattened for Clipper.
constexpr int kChords = 32;
// Largest distance of Clipper's round joins from the true arc: the hundredths
// grid our offsets are rounded to.
constexpr double kArcTolerance = 0.01 * kScale;

struct Glyph {
  char character;
  CCurveGroup* outline;
  ClipperLib::Paths polygons;
  int rungs;  // of our ladder; Clipper builds as many
};

// The glyph flattened to kChords chords per segment, as Clipper paths with an
// even-odd fill, so that the orientation of the source does not matter.
ClipperLib::Paths FlattenForClipper(const CCurveGroup* forest) {
  ClipperLib::Paths paths;
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    ClipperLib::Path path;
    for (const CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      for (int i = 1; i <= kChords; ++i) {
        RPoint2 p;
        s->EvaluatePoint(float(i) / kChords, p);
        path.emplace_back(ClipperLib::cInt(std::llround(p.x * kScale)), ClipperLib::cInt(std::llround(p.y * kScale)));
      }
    }
    paths.push_back(path);
  }
  ClipperLib::SimplifyPolygons(paths, ClipperLib::pftEvenOdd);
  return paths;
}

// Number of top-level nodes of distinct depth: the rungs of a ladder.
int CountRungs(const CCurveGroup* ladder) {
  int rungs = 0;
  float depth = NAN;
  for (const CCurveGroup* n = ladder; n; n = n->next) {
    if (n->curve->depth != depth) ++rungs;
    depth = n->curve->depth;
  }
  return rungs;
}

// The glyphs, loaded once, with the rung count of their ladders.
const std::vector<Glyph>& Glyphs() {
  static const std::vector<Glyph> glyphs = [] {
    static GlyphFont font(QF_DEJAVU_SANS);
    if (!font.ok()) {
      std::fprintf(stderr, "cannot open %s\n", QF_DEJAVU_SANS);
      std::exit(1);
    }
    std::vector<Glyph> out;
    for (char ch : std::string("aBg8Q&")) {
      const FT_Outline* outline = font.Outline(font.IndexOf(static_cast<unsigned char>(ch)));
      CCurveGroup* g = outline ? GlyphToCurveGroup(*outline, kEm / float(font.UnitsPerEm())) : nullptr;
      if (!g) {
        std::fprintf(stderr, "no outline for '%c'\n", ch);
        std::exit(1);
      }
      CCurveGroup* ladder = BuildContourLadder(g, kStep, kMaxRungs);
      out.push_back({ch, g, FlattenForClipper(g), CountRungs(ladder)});
      delete ladder;
    }
    return out;
  }();
  return glyphs;
}

std::size_t TotalPolygonPoints() {
  std::size_t n = 0;
  for (const Glyph& g : Glyphs()) {
    for (const auto& p : g.polygons) n += p.size();
  }
  return n;
}

int TotalRungs() {
  int n = 0;
  for (const Glyph& g : Glyphs()) n += g.rungs;
  return n;
}

void BM_ContourLadder(benchmark::State& state) {
  const auto& glyphs = Glyphs();
  for (auto _ : state) {
    for (const Glyph& g : glyphs) {
      CCurveGroup* ladder = BuildContourLadder(g.outline, kStep, kMaxRungs);
      benchmark::DoNotOptimize(ladder);
      delete ladder;
    }
  }
  state.counters["rungs"] = TotalRungs();
}
BENCHMARK(BM_ContourLadder)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

// Clipper's ladder of one glyph: each rung is the previous one shrunk by the
// step (Clipper grows for a positive delta). Returns the vertices made.
std::size_t ClipperLadder(const Glyph& g) {
  ClipperLib::Paths rung = g.polygons;
  std::size_t vertices = 0;
  for (int k = 0; k < g.rungs && !rung.empty(); ++k) {
    ClipperLib::ClipperOffset offset(2.0, kArcTolerance);
    offset.AddPaths(rung, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths next;
    offset.Execute(next, -kStep * kScale);
    rung.swap(next);
    for (const auto& p : rung) vertices += p.size();
  }
  return vertices;
}

void BM_ClipperLadder(benchmark::State& state) {
  const auto& glyphs = Glyphs();
  for (auto _ : state) {
    for (const Glyph& g : glyphs) benchmark::DoNotOptimize(ClipperLadder(g));
  }
  state.counters["rungs"] = TotalRungs();
}
BENCHMARK(BM_ClipperLadder)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  FastestTimeReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nInward ladders, step %g, glyphs %g units to the em:", kStep, kEm);
  for (const Glyph& g : Glyphs()) std::printf(" '%c' %d rungs", g.character, g.rungs);
  std::printf("\nClipper starts from %zu points (%d chords per segment)", TotalPolygonPoints(), kChords);
  const double ours = reporter.times["BM_ContourLadder"];
  const double clipper = reporter.times["BM_ClipperLadder"];
  if (ours > 0 && clipper > 0)
    std::printf("\nBuildContourLadder %.1f ms, Clipper %.1f ms for the same %d rungs: ours / Clipper = %.2f\n",
                ours, clipper, TotalRungs(), ours / clipper);
  for (const Glyph& g : Glyphs()) delete g.outline;
  benchmark::Shutdown();
  return 0;
}
