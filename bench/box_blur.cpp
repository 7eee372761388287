// Box blur against the plain window sum of its definition at windows 5, 20 and
// 50, and against a memcpy of the same bitmap (the same number of bytes).
// Prints the ratios measured in this run, from the fastest of several
// repetitions of the large blur and the copy, since the machine may be
// shared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "raster/bitmap.h"
#include "raster/box_blur.h"
#include "fastest_time_reporter.h"

namespace {

// The plain sum is compared on a small bitmap (it costs (2d)^2 per pixel);
// the memcpy on a large one, where copying is bound by memory, not cache.
constexpr int kSmall = 256;
constexpr int kLarge = 2048;

struct Image {
  BITMAPINFOHEADER header;
  std::uint8_t* pixels;
  explicit Image(int side) {
    MakeBitmapHeader(side, side, &header);
    pixels = AllocateBitmap(header);
    std::mt19937 rng(1);
    for (std::size_t i = 0; i < BitmapByteSize(header); ++i) pixels[i] = std::uint8_t(rng());
  }
  ~Image() { BlockFree(pixels); }
};

// The definition: every pixel sums its (2d)^2 window directly.
void PlainBlur(const std::uint8_t* in, std::uint8_t* out, int w, int h, int k) {
  int d = k / 2;
  double inv = 1.0 / (4.0 * d * d);
  for (int i = 0; i < h; ++i)
    for (int j = 0; j < w; ++j) {
      long long sum[4] = {0, 0, 0, 0};
      for (int r = i - d; r < i + d; ++r) {
        if (r < 0 || r >= h) continue;
        for (int c = j - d; c < j + d; ++c) {
          if (c < 0 || c >= w) continue;
          for (int b = 0; b < 4; ++b) sum[b] += in[4 * (r * w + c) + b];
        }
      }
      for (int b = 0; b < 4; ++b) out[4 * (i * w + j) + b] = std::uint8_t(sum[b] * inv);
    }
}

void BM_BoxBlur(benchmark::State& state) {
  Image image(int(state.range(1)));
  for (auto _ : state) {
    BoxBlur(image.header, image.pixels, int(state.range(0)), true);
    benchmark::DoNotOptimize(image.pixels);
  }
}
constexpr int kRepetitions = 5;

BENCHMARK(BM_BoxBlur)
    ->Args({5, kSmall})->Args({20, kSmall})->Args({50, kSmall})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoxBlur)->Args({50, kLarge})->Repetitions(kRepetitions)
    ->Unit(benchmark::kMicrosecond);

void BM_PlainBlur(benchmark::State& state) {
  Image image(kSmall);
  std::vector<std::uint8_t> out(BitmapByteSize(image.header));
  for (auto _ : state) {
    PlainBlur(image.pixels, out.data(), kSmall, kSmall, int(state.range(0)));
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PlainBlur)->Arg(5)->Arg(20)->Arg(50)->Unit(benchmark::kMicrosecond);

void BM_Memcpy(benchmark::State& state) {
  Image image(kLarge);
  std::vector<std::uint8_t> out(BitmapByteSize(image.header));
  for (auto _ : state) {
    std::memcpy(out.data(), image.pixels, out.size());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Memcpy)->Repetitions(kRepetitions)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  std::printf("\nBox blur of a %d x %d bitmap, all channels:\n", kSmall, kSmall);
  for (const char* k : {"5", "20", "50"}) {
    double plain = t[std::string("BM_PlainBlur/") + k];
    double fast = t[std::string("BM_BoxBlur/") + k + "/" + std::to_string(kSmall)];
    if (plain > 0 && fast > 0)
      std::printf("  window %2s: %7.1fx faster than the plain window sum%s\n", k, plain / fast,
                  std::string(k) == "50" ? " (target >= 25x)" : "");
  }
  double copy = t["BM_Memcpy"], blur50 = t["BM_BoxBlur/50/" + std::to_string(kLarge)];
  if (copy > 0 && blur50 > 0)
    std::printf("Box blur of a %d x %d bitmap (%zu bytes), window 50: %.0f us, a memcpy of the "
                "same bytes %.0f us: %.1fx (target within 8x)\n",
                kLarge, kLarge, std::size_t(4) * kLarge * kLarge, blur50, copy,
                blur50 / copy);
  benchmark::Shutdown();
  return 0;
}
