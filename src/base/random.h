// The engine's 0..32767 pseudo-random generator. Effects reseed it from the
// clock in whole seconds (noise lattice refills, star renders, new lens flare
// elements). Pinning the seed, through PinRandomSeed or the environment
// variable QUILLFIRE_SEED, makes every reseed use that seed instead, so a
// render can be reproduced.
#pragma once

constexpr int kRandMax = 32767;

// Next value in 0..32767.
int RandomNext();
// Seeds the generator directly.
void SeedRandom(unsigned seed);
// Seeds from the clock in whole seconds, or from the pinned seed.
void ReseedRandomFromClock();
// Pins every later clock reseed to `seed` (and seeds now); overrides the
// environment variable.
void PinRandomSeed(unsigned seed);
// Drops the API pin; QUILLFIRE_SEED, when set, pins again.
void UnpinRandomSeed();
// True when a seed is pinned (by the API or QUILLFIRE_SEED); the pinned
// seed goes to *seed when given.
bool RandomSeedPinned(unsigned* seed = nullptr);
