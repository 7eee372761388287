#include "host/render_by_tag.h"

#include <chrono>
#include <exception>
#include <thread>

#include "base/block_alloc.h"
#include "base/render_abort.h"
#include "host/messages.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/render_job.h"
#include "host/tagged_entries.h"

namespace {

// The waiting thread looks at the job this often, and moves the busy
// animation on every kTicksPerFrame looks (every 500 milliseconds).
constexpr int kTickMilliseconds = 20;
constexpr int kTicksPerFrame = 25;

// Animates the host's busy indicator until the worker is done, setting the
// abort flag when the user asks to stop. Without a busy state from the host
// it only waits.
void WaitForJob(const RenderJob& job) {
  const BusySuite* busy = Suites().busy;
  HostBusy state = nullptr;
  const bool shown = busy && busy->BeginBusy(&state) == kHostNoErr;
  for (int tick = 0; !job.done.load(std::memory_order_acquire); ++tick) {
    bool stop = false;
    if (shown) {
      if (tick % kTicksPerFrame == 0)
        busy->ShowBusyFrame(state, (tick / kTicksPerFrame) % kBusyFrameCount);
      busy->WaitBusy(state, kTickMilliseconds, &stop);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(kTickMilliseconds));
    }
    if (stop) SetRenderAbort(true);
  }
  if (shown) busy->EndBusy(state);
}

// Drops the names of tags that are gone from the selected objects' lists.
// The names are read into standard containers; when memory runs out for
// them the names that are left stay (a name is never dropped for want of
// memory) and the picture is still the caller's.
void PurgeSelectedTags() {
  HostArtSet set = SelectedTaggableArt();
  if (!set) return;
  std::int32_t count = 0;
  Suites().artSet->CountArtSet(set, &count);
  try {
    for (std::int32_t i = 0; i < count; ++i) {
      HostArt art = nullptr;
      if (Suites().artSet->IndexArtSet(set, i, &art) == kHostNoErr && art) PurgeObjectTags(art);
    }
  } catch (const std::exception&) {
  }
  Suites().artSet->DisposeArtSet(&set);
}

}  // namespace

RenderStatus RenderByTag(BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect,
                         RenderStepHook hook) {
  *pixels = nullptr;
  SetRenderAbort(false);
  RenderJob job;
  job.hook = hook;
  std::thread worker;
  try {
    worker = std::thread(RunRenderJob, &job);
  } catch (const std::exception&) {
    // No thread (system_error), or no memory for its start (bad_alloc).
    return RenderStatus::kOutOfMemory;
  }
  WaitForJob(job);
  worker.join();
  if (RenderAbortRequested()) {
    // A stop that came after the worker's last check still stops the render.
    SetRenderAbort(false);
    BlockFree(job.pixels);
    ShowMessage(kWarningMessage, kWarningCaption, kRenderAbortedMessage);
    return RenderStatus::kAborted;
  }
  if (job.status != RenderStatus::kOutOfMemory) PurgeSelectedTags();
  if (job.status == RenderStatus::kRendered) {
    *header = job.header;
    *pixels = job.pixels;
    *rect = job.rect;
  }
  return job.status;
}
