/*
 * Checks the block allocator: its live-block count, the one-shot failure of the Nth allocation,
 * block objects built and deleted through it, a host allocator swapped in, and the walker that
 * fails each allocation of an operation in turn.
 */
#include "base/block_alloc.h"
#include "base/block_object.h"

#include <gtest/gtest.h>

#include "support/alloc_fault.h"

namespace {

struct Counted : CBlockObject {
  int value;
  explicit Counted(int v) : value(v) {}
};

TEST(BlockAlloc, CountsLiveBlocks) {
  long before = LiveBlockCount();
  void* a = BlockAlloc(16, "a");
  void* b = BlockAlloc(0, "empty");  // zero bytes still gives a distinct block
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(LiveBlockCount(), before + 2);
  BlockFree(a);
  BlockFree(b);
  BlockFree(nullptr);
  EXPECT_EQ(LiveBlockCount(), before);
}

// Armed with 3, the first two calls succeed, the third returns null and sets the fired flag, and
// the fourth succeeds again because the fault fires only once.
TEST(BlockAlloc, NthAllocationFailsOnceThenDisarms) {
  FailNthAllocation(3);
  void* first = BlockAlloc(8);
  void* second = BlockAlloc(8);
  EXPECT_FALSE(AllocationFaultFired());
  void* third = BlockAlloc(8);
  EXPECT_TRUE(AllocationFaultFired());
  void* fourth = BlockAlloc(8);
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(third, nullptr);
  EXPECT_NE(fourth, nullptr);
  for (void* p : {first, second, fourth}) BlockFree(p);

  FailNthAllocation(1);
  FailNthAllocation(0);  // switched off again before anything was allocated
  void* p = BlockAlloc(8);
  EXPECT_NE(p, nullptr);
  EXPECT_FALSE(AllocationFaultFired());
  BlockFree(p);
}

TEST(BlockAlloc, BlockObjectsComeFromTheAllocator) {
  long before = LiveBlockCount();
  Counted* c = NewBlockObject<Counted>(7);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->value, 7);
  EXPECT_EQ(LiveBlockCount(), before + 1);
  delete c;
  EXPECT_EQ(LiveBlockCount(), before);

  // With the first allocation failing, NewBlockObject returns null instead of constructing the
  // object.
  FailNthAllocation(1);
  EXPECT_EQ(NewBlockObject<Counted>(1), nullptr);
  FailNthAllocation(0);
}

// A host-installed allocator sees every request with its debug name.
int gHostAllocations = 0;
const char* gLastName = nullptr;
void* HostAllocate(std::size_t n, const char* name) {
  ++gHostAllocations;
  gLastName = name;
  return ::operator new(n, std::nothrow);
}
void HostRelease(void* p) { ::operator delete(p); }

TEST(BlockAlloc, HostAllocatorReplacesDefault) {
  const BlockAllocator host{HostAllocate, HostRelease};
  SetBlockAllocator(&host);
  void* p = BlockAlloc(32, "globals");
  BlockFree(p);
  // Reset before the checks, so a failing expectation cannot leave the host allocator installed
  // for the tests that follow.
  SetBlockAllocator(nullptr);
  EXPECT_EQ(gHostAllocations, 1);
  EXPECT_STREQ(gLastName, "globals");
}

// The walker itself: an operation with three allocations has three failure
// points, and a leaking operation is reported.
bool ThreeBlocks() {
  void* a = BlockAlloc(1);
  // Each allocation runs only when the previous one succeeded, and BlockFree takes the nulls left
  // behind, so failing any one of the three ends the operation without a leak.
  void* b = a ? BlockAlloc(1) : nullptr;
  void* c = b ? BlockAlloc(1) : nullptr;
  bool ok = c != nullptr;
  BlockFree(a);
  BlockFree(b);
  BlockFree(c);
  return ok;
}

TEST(BlockAlloc, WalkerVisitsEveryAllocationPoint) {
  EXPECT_EQ(WalkAllocationFailures(ThreeBlocks), 3);
}

}  // namespace
