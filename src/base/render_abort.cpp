/*
 * Keeps the flag in an atomic int with relaxed ordering, so the flag orders no other memory.
 */
#include "base/render_abort.h"

#include <atomic>

namespace {

std::atomic<int> gRenderAbort{0};

}  // namespace

void SetRenderAbort(bool abort) { gRenderAbort.store(abort ? 1 : 0, std::memory_order_relaxed); }

bool RenderAbortRequested() { return gRenderAbort.load(std::memory_order_relaxed) != 0; }
