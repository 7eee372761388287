/*
 * Every allocation passes through the installed allocator (malloc/free unless a host sets one),
 * after an armed fault countdown may first refuse it. A live-block counter goes up for each
 * non-null block handed out and down for each non-null block freed, whichever allocator served it.
 */
#include "base/block_alloc.h"

#include <atomic>
#include <cstdlib>

namespace {

// A zero-byte request asks malloc for one byte, so a success never comes back as null.
void* DefaultAllocate(std::size_t n, const char*) { return std::malloc(n ? n : 1); }
void DefaultRelease(void* block) { std::free(block); }

const BlockAllocator kDefaultAllocator{DefaultAllocate, DefaultRelease};
const BlockAllocator* gAllocator = &kDefaultAllocator;

std::atomic<long> gFailCountdown{0};
std::atomic<bool> gFaultFired{false};
std::atomic<long> gLiveBlocks{0};

// Counts one allocation against an armed fault; true when this one must fail.
bool ConsumeFault() {
  // Countdown example: FailNthAllocation(3) stores 3; the first call leaves 2, the second leaves
  // 1, and the third sees 1, stores 0, sets the fired flag and fails.
  long left = gFailCountdown.load(std::memory_order_relaxed);
  if (left <= 0) return false;
  gFailCountdown.store(left - 1, std::memory_order_relaxed);
  if (left != 1) return false;
  gFaultFired.store(true, std::memory_order_relaxed);
  return true;
}

}  // namespace

void* BlockAlloc(std::size_t n, const char* debugName) {
  if (ConsumeFault()) return nullptr;
  void* block = gAllocator->allocate(n, debugName ? debugName : "????");
  // Only a block that was actually returned is counted, so a failed allocation leaves the count
  // unchanged.
  if (block) gLiveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void BlockFree(void* block) {
  if (!block) return;
  gLiveBlocks.fetch_sub(1, std::memory_order_relaxed);
  gAllocator->release(block);
}

void SetBlockAllocator(const BlockAllocator* allocator) {
  gAllocator = allocator ? allocator : &kDefaultAllocator;
}

void FailNthAllocation(long n) {
  gFaultFired.store(false, std::memory_order_relaxed);
  gFailCountdown.store(n > 0 ? n : 0, std::memory_order_relaxed);
}

bool AllocationFaultFired() { return gFaultFired.load(std::memory_order_relaxed); }

long LiveBlockCount() { return gLiveBlocks.load(std::memory_order_relaxed); }
