// The full inward contour ladder (step 2, until the shape is used up) of a few
// DejaVu Sans glyphs about 200 units tall, against Clipper building the same
// number of rungs from fine polygons of the same outlines: each rung offset
// from the one before with round joins, as the ladder does. Prints the ratio
// of the two times measured in this run, from the fastest of several
// repetitions, since the machine may be shared.
#include <benchmark/benchmark.h>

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
#include "clipper_paths.h"
#include "fastest_time_reporter.h"

#ifndef QF_DEJAVU_SANS
#define QF_DEJAVU_SANS "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace {

constexpr float kEm = 200.0f;
constexpr float kStep = 2.0f;
constexpr int kMaxRungs = 1000;
constexpr int kRepetitions = 3;

// Chords per segment when the outline is flattened for Clipper.
constexpr int kChords = 32;

struct Glyph {
  char character;
  CCurveGroup* outline;
  ClipperLib::Paths polygons;
  int rungs;  // of our ladder; Clipper builds as many
};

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
      out.push_back({ch, g, FlattenForClipper(g, kChords), CountRungs(ladder)});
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
    ClipperLib::Paths next = ClipperOffsetPaths(rung, -kStep);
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
  auto t = RunForFastestTimes(&argc, argv);
  std::printf("\nInward ladders, step %g, glyphs %g units to the em:", kStep, kEm);
  for (const Glyph& g : Glyphs()) std::printf(" '%c' %d rungs", g.character, g.rungs);
  std::printf("\nClipper starts from %zu points (%d chords per segment)", TotalPolygonPoints(), kChords);
  const double ours = t["BM_ContourLadder"];
  const double clipper = t["BM_ClipperLadder"];
  if (ours > 0 && clipper > 0)
    std::printf("\nBuildContourLadder %.1f ms, Clipper %.1f ms for the same %d rungs: ours / Clipper = %.2f\n",
                ours, clipper, TotalRungs(), ours / clipper);
  for (const Glyph& g : Glyphs()) delete g.outline;
  benchmark::Shutdown();
  return 0;
}
