// A colour ramp of a settings object made safe for lookups: the ramp editor
// keeps stops in any order (the marble's default ramp lists its middle stop
// last), and ramps read from files are untrusted.
#pragma once

#include <cstdint>

#include "effects/record_io.h"

struct SortedRamp {
  std::uint32_t colours[kMaxRampStops];
  float positions[kMaxRampStops];
  int count = 0;
};

// The first min(n, 64) stops (none for n < 1) in ascending order of position,
// stops at the same position kept in their order; positions are limited to
// 0..1, and one that is not a number counts as 0.
SortedRamp SortRamp(const std::uint32_t* colours, const float* positions, int n);
