// A lens flare of one primary flare and twelve halos (glows, rims, rings and
// the ring picture in turn) drawn over a 2000 x 2000 image, against a memcpy
// of that image; the primary flare and the halos are also timed apart to
// show where the time goes. Prints the ratios measured in this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "base/block_alloc.h"
#include "base/random.h"
#include "effects/lens_flare.h"
#include "effects/lens_flare_settings.h"
#include "fastest_time_reporter.h"
#include "raster/bitmap.h"

namespace {

constexpr int kSide = 2000;
constexpr int kHalos = 12;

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

// The default flare (its primary flare: 32 rays of width 2 at scale 1.63)
// with the halos added along the line; `primary` and `halos` choose which
// take part.
CLensFlareSettings* BenchFlare(bool primary, bool halos) {
  PinRandomSeed(14);
  CLensFlareSettings* s = NewLensFlareSettings();
  if (!primary) {
    delete s->elements[0];
    s->count = 0;
  }
  for (int h = 0; halos && h < kHalos; ++h) {
    const int i = s->count;
    const int kind = 1 + h % 4;
    s->elements[i] = NewFlareElement(kind);
    s->kinds[i] = kind;
    s->positions[i] = -0.9f + 0.15f * h;
    s->scales[i] = 0.1f + 0.04f * h;
    s->count = i + 1;
  }
  return s;
}

void DrawFlare(benchmark::State& state, bool primary, bool halos) {
  Canvas c;
  CLensFlareSettings* s = BenchFlare(primary, halos);
  for (auto _ : state) {
    DrawLensFlare(s, &c.header, c.pixels, false, true);
    benchmark::ClobberMemory();
  }
  delete s;
}

void BM_Memcpy(benchmark::State& state) {
  Canvas a, b;
  for (auto _ : state) {
    std::memcpy(b.pixels, a.pixels, BitmapByteSize(a.header));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_Flare(benchmark::State& state) { DrawFlare(state, true, true); }
BENCHMARK(BM_Flare)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_PrimaryOnly(benchmark::State& state) { DrawFlare(state, true, false); }
BENCHMARK(BM_PrimaryOnly)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_HalosOnly(benchmark::State& state) { DrawFlare(state, false, true); }
BENCHMARK(BM_HalosOnly)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  const double copy = t["BM_Memcpy"];
  if (copy > 0) {
    std::printf("\nOver a %d x %d image, against a memcpy of it (%.2f ms):\n", kSide, kSide, copy);
    std::printf("  flare, 1 primary + %d halos: %.1fx\n", kHalos, t["BM_Flare"] / copy);
    std::printf("    the primary flare alone:   %.1fx\n", t["BM_PrimaryOnly"] / copy);
    std::printf("    the %d halos alone:        %.1fx\n", kHalos, t["BM_HalosOnly"] / copy);
  }
  benchmark::Shutdown();
  return 0;
}
