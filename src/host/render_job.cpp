#include "host/render_job.h"

#include <exception>

#include "base/block_alloc.h"
#include "base/render_abort.h"
#include "effects/noise_lattice.h"
#include "host/plugin_suites.h"
#include "host/tagged_entries.h"
#include "raster/composite.h"
#include "raster/rendering.h"

namespace {

void Enter(const RenderJob& job, RenderStep step) {
  if (job.hook.enter) job.hook.enter(step, job.hook.context);
}

// The art set of the job, disposed when it goes.
class ArtSetHolder {
 public:
  explicit ArtSetHolder(HostArtSet set) : set_(set) {}
  ~ArtSetHolder() {
    if (set_) Suites().artSet->DisposeArtSet(&set_);
  }
  ArtSetHolder(const ArtSetHolder&) = delete;
  ArtSetHolder& operator=(const ArtSetHolder&) = delete;
  HostArtSet get() const { return set_; }

 private:
  HostArtSet set_;
};

RenderStatus GatherAll(HostArtSet set, TaggedEntries* entries) {
  std::int32_t count = 0;
  Suites().artSet->CountArtSet(set, &count);
  int openCurves = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) != kHostNoErr || !art) continue;
    if (entries->Gather(art, &openCurves) == GatherResult::kOutOfMemory)
      return RenderStatus::kOutOfMemory;
    if (RenderAbortRequested()) return RenderStatus::kAborted;
  }
  return RenderStatus::kRendered;
}

RenderStatus RenderAll(TaggedEntries* entries) {
  if (RenderAbortRequested()) return RenderStatus::kAborted;
  // One lattice for the whole render, so that every look with noise in it
  // lines up.
  FillNoiseLattice();
  for (int i = 0; i < entries->Count(); ++i) {
    if (!entries->RenderLayer(i)) return RenderStatus::kOutOfMemory;
    if (RenderAbortRequested()) return RenderStatus::kAborted;
  }
  return RenderStatus::kRendered;
}

// Composites, in entry order, the layers that hold pixels.
RenderStatus Composite(const TaggedEntries& entries, BITMAPINFOHEADER* header,
                       std::uint8_t** pixels, FPRect* rect) {
  auto** layers = static_cast<CRendering**>(BlockAlloc(sizeof(CRendering*) * entries.Count()));
  if (!layers) return RenderStatus::kOutOfMemory;
  long n = 0;
  for (int i = 0; i < entries.Count(); ++i) {
    CRendering* layer = entries[i].layer;
    if (!layer || !layer->bits) continue;
    if (n == 0) *rect = layer->rect;
    else rect->Union(layer->rect);
    layers[n++] = layer;
  }
  if (n > 0) CompositeRenderings(layers, n, header, pixels, 1);
  BlockFree(layers);
  if (n == 0) return RenderStatus::kNothingDrawn;
  return *pixels ? RenderStatus::kRendered : RenderStatus::kOutOfMemory;
}

RenderStatus Work(RenderJob* job) {
  Enter(*job, RenderStep::kSelection);
  ArtSetHolder set(SelectedTaggableArt());
  const int tagged = set.get() ? CountTaggedObjects(set.get()) : 0;
  if (tagged == 0) return RenderStatus::kNoTaggedObject;
  if (RenderAbortRequested()) return RenderStatus::kAborted;
  TaggedEntries entries;
  if (!entries.Reserve(tagged)) return RenderStatus::kOutOfMemory;

  Enter(*job, RenderStep::kGather);
  RenderStatus status = GatherAll(set.get(), &entries);
  if (status != RenderStatus::kRendered) return status;
  Enter(*job, RenderStep::kSort);
  entries.SortByLayer();
  Enter(*job, RenderStep::kMerge);
  if (!entries.MergeNeighbours()) return RenderStatus::kOutOfMemory;
  Enter(*job, RenderStep::kRender);
  status = RenderAll(&entries);
  if (status != RenderStatus::kRendered) return status;

  Enter(*job, RenderStep::kComposite);
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  status = Composite(entries, &header, &pixels, &rect);
  if (status != RenderStatus::kRendered) return status;
  Enter(*job, RenderStep::kStore);
  if (RenderAbortRequested()) {
    BlockFree(pixels);
    return RenderStatus::kAborted;
  }
  job->header = header;
  job->pixels = pixels;
  job->rect = rect;
  return RenderStatus::kRendered;
}

}  // namespace

void RunRenderJob(RenderJob* job) {
  // The names, texts and lists the job reads from the document live in
  // standard containers, which report running out of memory by throwing
  // (bad_alloc, or length_error for a size beyond any allocation). Nothing
  // may leave the thread: the job ends as out of memory, having released
  // what it made on the way out, and the waiting thread is told it is done.
  try {
    job->status = Work(job);
  } catch (const std::exception&) {
    job->status = RenderStatus::kOutOfMemory;
  }
  job->done.store(1, std::memory_order_release);
}
