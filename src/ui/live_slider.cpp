/*
 * Hands a notified slider's position to the first table entry with the same item id, and reports
 * whether the change was final.
 */
#include "ui/live_slider.h"

#include "host/plugin_suites.h"

bool ApplyLiveSlider(HostItem item, HostNotifier notifier, std::span<const LiveSlider> sliders,
                     bool* released) {
  std::int32_t id = 0;
  float position = 0.0f;
  std::int32_t type = kNotifyUserChanged;
  // *released is set only when an entry matches; a failed host query returns false before any
  // entry is tried.
  if (Suites().item->GetID(item, &id) != kHostNoErr ||
      Suites().item->GetFloatValue(item, &position) != kHostNoErr ||
      Suites().notifier->GetType(notifier, &type) != kHostNoErr) {
    return false;
  }
  for (const LiveSlider& slider : sliders) {
    if (slider.itemId != id) continue;
    slider.apply(position);
    *released = type != kNotifyIntermediateChanged;
    return true;
  }
  return false;
}
