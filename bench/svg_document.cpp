// Reading and writing an SVG document of 100,000 paths in the host
// application, against librsvg loading the same file (and loading and
// rendering it). Writing is measured twice: the file as read (every element
// kept as it stood) and after every path's outline was changed (every
// element's path data written anew). Also reads documents whose tag
// dictionary holds 20,000 and 160,000 tags and looks every tag up by name, as
// listing the tags does: the time per tag must not grow with their number.
// Prints the ratios measured in this run.
#include <benchmark/benchmark.h>
#include <librsvg/rsvg.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fastest_time_reporter.h"
#include "hostapp/dictionary.h"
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

// A document whose tag dictionary holds `tags` entries, each a small look.
std::string TagDocument(int tags) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:qf=\"urn:quillfire:svg\" width=\"10\" "
                  "height=\"10\"><metadata><qf:dictionary><qf:entry key=\"__TW_TAG_DICT__\"><qf:dictionary>\n";
  for (int i = 0; i < tags; ++i)
    s += "<qf:entry key=\"tag_" + std::to_string(i) + "\" value=\"10&#10;1&#10;tag_" + std::to_string(i) +
         "&#10;" + std::to_string(i % 7) + "&#10;0&#10;-1&#10;-1&#10;\"/>\n";
  return s + "</qf:dictionary></qf:entry></qf:dictionary></metadata></svg>\n";
}

void BM_TagDictionary(benchmark::State& state) {
  const int tags = int(state.range(0));
  const std::string svg = TagDocument(tags);
  std::vector<HostDictionaryKey> keys;
  for (int i = 0; i < tags; ++i) keys.push_back(InternKey(("tag_" + std::to_string(i)).c_str()));
  const HostDictionaryKey dictionaryKey = InternKey("__TW_TAG_DICT__");
  for (auto _ : state) {
    std::string error;
    auto doc = ReadSvg(svg.data(), svg.size(), &error);
    if (!doc) {
      state.SkipWithError(error.c_str());
      break;
    }
    const DictionaryEntry* tagDictionary = FindEntry(doc->Dictionary(), dictionaryKey);
    std::size_t found = 0;
    for (HostDictionaryKey k : keys) found += FindEntry(tagDictionary->dictionary, k) != nullptr;
    if (found != keys.size()) state.SkipWithError("a tag is missing");
  }
  state.SetItemsProcessed(state.iterations() * tags);
}
BENCHMARK(BM_TagDictionary)->Arg(20000)->Arg(160000)->Unit(benchmark::kMillisecond)->Repetitions(3);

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
  const double small = t["BM_TagDictionary/20000"] / 20000, large = t["BM_TagDictionary/160000"] / 160000;
  std::printf("  tag dictionary, time per tag at 160,000 tags: %.2fx its time at 20,000 (1 when linear)\n",
              large / small);
  return 0;
}
