// The contour gradient of a glyph 1000 units high against the flat fill of
// the same glyph at the same size, with the gradient's parts timed apart
// (building the inset ladder, shading and filling it) to show where the time
// goes. Prints the ratios measured in this run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "curves/contour_ladder.h"
#include "curves/curve_group.h"
#include "effects/contour_gradient.h"
#include "raster/contour_shading.h"
#include "raster/rasterize.h"
#include "fastest_time_reporter.h"

#ifndef QF_SOURCE_DIR
// Fallback so the glyph file is looked up under the working directory when the build does not
// supply the source directory.
#define QF_SOURCE_DIR "."
#endif

namespace {

// A two-stop colour ramp; each entry pairs with the position at the same index in kPositions, and
// both go to the calls with a count of 2.
const std::uint32_t kRamp[2] = {0xFF5A1E14, 0xFFAAF0FF};
const float kPositions[2] = {0.0f, 1.0f};

// The example glyph Q scaled to 1000 units high.
CCurveGroup* Glyph() {
  std::string path = std::string(QF_SOURCE_DIR) + "/examples/shapes/glyph_Q.shapes";
  auto* g = new (std::nothrow) CCurveGroup;
  if (!g->Read(path.c_str())) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  FPRect b = g->GetBounds();
  // Uniform scale to 1000 units high; a glyph 250 units high gets s = 4.
  float s = 1000.0f / b.GetHeight();
  // Translates after scaling so the bounds' lower-left corner lands on the origin: x' = s*x -
  // s*xMin.
  g->Transform(CMatrix(s, 0, 0, s, -s * b.xMin, -s * b.yMin));
  return g;
}

// Rounds a non-negative extent to the nearest pixel, so 399.5 gives 400.
int Pixels(float extent) { return int(extent + 0.5f); }

void BM_ContourGradient(benchmark::State& state) {
  CCurveGroup* glyph = Glyph();
  for (auto _ : state) {
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    // The gradient is handed the glyph itself each iteration, while the flat fill below works on a
    // fresh copy; the picture is freed every time.
    RenderContourGradient(kRamp, kPositions, 2, &glyph, &h, &pixels);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
  }
  delete glyph;
}
BENCHMARK(BM_ContourGradient)->Unit(benchmark::kMillisecond);

void BM_FlatFill(benchmark::State& state) {
  CCurveGroup* glyph = Glyph();
  FPRect b = glyph->GetHullBounds();
  for (auto _ : state) {
    // The copy is made inside the timed region, so its cost counts toward the flat fill.
    CCurveGroup* copy = glyph->Copy();
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    FillGroup(0xFF5A1E14, &copy, Pixels(b.GetWidth()), Pixels(b.GetHeight()), &h, &pixels, 0, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    delete copy;
  }
  delete glyph;
}
BENCHMARK(BM_FlatFill)->Unit(benchmark::kMillisecond);

// The parts of the gradient: the inset ladder alone.
void BM_BuildLadder(benchmark::State& state) {
  CCurveGroup* glyph = Glyph();
  glyph->SetDepth(0.0f);
  for (auto _ : state) {
    CCurveGroup* ladder = BuildContourLadder(glyph, 2.0f, 1000);
    benchmark::DoNotOptimize(ladder);
    delete ladder;
  }
  delete glyph;
}
BENCHMARK(BM_BuildLadder)->Unit(benchmark::kMillisecond);

// Nesting, shading and filling a ladder built beforehand.
void BM_ShadeAndFillLadder(benchmark::State& state) {
  CCurveGroup* glyph = Glyph();
  FPRect b = glyph->GetHullBounds();
  glyph->SetDepth(0.0f);
  glyph->SetSegmentFlags(kSegBoundary);
  glyph->AppendSiblings(BuildContourLadder(glyph, 2.0f, 1000));
  // Built once outside the loop, so only nesting, shading and filling are timed; the counter shows
  // how many curves they handle.
  state.counters["curves"] = glyph->CountNodes();
  for (auto _ : state) {
    // Copying is left out of the timing because the rebuild and the rasteriser work on the copy,
    // not the prepared group.
    state.PauseTiming();
    CCurveGroup* copy = glyph->Copy();
    state.ResumeTiming();
    bool ok = true;
    // The rebuild returns the new root, which replaces copy; a failure is reported, but the
    // iteration still runs on.
    copy = copy->RebuildByContainment(&ok);
    if (!ok) state.SkipWithError("out of memory");
    ShadeByDistance(copy, kRamp, kPositions, 2, 100);
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    RasterizeGroup(&copy, Pixels(b.GetWidth()), Pixels(b.GetHeight()), 4, &h, &pixels, nullptr, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    delete copy;
  }
  delete glyph;
}
BENCHMARK(BM_ShadeAndFillLadder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  // A benchmark that did not run is missing from the map, and operator[] then yields 0, hence the
  // checks for positive times below.
  double gradient = t["BM_ContourGradient"], flat = t["BM_FlatFill"];
  double ladder = t["BM_BuildLadder"], fill = t["BM_ShadeAndFillLadder"];
  std::printf("\nGlyph Q 1000 units high (CPU time):\n");
  if (gradient > 0 && flat > 0)
    std::printf("  contour gradient: %.2fx the time of its flat fill\n", gradient / flat);
  if (gradient > 0 && ladder > 0 && fill > 0)
    std::printf("  of which building the inset ladder %.0f%%, nesting, shading and filling it %.0f%%\n",
                100 * ladder / gradient, 100 * fill / gradient);
  benchmark::Shutdown();
  return 0;
}
