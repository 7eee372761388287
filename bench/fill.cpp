// Filling glyph outlines at about 400 x 400 output pixels: FillGroup, and the
// fill of a shaded contour ladder of the same glyphs, against cairo filling
// the same curves (as Béziers, even-odd, default antialiasing) into an image
// surface of the same size. The ladder is compared both with cairo filling
// all of its curves as one path (the same edges to scan) and with cairo
// filling only the outline (the same picture area, without the shading).
// Prints the ratios measured in this run.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "curves/contour_ladder.h"
#include "curves/curve_group.h"
#include "raster/contour_shading.h"
#include "raster/pixel.h"
#include "raster/rasterize.h"
#include "fastest_time_reporter.h"

#ifndef QF_SOURCE_DIR
#define QF_SOURCE_DIR "."
#endif

namespace {

constexpr int kSide = 400;

// Four glyphs in a 2 x 2 grid, scaled to fill kSide x kSide document units,
// so that one unit is one output pixel.
CCurveGroup* LoadGlyphs() {
  CCurveGroup* all = nullptr;
  const char* names[4] = {"glyph_g", "glyph_8", "glyph_Q", "glyph_ampersand"};
  for (int i = 0; i < 4; ++i) {
    std::string path = std::string(QF_SOURCE_DIR) + "/examples/shapes/" + names[i] + ".shapes";
    CCurveGroup* g = new (std::nothrow) CCurveGroup;
    if (!g->Read(path.c_str())) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      std::exit(1);
    }
    FPRect b = g->GetBounds();
    float s = (kSide / 2 - 10) / std::fmax(b.GetWidth(), b.GetHeight());
    float x = float(i % 2) * kSide / 2 + 5, y = float(i / 2) * kSide / 2 + 5;
    g->Transform(CMatrix(s, 0, 0, s, x - s * b.xMin, y - s * b.yMin));
    if (all)
      all->AppendSiblings(g);
    else
      all = g;
  }
  return all;
}

// The glyphs as an inward contour ladder (step 2), shaded by a two-stop ramp,
// the outline as boundary.
CCurveGroup* ShadedLadder() {
  CCurveGroup* g = LoadGlyphs();
  g->SetDepth(0.0f);
  g->SetSegmentFlags(kSegBoundary);
  if (CCurveGroup* ladder = BuildContourLadder(g, 2.0f, 1000)) g->AppendSiblings(ladder);
  g = g->RebuildByContainment();
  const std::uint32_t colours[2] = {MakeColour(20, 30, 90, 255), MakeColour(255, 240, 170, 255)};
  const float positions[2] = {0.0f, 1.0f};
  ShadeByDistance(g, colours, positions, 2, 50);
  return g;
}

// The outline as a cairo path in the same fit as the rasteriser's (y up).
void AddCairoPath(cairo_t* cr, const CCurveGroup* group) {
  FPRect b = group->GetBounds();
  double s = std::fmin(kSide / b.GetWidth(), kSide / b.GetHeight());
  auto map = [&](RPoint2 p) { return std::pair{s * (p.x - b.xMin), kSide - s * (p.y - b.yMin)}; };
  for (const CCurveGroup* n = group; n; n = NextInForest(n, group)) {
    if (!n->curve) continue;
    auto [sx, sy] = map(n->curve->start);
    cairo_move_to(cr, sx, sy);
    for (const CCurveSeg* seg = n->curve->firstSeg; seg; seg = seg->next) {
      RPoint2 p[4];
      seg->GetCubicControls(p);
      auto [x1, y1] = map(p[1]);
      auto [x2, y2] = map(p[2]);
      auto [x3, y3] = map(p[3]);
      if (seg->type == kStraightSeg)
        cairo_line_to(cr, x3, y3);
      else
        cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
    }
    cairo_close_path(cr);
  }
}

void BM_FillGroup(benchmark::State& state) {
  CCurveGroup* glyphs = LoadGlyphs();
  for (auto _ : state) {
    state.PauseTiming();
    CCurveGroup* copy = glyphs->Copy();
    state.ResumeTiming();
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    FillGroup(MakeColour(200, 40, 60, 255), &copy, kSide, kSide, &h, &pixels, 0, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    state.PauseTiming();
    delete copy;
    state.ResumeTiming();
  }
  delete glyphs;
}
BENCHMARK(BM_FillGroup)->Unit(benchmark::kMicrosecond);

void BM_FillShadedLadder(benchmark::State& state) {
  CCurveGroup* ladder = ShadedLadder();
  state.counters["curves"] = ladder->CountNodes();
  for (auto _ : state) {
    state.PauseTiming();
    CCurveGroup* copy = ladder->Copy();
    state.ResumeTiming();
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    RasterizeGroup(&copy, kSide, kSide, 4, &h, &pixels, nullptr, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    state.PauseTiming();
    delete copy;
    state.ResumeTiming();
  }
  delete ladder;
}
BENCHMARK(BM_FillShadedLadder)->Unit(benchmark::kMicrosecond);

// cairo filling every curve of the group as one even-odd path.
void CairoFill(benchmark::State& state, const CCurveGroup* group) {
  for (auto _ : state) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_source_rgb(cr, 200 / 255.0, 40 / 255.0, 60 / 255.0);
    AddCairoPath(cr, group);
    cairo_fill(cr);
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
}

void BM_CairoFill(benchmark::State& state) {
  CCurveGroup* glyphs = LoadGlyphs();
  CairoFill(state, glyphs);
  delete glyphs;
}
BENCHMARK(BM_CairoFill)->Unit(benchmark::kMicrosecond);

void BM_CairoFillLadderCurves(benchmark::State& state) {
  CCurveGroup* ladder = ShadedLadder();
  state.counters["curves"] = ladder->CountNodes();
  CairoFill(state, ladder);
  delete ladder;
}
BENCHMARK(BM_CairoFillLadderCurves)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  double cairo = t["BM_CairoFill"];
  std::printf("\nFour glyphs at %d x %d pixels (CPU time; above 1 means faster than cairo):\n", kSide, kSide);
  if (cairo > 0 && t["BM_FillGroup"] > 0)
    std::printf("  FillGroup:                %.2fx cairo's speed\n", cairo / t["BM_FillGroup"]);
  double ladder = t["BM_FillShadedLadder"], cairoCurves = t["BM_CairoFillLadderCurves"];
  if (cairoCurves > 0 && ladder > 0)
    std::printf("  shaded contour ladder:    %.2fx cairo's speed (cairo filling the same curves)\n",
                cairoCurves / ladder);
  if (cairo > 0 && ladder > 0)
    std::printf("  shaded contour ladder:    %.2fx cairo's speed (cairo filling the outline only)\n",
                cairo / ladder);
  benchmark::Shutdown();
  return 0;
}
