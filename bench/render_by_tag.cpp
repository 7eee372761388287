// Render by tag of 200 tagged objects on 5 layers against rendering the same
// looks one by one, object by object, as `quillfire render` renders a look
// over shapes (the object converted, its look rendered over it and put over
// the default white background). Render by tag makes the picture the Render
// command places: the composite of every layer flattened over white. It is
// measured with the tags merging neighbours and without. Times are
// the CPU time of the whole process (render by tag works on a thread of its
// own). Prints the ratios measured in this run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/outline_union.h"
#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/effect_list.h"
#include "effects/outline_settings.h"
#include "effects/shadow_settings.h"
#include "effects/tag_settings.h"
#include "fastest_time_reporter.h"
#include "geometry/rect.h"
#include "host/art_conversion.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/render_by_tag.h"
#include "host/selection_effect.h"
#include "host/tag_store.h"
#include "hostapp/host_application.h"
#include "raster/bitmap_channels.h"

namespace {

constexpr int kObjects = 200;
constexpr int kLayers = 5;
constexpr int kColumns = 20;

// The waiting thread's part is measured as it is, without a terminal.
class QuietBusy : public BusyIndicator {
 public:
  void ShowFrame(int) override {}
  bool Wait(int milliseconds) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return false;
  }
};

CEffectSettings* LookOfLayer(int layer) {
  switch (layer % 3) {
    case 0: {
      auto* blur = new (std::nothrow) CBlurSettings;
      blur->width = 6;
      return blur;
    }
    case 1: {
      auto* outline = new (std::nothrow) COutlineSettings;
      outline->width = 3;
      return outline;
    }
    default: {
      auto* shadow = new (std::nothrow) CShadowSettings;
      return shadow;
    }
  }
}

// A document of 200 rounded squares in a grid of 20 x 10, each tagged with
// the tag of its layer (object i on layer i % 5), every object selected.
class TaggedDocument {
 public:
  explicit TaggedDocument(bool merge) {
    app_.SetDocument(std::make_unique<HostDocument>());
    app_.SetBusyFactory([] { return std::make_unique<QuietBusy>(); });
    scope_ = std::make_unique<SuiteScope>(app_.Basic());
    for (int layer = 0; layer < kLayers; ++layer) {
      CTagSettings tag;
      std::snprintf(tag.name, sizeof tag.name, "layer%d", layer);
      tag.layer = layer;
      tag.merge = merge;
      tag.effects = LookOfLayer(layer);
      StoreTag(tag);
    }
    for (int i = 0; i < kObjects; ++i) {
      const float x = float(i % kColumns) * 30, y = float(i / kColumns) * 30;
      HostArt path = Square(x, y, 22);
      char name[16];
      std::snprintf(name, sizeof name, "layer%d", i % kLayers);
      AddObjectTag(path, name);
      objects_.push_back(path);
    }
    app_.Document()->ForEachArt([&](HostArtObject* a) { app_.Document()->Select(a, true); });
  }
  const std::vector<HostArt>& Objects() const { return objects_; }

 private:
  static HostArt Square(float x, float y, float side) {
    HostArt p = nullptr;
    Suites().art->NewArt(kPathArt, kPlaceAboveAll, nullptr, &p);
    const float r = side / 4, k = r * 0.55f;
    // Corners rounded by cubic quarter circles.
    const PathSegment anchors[8] = {
        {{x + r, y}, {x + r - k, y}, {x + r, y}, false},
        {{x + side - r, y}, {x + side - r, y}, {x + side - r + k, y}, false},
        {{x + side, y + r}, {x + side, y + r - k}, {x + side, y + r}, false},
        {{x + side, y + side - r}, {x + side, y + side - r}, {x + side, y + side - r + k}, false},
        {{x + side - r, y + side}, {x + side - r + k, y + side}, {x + side - r, y + side}, false},
        {{x + r, y + side}, {x + r, y + side}, {x + r - k, y + side}, false},
        {{x, y + side - r}, {x, y + side - r + k}, {x, y + side - r}, false},
        {{x, y + r}, {x, y + r}, {x, y + r - k}, false},
    };
    Suites().path->SetPathSegmentCount(p, 8);
    Suites().path->SetPathSegments(p, 0, 8, anchors);
    Suites().path->SetPathClosed(p, true);
    return p;
  }

  HostApplication app_;
  std::unique_ptr<SuiteScope> scope_;
  std::vector<HostArt> objects_;
};

void BM_RenderByTag(benchmark::State& state) {
  TaggedDocument doc(state.range(0) != 0);
  for (auto _ : state) {
    BITMAPINFOHEADER header{};
    std::uint8_t* pixels = nullptr;
    FPRect rect;
    if (RenderByTag(&header, &pixels, &rect) != RenderStatus::kRendered)
      state.SkipWithError("render by tag drew nothing");
    else FlattenOverColour(header, pixels, 0xFFFFFFFFu);
    BlockFree(pixels);
  }
}
BENCHMARK(BM_RenderByTag)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(3);

// Each object on its own: its tag's look loaded, the object converted as a
// selection is for an effect, the look rendered over it and put over white.
void BM_OneByOne(benchmark::State& state) {
  TaggedDocument doc(false);
  const CBackgroundSettings white;
  for (auto _ : state) {
    int openCurves = 0;
    for (HostArt object : doc.Objects()) {
      TagNames names;
      GetObjectTagNames(object, &names);
      CEffectSettings* list = LoadTag(names.front().c_str());
      auto* tag = static_cast<CTagSettings*>(list);
      CEffectSettings* look = tag->effects;
      tag->effects = nullptr;
      DeleteEffectList(&list);
      bool ok = true;
      CCurveGroup* shape = UniteOutlines(ConvertArtObject(object, &openCurves), FillRule::kNonZero, &ok);
      BITMAPINFOHEADER header{};
      std::uint8_t* pixels = nullptr;
      FPRect rect;
      RenderLook(shape, look, &white, &header, &pixels, &rect);
      if (!pixels) state.SkipWithError("a look drew nothing");
      BlockFree(pixels);
    }
  }
}
BENCHMARK(BM_OneByOne)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  auto t = RunForFastestTimes(&argc, argv);
  const double oneByOne = t["BM_OneByOne"];
  std::printf("\n%d tagged objects on %d layers (CPU time of every thread; above 1 means render by tag is faster):\n",
              kObjects, kLayers);
  std::printf("  render by tag, no merging:          %.2fx the looks rendered one by one\n",
              oneByOne / t["BM_RenderByTag/0"]);
  std::printf("  render by tag, neighbours merged:   %.2fx the looks rendered one by one\n",
              oneByOne / t["BM_RenderByTag/1"]);
  return 0;
}
