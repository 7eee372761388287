// The worker's side of a render by tag: the job record it shares with the
// thread that waits for it, and the job itself.
#pragma once

#include <atomic>
#include <cstdint>

#include "base/bitmap_header.h"
#include "geometry/rect.h"
#include "host/render_by_tag.h"

// Shared without locks: the worker writes the result and the status, then
// sets `done` with release ordering as its very last action; the waiting
// thread reads `done` with acquire ordering and only then the rest.
struct RenderJob {
  std::atomic<int> done{0};
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;  // the composite, or null
  FPRect rect;
  RenderStatus status = RenderStatus::kNothingDrawn;
  RenderStepHook hook;
};

// The worker: renders the current selection by tag into the job. It checks
// the render-abort flag between steps (after counting, after each object,
// before and after each look, before handing out the picture) and stops at
// the first check that finds it set, keeping nothing. Changes nothing of the
// document. Never throws: memory running out anywhere in the job, the
// standard containers' allocations included, ends it as kOutOfMemory.
void RunRenderJob(RenderJob* job);
