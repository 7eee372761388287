// Box blur against the plain window sum of its definition at windows 5, 20 and
// 50, and against a memcpy of the same bitmap. Prints the ratios measured in
// this run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "raster/bitmap.h"
#include "raster/box_blur.h"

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
BENCHMARK(BM_BoxBlur)
    ->Args({5, kSmall})->Args({20, kSmall})->Args({50, kSmall})->Args({50, kLarge})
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
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMicrosecond);

// Console output plus the CPU time per iteration of every run, by name (the
// machine may be shared, which disturbs wall-clock times).
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> seconds;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) seconds[r.benchmark_name()] = r.GetAdjustedCPUTime();
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& t = reporter.seconds;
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
    std::printf("Box blur of a %d x %d bitmap, window 50: %.1fx the time of a memcpy of it "
                "(target within 8x)\n", kLarge, kLarge, blur50 / copy);
  benchmark::Shutdown();
  return 0;
}
