/*
 * Checks the generator: a fixed sequence from seed 1, that a long run reaches both 0 and kRandMax,
 * and that a pinned seed makes every clock reseed repeat one sequence.
 */
#include "base/random.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

std::vector<int> Draw(int n) {
  std::vector<int> values;
  for (int i = 0; i < n; ++i) values.push_back(RandomNext());
  return values;
}

TEST(Random, KnownSequenceAndRange) {
  // The classic 32-bit LCG: from seed 1 the first outputs are 41, 18467, 6334.
  SeedRandom(1);
  EXPECT_EQ(Draw(3), (std::vector<int>{41, 18467, 6334}));
  SeedRandom(12345);
  int lo = kRandMax, hi = 0;
  for (int v : Draw(100000)) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, kRandMax);
}

TEST(Random, PinnedSeedReproducesEveryReseed) {
  PinRandomSeed(99);
  unsigned seed = 0;
  EXPECT_TRUE(RandomSeedPinned(&seed));
  EXPECT_EQ(seed, 99u);
  // Pinned to 99, a clock reseed gives the same draws as SeedRandom(99).
  ReseedRandomFromClock();
  std::vector<int> first = Draw(10);
  ReseedRandomFromClock();
  EXPECT_EQ(Draw(10), first);
  SeedRandom(99);
  EXPECT_EQ(Draw(10), first);

  UnpinRandomSeed();
  EXPECT_FALSE(RandomSeedPinned());
}

}  // namespace
