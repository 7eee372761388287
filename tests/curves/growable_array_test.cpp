/*
 * Tests GrowableArray, a block of fixed-size elements that grows by a fixed step. Init takes the
 * element size and step, Add copies one element in, RemoveAt deletes with or without keeping
 * order, Detach hands the block over, and Release frees it. FailNthAllocation and LiveBlockCount
 * show that a failed growth leaves the array as it was and leaks nothing.
 */
#include "curves/growable_array.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/block_alloc.h"

namespace {

// Reads element i as an int, so it only suits arrays initialised with element size 4.
int At(const GrowableArray& a, int i) { return static_cast<const int*>(a.GetData())[i]; }

TEST(GrowableArray, GrowsByItsStepAndKeepsElements) {
  GrowableArray a;
  ASSERT_TRUE(a.Init(4, 20));
  for (int i = 0; i < 21; ++i) ASSERT_TRUE(a.Add(&i));
  EXPECT_EQ(a.GetCount(), 21);
  // Capacity rises by the step: the 21st element takes it from 20 to 40.
  EXPECT_EQ(a.capacity, 40);
  for (int i = 0; i < 21; ++i) EXPECT_EQ(At(a, i), i);
  a.Release();
}

TEST(GrowableArray, RemoveAtWithAndWithoutOrder) {
  struct Case {
    int index, keepOrder;
    std::vector<int> expected;
  };
  // Without order, the last element moves into the hole, so removing index 0 of {1,2,3} gives
  // {3,2}; removing the last element gives the same result either way.
  const Case cases[] = {{0, 0, {3, 2}}, {0, 1, {2, 3}}, {2, 0, {1, 2}}, {2, 1, {1, 2}}, {1, 1, {1, 3}}};
  for (const Case& c : cases) {
    GrowableArray a;
    ASSERT_TRUE(a.Init(4, 2));
    for (int v : {1, 2, 3}) a.Add(&v);
    a.RemoveAt(c.index, c.keepOrder);
    ASSERT_EQ(a.GetCount(), int(c.expected.size()));
    for (int i = 0; i < a.GetCount(); ++i) EXPECT_EQ(At(a, i), c.expected[i]) << c.index << "/" << c.keepOrder;
    a.Release();
  }
}

TEST(GrowableArray, DetachHandsOverTheBlock) {
  GrowableArray a;
  ASSERT_TRUE(a.Init(8, 4));
  const double values[] = {1.5, 2.5, 3.5};
  for (double v : values) a.Add(&v);
  int count = 0;
  auto* block = static_cast<double*>(a.Detach(&count));
  EXPECT_EQ(count, 3);
  EXPECT_EQ(block[2], 3.5);
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
  // After Detach the block belongs to the caller and is freed with BlockFree.
  BlockFree(block);
  // An emptied array grows again on the next Add.
  EXPECT_TRUE(a.Add(&values[0]));
  EXPECT_EQ(a.GetCount(), 1);
  a.Release();
}

TEST(GrowableArray, FailedGrowthLosesOnlyTheNewElement) {
  GrowableArray a;
  ASSERT_TRUE(a.Init(4, 2));
  const long before = LiveBlockCount();
  for (int v : {7, 8}) a.Add(&v);
  int v = 9;
  // The next allocation fails, the one Add needs to grow past capacity 2.
  FailNthAllocation(1);
  EXPECT_FALSE(a.Add(&v));
  FailNthAllocation(0);
  EXPECT_EQ(a.GetCount(), 2);
  EXPECT_EQ(a.capacity, 2);
  EXPECT_EQ(At(a, 1), 8);
  EXPECT_EQ(LiveBlockCount(), before);
  EXPECT_TRUE(a.Add(&v));
  EXPECT_EQ(At(a, 2), 9);
  a.Release();

  GrowableArray b;
  FailNthAllocation(1);
  // A failed Init leaves capacity 0, and a later Add still allocates from scratch.
  EXPECT_FALSE(b.Init(4, 2));
  FailNthAllocation(0);
  EXPECT_EQ(b.capacity, 0);
  EXPECT_TRUE(b.Add(&v));  // grows from nothing
  EXPECT_EQ(b.GetCount(), 1);
  b.Release();
}

}  // namespace
