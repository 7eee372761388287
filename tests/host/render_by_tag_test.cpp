// Render by tag: the tagged objects of the selection rendered by their tags
// on a worker thread, stacked by layer and composited, and stopped from
// another thread at every step of the worker.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/block_alloc.h"
#include "base/render_abort.h"
#include "effects/blur_settings.h"
#include "effects/outline_settings.h"
#include "effects/raster_settings.h"
#include "effects/tag_settings.h"
#include "geometry/rect.h"
#include "host/object_tags.h"
#include "host/raster_art.h"
#include "host/render_by_tag.h"
#include "host/tag_store.h"
#include "new_fault.h"
#include "plugin_fixture.h"
#include "raster/bitmap.h"
#include "support/alloc_fault.h"

namespace {
thread_local long tFailNthNew = 0;
std::atomic<bool> gNewFaultFired{false};
}  // namespace

void ArmNewFault(long n) {
  tFailNthNew = n;
  gNewFaultFired = false;
}

bool NewFaultFired() { return gNewFaultFired; }

// Allocations of the standard library go through here, so that a test can
// make one of them fail (tFailNthNew). Blocks come from malloc and go back
// to free; the sanitizers, which check that new and delete pair, see both.
void* operator new(std::size_t size) {
  if (tFailNthNew > 0 && --tFailNthNew == 0) {
    gNewFaultFired = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// GCC takes a pointer freed in operator delete for one from operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using Clock = std::chrono::steady_clock;

// What the host's busy indicator was asked to do, and the user's request to
// stop that it reports.
struct BusyLog {
  std::vector<int> frames;         // written by the waiting thread only
  std::vector<int> waitedBefore;   // milliseconds of waiting asked before each frame
  int waitedSinceFrame = 0;
  std::atomic<int> framesShown{0};
  std::atomic<int> waits{0};
  std::atomic<bool> stop{false};   // the user asks to stop at every wait
  bool ended = false;
};

class RecordingBusy : public BusyIndicator {
 public:
  explicit RecordingBusy(BusyLog* log) : log_(log) {}
  ~RecordingBusy() override { log_->ended = true; }
  void ShowFrame(int frame) override {
    log_->frames.push_back(frame);
    log_->waitedBefore.push_back(log_->waitedSinceFrame);
    log_->waitedSinceFrame = 0;
    log_->framesShown.fetch_add(1);
  }
  bool Wait(int milliseconds) override {
    // Shorter than asked (which the contract allows), so that many renders
    // run quickly; the time asked for is what sets the animation's rate.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    log_->waitedSinceFrame += milliseconds;
    log_->waits.fetch_add(1);
    return log_->stop.load();
  }

 private:
  BusyLog* log_;
};

// Waits (at most ten seconds) until the condition holds.
template <class Condition>
bool Eventually(Condition condition) {
  const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Colours as 0xAABBGGRR.
constexpr std::uint32_t kRed = 0xFF0000FF, kGreen = 0xFF00FF00, kBlue = 0xFFFF0000;

CEffectSettings* SolidLook(std::uint32_t colour) {
  auto* blur = new (std::nothrow) CBlurSettings;
  blur->objectColor = blur->fadeColor = colour;
  blur->width = 2;
  return blur;
}

CEffectSettings* OutlineLook(std::uint32_t colour) {
  auto* outline = new (std::nothrow) COutlineSettings;
  outline->color = colour;
  outline->width = 2;
  outline->placement = 2;
  return outline;
}

class RenderByTagTest : public PluginFixture {
 protected:
  RenderByTagTest() {
    app.SetBusyFactory([this] { return std::make_unique<RecordingBusy>(&busy); });
  }
  ~RenderByTagTest() override {
    BlockFree(pixels);
    SetRenderAbort(false);
  }

  void StoreTag(const char* name, int layer, int merge, CEffectSettings* look) {
    CTagSettings tag;
    std::snprintf(tag.name, sizeof tag.name, "%s", name);
    tag.layer = layer;
    tag.merge = merge;
    tag.effects = look;
    EXPECT_TRUE(::StoreTag(tag));
  }
  HostArt Square(float x, float y, float size, const char* tag) {
    HostArt p = NewPath({Corner(x, y), Corner(x + size, y), Corner(x + size, y + size),
                         Corner(x, y + size)},
                        true);
    if (tag) AddObjectTag(p, tag);
    return p;
  }
  // A width x height RGB raster whose pixel (column, row) has the colour
  // colour(column, row) (0xAABBGGRR), scaled by `scale` with its top-left
  // corner at (left, top).
  template <class Colour>
  HostArt Raster(int width, int height, float scale, float left, float top, Colour colour) {
    HostArt r = nullptr;
    EXPECT_EQ(Suites().art->NewArt(kRasterArt, kPlaceAboveAll, nullptr, &r), kHostNoErr);
    RasterRecord record{};
    record.bounds = HostRect{0, 0, width, height};
    record.colorSpace = kRGBColorSpace;
    EXPECT_EQ(Suites().raster->SetRasterInfo(r, &record), kHostNoErr);
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const std::uint32_t c = colour(column, row);
        for (int k = 0; k < 3; ++k) r->pixels[(row * width + column) * 3 + k] = (c >> (8 * k)) & 255;
      }
    }
    const HostMatrix m{scale, 0, 0, scale, left, top};
    EXPECT_EQ(Suites().raster->SetRasterMatrix(r, &m), kHostNoErr);
    return r;
  }
  void SelectAll() { Doc()->ForEachArt([&](HostArtObject* a) { Doc()->Select(a, true); }); }
  std::string Svg() {
    std::string svg, error;
    EXPECT_TRUE(WriteSvg(Doc(), &svg, &error)) << error;
    return svg;
  }
  RenderStatus Render(RenderStepHook hook = {}) {
    BlockFree(pixels);
    pixels = nullptr;
    return RenderByTag(&header, &pixels, &rect, hook);
  }
  // The picture's colour at a document point as 0xAABBGGRR.
  std::uint32_t At(float x, float y) {
    const int column = int(x - rect.xMin), row = int(rect.yMax - y);
    EXPECT_TRUE(pixels);
    EXPECT_TRUE(column >= 0 && column < header.biWidth && row >= 0 && row < header.biHeight)
        << x << ", " << y;
    if (!pixels || column < 0 || column >= header.biWidth || row < 0 || row >= header.biHeight)
      return 0;
    const std::uint8_t* p = pixels + row * BitmapStride(header) + column * 4;
    return std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16 |
           std::uint32_t(p[3]) << 24;
  }

  BusyLog busy;
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
};

TEST_F(RenderByTagTest, LayersThreeOneTwoCompositeAsOneTwoThree) {
  StoreTag("top", 3, 0, SolidLook(kRed));
  StoreTag("bottom", 1, 0, SolidLook(kGreen));
  StoreTag("middle", 2, 0, SolidLook(kBlue));
  // In document order: layer 3, then 1, then 2, overlapping each other.
  Square(0, 0, 30, "top");
  Square(10, 10, 30, "bottom");
  Square(20, 0, 30, "middle");
  SelectAll();
  ASSERT_EQ(Render(), RenderStatus::kRendered);
  EXPECT_EQ(At(25, 20), kRed) << "all three overlap: layer 3 is on top";
  EXPECT_EQ(At(15, 20), kRed) << "layer 3 over layer 1";
  EXPECT_EQ(At(35, 20), kBlue) << "layer 2 over layer 1";
  EXPECT_EQ(At(35, 35), kGreen) << "layer 1 alone";
  EXPECT_TRUE(busy.ended);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RenderByTagTest, MergeOneRendersNeighboursAsOneShapeMergeZeroAsTwo) {
  struct Case {
    int merge;
    bool innerEdgeDrawn;
  };
  for (const Case c : {Case{1, false}, Case{0, true}}) {
    SCOPED_TRACE(c.merge);
    Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    StoreTag("ring", 0, c.merge, OutlineLook(kRed));
    Square(0, 0, 30, "ring");
    Square(20, 0, 30, "ring");
    SelectAll();
    ASSERT_EQ(Render(), RenderStatus::kRendered);
    EXPECT_EQ(At(0.5f, 15) >> 24, 255u) << "the outer edge is outlined either way";
    // The second square's left edge runs inside the first square: one
    // outline of the two as one shape does not go there.
    EXPECT_EQ((At(20.5f, 15) >> 24) != 0, c.innerEdgeDrawn);
  }
}

TEST_F(RenderByTagTest, RasterAtScaleTwoIsResampledToTwiceItsSize) {
  auto* raster = new (std::nothrow) CRasterSettings;
  StoreTag("photo", 0, 0, raster);
  // Left half red, right half blue.
  HostArt r = Raster(4, 3, 2, 100, 50, [](int column, int) { return column < 2 ? kRed : kBlue; });
  AddObjectTag(r, "photo");
  SelectAll();
  ASSERT_EQ(Render(), RenderStatus::kRendered);
  EXPECT_EQ(header.biWidth, 8);
  EXPECT_EQ(header.biHeight, 6);
  EXPECT_EQ(rect.xMin, 100);
  EXPECT_EQ(rect.xMax, 108);
  EXPECT_EQ(rect.yMin, 44);
  EXPECT_EQ(rect.yMax, 50);
  // Opaque; the resampling's footprints lie half a pixel to the left, so
  // the column where the halves meet is a blend of the two.
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 6; ++row) {
      SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
      const std::uint32_t c = At(100.5f + column, 49.5f - row);
      if (column < 4) {
        EXPECT_EQ(c, kRed);
      } else if (column > 4) {
        EXPECT_EQ(c, kBlue);
      } else {
        EXPECT_EQ(c >> 24, 255u);
        EXPECT_GT(c & 255, 0u);
        EXPECT_GT(c >> 16 & 255, 0u);
      }
    }
  }
}

TEST_F(RenderByTagTest, NoTaggedObjectEndsAtOnceWithNothing) {
  StoreTag("glow", 0, 0, SolidLook(kRed));
  EXPECT_EQ(Render(), RenderStatus::kNoTaggedObject) << "nothing selected";
  Square(0, 0, 10, nullptr);
  Square(20, 0, 10, nullptr);
  HostArt tagged = Square(40, 0, 10, "glow");
  SelectAll();
  Doc()->Select(tagged, false);
  const int objects = ArtCount();
  EXPECT_EQ(Render(), RenderStatus::kNoTaggedObject) << "only untagged objects selected";
  EXPECT_EQ(pixels, nullptr);
  EXPECT_EQ(ArtCount(), objects);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RenderByTagTest, StaleTagNameIsPurgedWhenRendered) {
  StoreTag("glow", 0, 0, SolidLook(kGreen));
  HostArt selected = Square(0, 0, 20, "glow");
  HostArt apart = Square(40, 0, 20, "glow");
  for (HostArt a : {selected, apart}) {
    ASSERT_EQ(Suites().tag->SetTag(a, kObjectTagsName, kStringTagType, "gone\nglow\n"), kHostNoErr);
  }
  Doc()->Select(selected, true);
  ASSERT_EQ(Render(), RenderStatus::kRendered);
  EXPECT_EQ(At(10, 10), kGreen) << "rendered by the first name that names a tag";
  TagNames names;
  ASSERT_TRUE(GetObjectTagNames(selected, &names));
  EXPECT_EQ(names, TagNames{"glow"});
  ASSERT_TRUE(GetObjectTagNames(apart, &names));
  EXPECT_EQ(names, (TagNames{"gone", "glow"})) << "an object not selected is left alone";
}

// A document of every kind of entry: a stale name, two merging shapes, a
// shape of another layer and a raster at scale 2.
class RenderByTagDocument : public RenderByTagTest {
 protected:
  void SetUp() override {
    RenderByTagTest::SetUp();
    StoreTag("glow", 2, 1, SolidLook(kGreen));
    StoreTag("ring", 1, 0, OutlineLook(kRed));
    StoreTag("photo", 3, 0, new (std::nothrow) CRasterSettings);
    HostArt first = Square(0, 0, 20, nullptr);
    ASSERT_EQ(Suites().tag->SetTag(first, kObjectTagsName, kStringTagType, "gone\nglow\n"),
              kHostNoErr);
    Square(10, 5, 20, "glow");
    Square(5, 30, 20, "ring");
    AddObjectTag(Raster(3, 2, 2, 30, 30, [](int, int) { return kBlue; }), "photo");
    SelectAll();
  }
};

// Sets the abort flag from a thread of its own when the worker enters the
// step, and lets the worker go on once it is set.
struct AbortAtStep {
  RenderStep step;
  int entered = 0;
  static void Enter(RenderStep step, void* context) {
    auto* self = static_cast<AbortAtStep*>(context);
    if (step != self->step) return;
    ++self->entered;
    std::thread([] { SetRenderAbort(true); }).join();
  }
};

TEST_F(RenderByTagDocument, AbortFromAnotherThreadAtEveryStepPlacesNothingAndLeaksNothing) {
  const std::string before = Svg();
  const int objects = ArtCount();
  for (RenderStep step : {RenderStep::kSelection, RenderStep::kGather, RenderStep::kSort,
                          RenderStep::kMerge, RenderStep::kRender, RenderStep::kComposite,
                          RenderStep::kStore}) {
    SCOPED_TRACE(int(step));
    messages.clear();
    const long blocks = LiveBlockCount();
    AbortAtStep abort{step};
    EXPECT_EQ(Render({AbortAtStep::Enter, &abort}), RenderStatus::kAborted);
    EXPECT_EQ(abort.entered, 1);
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(LiveBlockCount(), blocks) << "everything the job made is released";
    EXPECT_FALSE(RenderAbortRequested()) << "the flag is cleared for the next render";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Render Aborted");
    EXPECT_EQ(messages[0].caption, "Warning");
    EXPECT_EQ(ArtCount(), objects) << "nothing placed";
    EXPECT_EQ(Svg(), before) << "the document is unchanged, stale names included";
  }
  // The same document renders once nobody stops it.
  messages.clear();
  EXPECT_EQ(Render(), RenderStatus::kRendered);
  EXPECT_TRUE(messages.empty());
}

// Arms the fault on the worker thread as it enters its first step, so that
// every allocation of the job is reached.
void ArmNewFaultOnWorker(RenderStep step, void* n) {
  if (step == RenderStep::kSelection) ArmNewFault(*static_cast<long*>(n));
}

// Every allocation of the standard library made by either thread, failing
// in turn. A failure in the plug-in's own work ends the render as out of
// memory with the document as it was; one inside a host call comes back as
// the host's error, which the job reads as that call's answer (no set, no
// name...). Either way no exception escapes and nothing leaks.
TEST_F(RenderByTagDocument, ContainerOutOfMemoryEndsTheRenderWithNothingLeaked) {
  // The busy recorder's own logs must not allocate while the waiting
  // thread's faults are armed.
  busy.frames.reserve(100000);
  busy.waitedBefore.reserve(100000);
  for (bool onWorker : {true, false}) {
    SCOPED_TRACE(onWorker ? "worker thread" : "waiting thread");
    int outOfMemory = 0;
    for (long n = 1; n < 100000; ++n) {
      const std::string before = Svg();
      const long blocks = LiveBlockCount();
      RenderStatus status = RenderStatus::kNothingDrawn;
      BlockFree(pixels);
      pixels = nullptr;
      if (onWorker) {
        status = RenderByTag(&header, &pixels, &rect, {ArmNewFaultOnWorker, &n});
      } else {
        ArmNewFault(n);
        try {
          status = RenderByTag(&header, &pixels, &rect);
        } catch (...) {
          ADD_FAILURE() << "an exception left the render with allocation " << n << " failing";
        }
      }
      tFailNthNew = 0;
      const bool fired = NewFaultFired();
      BlockFree(pixels);
      pixels = nullptr;
      EXPECT_EQ(LiveBlockCount(), blocks) << "allocation " << n;
      if (!fired) {
        EXPECT_EQ(status, RenderStatus::kRendered);
        break;
      }
      if (status == RenderStatus::kOutOfMemory) {
        ++outOfMemory;
        EXPECT_EQ(Svg(), before) << "allocation " << n << ": the document is as it was";
      }
    }
    EXPECT_GT(outOfMemory, 0);
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(RenderByTagDocument, StopAskedThroughTheBusyIndicatorAbortsTheRender) {
  busy.stop = true;
  // The worker waits in its first step until the waiting thread has heard
  // the request, which it hears only through the busy indicator.
  RenderStepHook hook{[](RenderStep step, void*) {
                        if (step == RenderStep::kGather) Eventually([] { return RenderAbortRequested(); });
                      },
                      nullptr};
  EXPECT_EQ(Render(hook), RenderStatus::kAborted);
  EXPECT_GE(busy.waits.load(), 1);
  EXPECT_EQ(busy.frames.front(), 0);
  EXPECT_TRUE(busy.ended);
  EXPECT_EQ(MessagesWith("Render Aborted"), 1);
}

TEST_F(RenderByTagDocument, BusyAnimationShowsItsFourFramesInTurnEveryHalfSecond) {
  RenderStepHook hook{[](RenderStep step, void* log) {
                        auto* b = static_cast<BusyLog*>(log);
                        if (step == RenderStep::kRender) Eventually([b] { return b->framesShown >= 5; });
                      },
                      &busy};
  EXPECT_EQ(Render(hook), RenderStatus::kRendered);
  ASSERT_GE(busy.frames.size(), 5u);
  EXPECT_EQ(std::vector<int>(busy.frames.begin(), busy.frames.begin() + 5),
            (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(std::vector<int>(busy.waitedBefore.begin(), busy.waitedBefore.begin() + 5),
            (std::vector<int>{0, 500, 500, 500, 500}));
  EXPECT_TRUE(busy.ended);
}

TEST_F(RenderByTagDocument, AllocationFailuresEndTheJobWithNothingLeaked) {
  ASSERT_EQ(Render(), RenderStatus::kRendered);
  const std::vector<std::uint8_t> expected(pixels, pixels + BitmapByteSize(header));
  const FPRect expectedRect = rect;
  BlockFree(pixels);
  pixels = nullptr;
  const int points = WalkAllocationFailures([&] {
    const bool rendered = Render() == RenderStatus::kRendered;
    // A look that loses a layer to a failure inside an effect still
    // composites the rest: success is the whole picture.
    const bool whole = rendered && rect.xMin == expectedRect.xMin &&
                       rect.yMax == expectedRect.yMax &&
                       std::vector<std::uint8_t>(pixels, pixels + BitmapByteSize(header)) == expected;
    BlockFree(pixels);
    pixels = nullptr;
    return whole;
  });
  EXPECT_GT(points, 10);
  EXPECT_FALSE(RenderAbortRequested());
}

}  // namespace
