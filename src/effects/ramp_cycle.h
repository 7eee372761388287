// A colour ramp read as a cycle over 0..1, as the marble reads it: between
// two stops the colours blend; past the last stop the last colour blends
// into the first, which is reached again at the first stop one cycle on.
// The stretch of the cycle that a value falls in is worked out once per
// stretch, so that many values can be looked up at a time.
#pragma once

#include <cstdint>

#include "effects/sorted_ramp.h"

class RampCycle {
 public:
  explicit RampCycle(const SortedRamp& ramp);

  // The colour at g (0..1; not finite counts as 0) with alpha 255; opaque
  // black for a ramp without stops.
  std::uint32_t ColourAt(float g) const;
  // out[j] = ColourAt(g[j]) for j < count, g[j] finite.
  void ColoursAt(const float* g, int count, std::uint32_t* out) const;

 private:
  // From stop `from` to stop `to` (or across the wrap): the weight of g is
  // (g - start) / width, 0 when the stretch is empty, clamped to 0..1; each
  // colour channel is trunc(weight x step + base), low 8 bits.
  struct Stretch {
    float start, width;
    bool empty;
    float base[3], step[3];
  };
  static std::uint32_t Colour(const Stretch& s, float g);
  static void ColourRun(const Stretch& s, const float* __restrict g, int n,
                        float* __restrict w, std::uint32_t* __restrict out);
  // Stretch i starts at stop i; stretch `count_` runs from the last stop,
  // one cycle back, to the first, for g before the first stop.
  int StretchOf(float g) const;
  void StretchesOf(const float* g, int count, int* stretch) const;

  int count_;
  float positions_[kMaxRampStops];
  Stretch stretches_[kMaxRampStops + 1];
};
