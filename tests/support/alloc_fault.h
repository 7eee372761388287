// Walks every allocation point of an operation: runs it with the 1st, 2nd,
// 3rd ... allocation failing until a run completes without the injected fault
// firing. After each failing run the operation's own clean-up must have
// returned every block (checked through the live-block count).
#pragma once

#include <gtest/gtest.h>

#include "base/block_alloc.h"

// op() performs the operation and releases whatever it produced; it returns
// true when the operation reported success. The walk checks that an injected
// failure is reported as failure and that no block outlives a run.
template <class Op>
int WalkAllocationFailures(Op op, int limit = 100000) {
  int points = 0;
  for (int n = 1; n <= limit; ++n) {
    long before = LiveBlockCount();
    FailNthAllocation(n);
    bool ok = op();
    bool fired = AllocationFaultFired();
    FailNthAllocation(0);
    EXPECT_EQ(LiveBlockCount(), before) << "blocks leaked with allocation " << n << " failing";
    if (!fired) {
      EXPECT_TRUE(ok) << "the operation failed without an allocation failure";
      return points;
    }
    EXPECT_FALSE(ok) << "allocation " << n << " failed but the operation reported success";
    ++points;
  }
  ADD_FAILURE() << "more than " << limit << " allocation points";
  return points;
}
