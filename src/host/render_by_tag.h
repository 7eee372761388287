// Render by tag: every tagged object of the selection rendered by the look
// of its tag on a worker thread, the layers stacked by the tags' layer
// numbers and composited into one picture, while the calling thread animates
// the host's busy indicator and listens for the user asking to stop (which
// sets the render-abort flag, base/render_abort.h).
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"

class FPRect;

constexpr const char* kRenderAbortedMessage = "Render Aborted";

enum class RenderStatus {
  kRendered,        // the picture is there
  kNoTaggedObject,  // nothing selected carries a tag
  kNothingDrawn,    // tagged objects, but no tag that loads or no look that draws
  kOutOfMemory,     // memory ran out (or a raster's pixels could not be read)
  kAborted,         // the user stopped the render
};

// The steps of the worker, in order.
enum class RenderStep {
  kSelection,  // the selection's tagged objects counted
  kGather,     // each object's tag loaded and its shape or pixels read
  kSort,       // the entries ordered by layer
  kMerge,      // neighbouring shapes of a merging tag joined
  kRender,     // the noise lattice refilled, each look rendered
  kComposite,  // the layers composited
  kStore,      // the picture handed to the caller
};

// Told on the worker thread as it enters each step, so that a caller can
// follow the job.
struct RenderStepHook {
  void (*enter)(RenderStep step, void* context) = nullptr;
  void* context = nullptr;
};

// Runs the job on the current selection and waits for it. On kRendered,
// *pixels (the caller's block) holds the composite at one pixel per unit
// and *rect the union of the layers' rectangles; otherwise *pixels is null.
// When the job was not aborted, the selected objects' lists lose the names
// of tags that are gone. When it was, "Render Aborted" is shown, the flag is
// cleared and the document is as it was.
RenderStatus RenderByTag(BITMAPINFOHEADER* header, std::uint8_t** pixels, FPRect* rect,
                         RenderStepHook hook = {});
