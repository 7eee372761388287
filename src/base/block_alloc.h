// The block allocator: every model object, settings object and pixel block
// of the engine comes from here. A host may install its own allocator; tests
// may make a chosen allocation fail to prove that every operation survives it.
#pragma once

#include <cstddef>

// Allocates n bytes under a debug name. Returns null on failure (never throws).
void* BlockAlloc(std::size_t n, const char* debugName = "????");
// Frees a block from BlockAlloc; null is ignored.
void BlockFree(void* block);

// An allocator a host can install in place of the default (malloc/free).
struct BlockAllocator {
  void* (*allocate)(std::size_t n, const char* debugName);
  void (*release)(void* block);
};
// Installs an allocator; null restores the default. Not thread-safe: install
// before rendering starts.
void SetBlockAllocator(const BlockAllocator* allocator);

// Fault injection: the n-th allocation from now fails (1 = the next one);
// 0 switches injection off. The switch disarms itself once it fires.
void FailNthAllocation(long n);
// True when the armed fault has fired since the last FailNthAllocation.
bool AllocationFaultFired();
// Number of blocks handed out and not yet freed (all allocators).
long LiveBlockCount();
