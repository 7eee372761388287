/*
 * Sorts an index array by clamped position, then gathers colours and positions through it.
 */
#include "effects/sorted_ramp.h"

#include <algorithm>

SortedRamp SortRamp(const std::uint32_t* colours, const float* positions, int n) {
  SortedRamp ramp;
  ramp.count = std::clamp(n, 0, kMaxRampStops);
  int order[kMaxRampStops];
  float clamped[kMaxRampStops];
  for (int i = 0; i < ramp.count; ++i) {
    order[i] = i;
    // A NaN fails the comparison and becomes 0; 1.7 becomes 1 and -0.2 becomes 0.
    clamped[i] = positions[i] > 0.0f ? std::min(positions[i], 1.0f) : 0.0f;
  }
  std::stable_sort(order, order + ramp.count,
                   [&](int a, int b) { return clamped[a] < clamped[b]; });
  for (int i = 0; i < ramp.count; ++i) {
    ramp.colours[i] = colours[order[i]];
    ramp.positions[i] = clamped[order[i]];
  }
  return ramp;
}
