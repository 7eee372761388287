// Reading and writing an SVG document of 100,000 paths in the host
// application, against librsvg loading the same file (and loading and
// rendering it). Writing is measured twice: the file as read (every element
// kept as it stood) and after every path's outline was changed (every
// element's path data written anew). Prints the ratios measured in this run.
#include <benchmark/benchmark.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <string>

#include "fastest_time_reporter.h"
#include "hostapp/host_application.h"
#include "hostapp/svg_document.h"

namespace {

constexpr int kPaths = 100000;
constexpr int kSide = 1000;

// 100,000 small closed paths of lines and cubics on a 1000 x 1000 page,
// spread over groups of 100 with their own transforms and colours.
const std::string& Document() {
  static const std::string text = [] {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                    "width=\"1000\" height=\"1000\">\n";
    unsigned seed = 12345;
    auto next = [&seed](int range) {
      seed = seed * 1103515245u + 12345u;
      return int((seed >> 16) % unsigned(range));
    };
    char buf[256];
    for (int g = 0; g < kPaths / 100; ++g) {
      std::snprintf(buf, sizeof buf, "<g transform=\"translate(%d %d)\" fill=\"#%06x\">\n", next(kSide - 40),
                    next(kSide - 40), next(0xffffff));
      s += buf;
      for (int p = 0; p < 100; ++p) {
        int x = next(30), y = next(30);
        std::snprintf(buf, sizeof buf, "<path d=\"M%d %d l%d 0 c3 1 4 4 4 %d l-%d 2 c-2 -1 -3 -3 -2 -%dz\"/>\n", x, y,
                      4 + next(6), 3 + next(5), 3 + next(4), 2 + next(4));
        s += buf;
      }
      s += "</g>\n";
    }
    return s + "</svg>\n";
  }();
  return text;
}

void BM_HostReadWrite(benchmark::State& state) {
  const std::string& svg = Document();
  bool rewrite = state.range(0) != 0;
  for (auto _ : state) {
    HostApplication app;
    std::string error, out;
    app.SetDocument(ReadSvg(svg.data(), svg.size(), &error));
    if (!app.Document()) state.SkipWithError(error.c_str());
    if (rewrite) app.Document()->ForgetReadGeometry();
    if (!WriteSvg(app.Document(), &out, &error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_HostReadWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_HostRead(benchmark::State& state) {
  const std::string& svg = Document();
  for (auto _ : state) {
    std::string error;
    auto doc = ReadSvg(svg.data(), svg.size(), &error);
    benchmark::DoNotOptimize(doc.get());
  }
}
BENCHMARK(BM_HostRead)->Unit(benchmark::kMillisecond)->Repetitions(3);

void BM_RsvgLoad(benchmark::State& state) {
  const std::string& svg = Document();
  bool render = state.range(0) != 0;
  for (auto _ : state) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
      state.SkipWithError("librsvg cannot load the document");
      break;
    }
    if (render) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
      cairo_t* cr = cairo_create(surface);
      RsvgRectangle viewport{0, 0, double(kSide), double(kSide)};
      rsvg_handle_render_document(handle, cr, &viewport, nullptr);
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
    g_object_unref(handle);
  }
}
BENCHMARK(BM_RsvgLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  double load = t["BM_RsvgLoad/0"], render = t["BM_RsvgLoad/1"];
  std::printf("\n%d paths, %.1f MB of SVG (CPU time; above 1 means faster than librsvg):\n", kPaths,
              Document().size() / 1e6);
  std::printf("  read alone:                       %.2fx librsvg's load\n", load / t["BM_HostRead"]);
  std::printf("  read + write as read:             %.2fx librsvg's load, %.2fx its load and render\n",
              load / t["BM_HostReadWrite/0"], render / t["BM_HostReadWrite/0"]);
  std::printf("  read + write every path anew:     %.2fx librsvg's load, %.2fx its load and render\n",
              load / t["BM_HostReadWrite/1"], render / t["BM_HostReadWrite/1"]);
  return 0;
}
