// The lighting effects at their working sizes: the bevel of a 1000 x 1000
// unit shape against the flat fill of the same outline, and the highlight
// and the star field per output pixel against a memcpy of the same bitmap.
// Prints the ratios measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/block_alloc.h"
#include "base/random.h"
#include "curves/curve_group.h"
#include "effects/bevel.h"
#include "effects/bevel_settings.h"
#include "effects/highlight.h"
#include "effects/star_settings.h"
#include "effects/stars.h"
#include "fastest_time_reporter.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/rasterize.h"

#ifndef QF_SOURCE_DIR
#define QF_SOURCE_DIR "."
#endif

namespace {

constexpr float kShapeSide = 1000.0f;
constexpr int kSide = 1000;  // the highlight's and stars' bitmap, pixels a side

// The example star shape scaled to 1000 x 1000 units.
CCurveGroup* LoadShape() {
  auto* g = new (std::nothrow) CCurveGroup;
  std::string path = std::string(QF_SOURCE_DIR) + "/examples/shapes/star.shapes";
  if (!g || !g->Read(path.c_str())) {
    std::fprintf(stderr, "cannot read %s\n", path.c_str());
    std::exit(1);
  }
  FPRect b = g->GetBounds();
  g->Transform(CMatrix(kShapeSide / b.GetWidth(), 0, 0, kShapeSide / b.GetHeight(),
                       -kShapeSide / b.GetWidth() * b.xMin, -kShapeSide / b.GetHeight() * b.yMin));
  return g;
}

void BM_FlatFill(benchmark::State& state) {
  CCurveGroup* shape = LoadShape();
  for (auto _ : state) {
    CCurveGroup* g = shape->Copy();
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    FillGroup(0xFFFFFFFFu, &g, kSide, kSide, &header, &pixels, 0, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
    delete g;
  }
  delete shape;
}
BENCHMARK(BM_FlatFill)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_Bevel(benchmark::State& state) {
  CCurveGroup* shape = LoadShape();
  CBevelSettings settings;
  for (auto _ : state) {
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    RenderBevel(&shape, settings, &header, &pixels, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
  }
  delete shape;
}
BENCHMARK(BM_Bevel)->Unit(benchmark::kMillisecond)->Repetitions(3);

// A kSide x kSide bitmap of opaque grey.
struct Canvas {
  BITMAPINFOHEADER header;
  std::uint8_t* pixels;
  Canvas() {
    MakeBitmapHeader(kSide, kSide, &header);
    pixels = AllocateBitmap(header);
    std::memset(pixels, 128, BitmapByteSize(header));
  }
  ~Canvas() { BlockFree(pixels); }
};

void BM_Memcpy(benchmark::State& state) {
  Canvas a, b;
  for (auto _ : state) {
    std::memcpy(b.pixels, a.pixels, BitmapByteSize(a.header));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// The highlight at its default size (half the smaller side) lights about
// three quarters of the pixels; shininess 1 is the linear fall-off.
void BM_Highlight(benchmark::State& state) {
  Canvas c;
  const float shininess = float(state.range(0)) / 10.0f;
  for (auto _ : state) {
    ApplyHighlight(FPRect(0, 0, kSide, kSide), RPoint2(0.5f, 0.5f), 0.5f, 0xFFFFFFFFu, shininess,
                   c.header, c.pixels);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Highlight)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond)->Repetitions(3);

// The default star field over the bitmap's area (drawn at four times the
// size and reduced).
void BM_Stars(benchmark::State& state) {
  PinRandomSeed(7);
  CStarSettings settings;
  for (auto _ : state) {
    BITMAPINFOHEADER header;
    MakeBitmapHeader(kSide, kSide, &header);
    std::uint8_t* pixels = nullptr;
    RenderStars(nullptr, &settings, &header, &pixels, 0);
    benchmark::DoNotOptimize(pixels);
    BlockFree(pixels);
  }
}
BENCHMARK(BM_Stars)->Unit(benchmark::kMicrosecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  std::printf("\nA %.0f x %.0f unit shape:\n", kShapeSide, kShapeSide);
  if (t["BM_FlatFill"] > 0)
    std::printf("  bevel: %.1fx the time of its flat fill\n", t["BM_Bevel"] / t["BM_FlatFill"]);
  const double copy = t["BM_Memcpy"];
  if (copy > 0) {
    std::printf("Per pixel of a %d x %d bitmap, against a memcpy of it (%.0f us):\n", kSide, kSide,
                copy);
    std::printf("  highlight, shininess 1: %.1fx (goal at most 4x)\n", t["BM_Highlight/10"] / copy);
    std::printf("  highlight, shininess 2: %.1fx\n", t["BM_Highlight/20"] / copy);
    std::printf("  stars:                  %.1fx\n", t["BM_Stars"] / copy);
  }
  benchmark::Shutdown();
  return 0;
}
