#include "base/random.h"

#include <cstdlib>
#include <ctime>

#include "base/text_io.h"

namespace {

// Linear congruential generator with the classic 32-bit constants; the top
// 15 bits of the state are the result, as in the traditional C runtime.
unsigned gState = 1;

// A seed pinned through the API; it takes precedence over the environment.
bool gApiPinned = false;
unsigned gApiSeed = 0;

// QUILLFIRE_SEED pins the seed when it holds an unsigned decimal number.
bool EnvironmentSeed(unsigned* seed) {
  unsigned long value = 0;
  if (!ParseUnsigned(std::getenv("QUILLFIRE_SEED"), &value)) return false;
  *seed = static_cast<unsigned>(value);
  return true;
}

}  // namespace

int RandomNext() {
  gState = gState * 214013u + 2531011u;
  return static_cast<int>((gState >> 16) & 0x7fff);
}

void SeedRandom(unsigned seed) { gState = seed; }

void ReseedRandomFromClock() {
  unsigned seed = 0;
  SeedRandom(RandomSeedPinned(&seed) ? seed : static_cast<unsigned>(std::time(nullptr)));
}

void PinRandomSeed(unsigned seed) {
  gApiPinned = true;
  gApiSeed = seed;
  SeedRandom(seed);
}

void UnpinRandomSeed() { gApiPinned = false; }

bool RandomSeedPinned(unsigned* seed) {
  unsigned value = gApiSeed;
  bool pinned = gApiPinned || EnvironmentSeed(&value);
  if (pinned && seed) *seed = value;
  return pinned;
}
