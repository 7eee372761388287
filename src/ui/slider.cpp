/*
 * Maps values to and from the fixed 0–1000 slider scale, and writes or reads a slider item through
 * the host's item suite.
 */
#include "ui/slider.h"

#include <algorithm>

#include "ui/dialog_items.h"

namespace {

float ClampToSlider(float position) { return std::clamp(position, 0.0f, kSliderMaximum); }

}  // namespace

float SliderPosition(float value, float low, float high) {
  // Example: value 3 on the range 2 to 6 gives (1 / 4) x 1000 = 250; values outside low to high
  // clamp to 0 or 1000.
  return ClampToSlider((value - low) / (high - low) * kSliderMaximum);
}

float SliderValue(float position, float low, float high) {
  // No clamping happens here: position 250 on the range 2 to 6 gives 2 + 0.25 x 4 = 3.
  return low + position * 0.001f * (high - low);
}

void WriteSlider(HostDialog dialog, std::int32_t itemId, float position) {
  HostItem item = DialogItem(dialog, itemId);
  if (!item) return;
  Suites().item->SetFloatRange(item, 0.0f, kSliderMaximum);
  Suites().item->SetFloatValue(item, ClampToSlider(position));
}

float ReadSlider(HostDialog dialog, std::int32_t itemId, float fallback) {
  float position = fallback;
  HostItem item = DialogItem(dialog, itemId);
  if (!item || Suites().item->GetFloatValue(item, &position) != kHostNoErr) return fallback;
  return position;
}
