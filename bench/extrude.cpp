// The extrusion of a glyph 1000 units high at the extrude dialog's default
// view (depth 50, eye at 250, vanishing point below and to the right),
// against the flat fill of the same glyph at the same size. The extrusion is
// also timed in parts: the geometry alone (visible walls and back edges),
// and everything but the final reduction, to show where the time goes.
// Prints the ratios measured in this run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/prepare_shapes.h"
#include "effects/extrude_settings.h"
#include "extrude/extrude_renderer.h"
#include "extrude/extrude_view_setup.h"
#include "raster/pixel.h"
#include "raster/rasterize.h"
#include "fastest_time_reporter.h"

#ifndef QF_SOURCE_DIR
#define QF_SOURCE_DIR "."
#endif

namespace {

constexpr float kHeight = 1000.0f;

// The example glyph "g" scaled to kHeight units high, prepared as the render
// command prepares shapes, nested and oriented.
CCurveGroup* LoadGlyph() {
  const std::string path = std::string(QF_SOURCE_DIR) + "/examples/shapes/glyph_g.shapes";
  CCurveGroup* g = new (std::nothrow) CCurveGroup;
  if (!g->Read(path.c_str())) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  const FPRect b = g->GetBounds();
  const float s = kHeight / b.GetHeight();
  g->Transform(CMatrix(s, 0, 0, s, -s * b.xMin, -s * b.yMin));
  int dropped = 0;
  bool ok = true;
  g = PrepareShapes(g, &dropped, &ok);
  if (!g) std::exit(1);
  g = g->RebuildByContainment();
  g->NormalizeOrientation();
  return g;
}

struct Fixture {
  CCurveGroup* glyph = LoadGlyph();
  CExtrudeSettings settings;
  Fixture() {
    SetUpExtrudeView(settings.GetView3D(), glyph->GetBounds(), DefaultVanishingPoint(), 250.0f);
  }
  ~Fixture() { delete glyph; }
};

void BM_FlatFill(benchmark::State& state) {
  Fixture f;
  const FPRect b = f.glyph->GetBounds();
  for (auto _ : state) {
    state.PauseTiming();
    CCurveGroup* copy = f.glyph->Copy();
    state.ResumeTiming();
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    FillGroup(MakeColour(128, 0, 0, 255), &copy, int(b.GetWidth() + 0.5f),
              int(b.GetHeight() + 0.5f), &h, &pixels, 0, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    state.PauseTiming();
    delete copy;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FlatFill)->Unit(benchmark::kMillisecond);

void BM_Extrude(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    f.settings.Render(&f.glyph, &h, &pixels);
    if (!pixels) state.SkipWithError("no picture");
    BlockFree(pixels);
  }
}
BENCHMARK(BM_Extrude)->Unit(benchmark::kMillisecond);

// The extrusion's preparation: measuring pass, then the visible walls sorted
// for painting and their back edges.
void BM_ExtrudeGeometry(benchmark::State& state) {
  Fixture f;
  CExtrude* e = &f.settings.extruder;
  const float d = f.settings.extrudeDepth;
  for (auto _ : state) {
    e->SetCurveGroup(f.glyph);
    delete e->GetProjectedGroup(d);
    delete e->ExtractCurveGroup();
    e->SetCurveGroup(f.glyph);
    e->RemoveBackFacing();
    e->Sort();
    CCurveGroup* backs = e->GetProjectedGroup(d);
    CCurveGroup* walls = e->ExtractCurveGroup();
    benchmark::DoNotOptimize(walls);
    delete backs;
    delete walls;
  }
}
BENCHMARK(BM_ExtrudeGeometry)->Unit(benchmark::kMillisecond);

// Everything but the reduction: the picture stays at four times the size.
void BM_ExtrudeLarge(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    state.PauseTiming();
    CCurveGroup* copy = f.glyph->Copy();
    state.ResumeTiming();
    BITMAPINFOHEADER h;
    std::uint8_t* pixels = nullptr;
    RenderExtrusion(&copy, &f.settings, &h, &pixels, 1);
    if (!pixels) state.SkipWithError("no picture");
    BlockFree(pixels);
    state.PauseTiming();
    delete copy;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ExtrudeLarge)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  const double flat = t["BM_FlatFill"], full = t["BM_Extrude"];
  const double geometry = t["BM_ExtrudeGeometry"], large = t["BM_ExtrudeLarge"];
  std::printf("\nGlyph \"g\" %.0f units high at the default view (CPU time):\n", kHeight);
  if (flat > 0 && full > 0)
    std::printf("  extrusion:  %.2fx the time of the flat fill\n", full / flat);
  if (full > 0 && large > 0 && geometry > 0) {
    std::printf("  where it goes: geometry %.0f%%, drawing at 4x %.0f%%, reduction %.0f%%\n",
                100 * geometry / full, 100 * (large - geometry) / full,
                100 * (full - large) / full);
  }
  benchmark::Shutdown();
  return 0;
}
