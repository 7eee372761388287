#include "base/random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// QUILLFIRE_SEED pins every clock reseed; the API pin overrides it; text that
// is not an unsigned number is ignored.
TEST(RandomEnvironment, VariablePinsTheSeed) {
  setenv("QUILLFIRE_SEED", "4242", 1);
  unsigned seed = 0;
  EXPECT_TRUE(RandomSeedPinned(&seed));
  EXPECT_EQ(seed, 4242u);
  ReseedRandomFromClock();
  int a = RandomNext();
  SeedRandom(4242);
  EXPECT_EQ(RandomNext(), a);

  PinRandomSeed(7);
  EXPECT_TRUE(RandomSeedPinned(&seed));
  EXPECT_EQ(seed, 7u);
  UnpinRandomSeed();
  EXPECT_TRUE(RandomSeedPinned(&seed));
  EXPECT_EQ(seed, 4242u);

  setenv("QUILLFIRE_SEED", "soon", 1);
  EXPECT_FALSE(RandomSeedPinned());
  unsetenv("QUILLFIRE_SEED");
  EXPECT_FALSE(RandomSeedPinned());
}

}  // namespace
