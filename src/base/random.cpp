#include "base/random.h"

#include <cstdlib>
#include <ctime>

#include "base/text_io.h"

namespace {

// Linear congruential generator with the classic 32-bit constants; the top
// 15 bits of the state are the result, as in the traditional C runtime.
unsigned gState = 1;

struct Pin {
  bool checkedEnvironment = false;
  bool pinned = false;
  unsigned seed = 0;
};
Pin gPin;

// QUILLFIRE_SEED pins the seed when it holds an unsigned decimal number.
void CheckEnvironmentOnce() {
  if (gPin.checkedEnvironment) return;
  gPin.checkedEnvironment = true;
  const char* text = std::getenv("QUILLFIRE_SEED");
  unsigned long value = 0;
  if (text && ParseUnsigned(text, &value)) {
    gPin.pinned = true;
    gPin.seed = static_cast<unsigned>(value);
  }
}

}  // namespace

int RandomNext() {
  gState = gState * 214013u + 2531011u;
  return static_cast<int>((gState >> 16) & 0x7fff);
}

void SeedRandom(unsigned seed) { gState = seed; }

void ReseedRandomFromClock() {
  CheckEnvironmentOnce();
  SeedRandom(gPin.pinned ? gPin.seed : static_cast<unsigned>(std::time(nullptr)));
}

void PinRandomSeed(unsigned seed) {
  gPin.checkedEnvironment = true;
  gPin.pinned = true;
  gPin.seed = seed;
  SeedRandom(seed);
}

void UnpinRandomSeed() {
  gPin.checkedEnvironment = true;
  gPin.pinned = false;
}

bool RandomSeedPinned(unsigned* seed) {
  CheckEnvironmentOnce();
  if (gPin.pinned && seed) *seed = gPin.seed;
  return gPin.pinned;
}
