// A slider that applies its value while it is dragged: every change of its
// position, the intermediate ones included, goes straight to the working
// values instead of being read back on OK.
#pragma once

#include <cstdint>
#include <span>

#include "host/dialog_suites.h"

struct LiveSlider {
  std::int32_t itemId = 0;
  // Stores the slider's position (0..1000) in the working values.
  void (*apply)(float position) = nullptr;
};

// The notification of a live slider's item: applies the position and tells
// whether the mouse button came up (the change is no longer intermediate).
// False when the item is none of `sliders` or its position cannot be read.
bool ApplyLiveSlider(HostItem item, HostNotifier notifier, std::span<const LiveSlider> sliders,
                     bool* released);
