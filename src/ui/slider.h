// Sliders run over a fixed range of 0 to 1000; each dialog maps its value
// onto that range and back.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

constexpr float kSliderMaximum = 1000.0f;

// The position of `value` when the slider's ends stand for `low` and `high`:
// (value - low) / (high - low) x 1000, clamped to 0..1000.
float SliderPosition(float value, float low, float high);
// The inverse: low + position x 0.001 x (high - low).
float SliderValue(float position, float low, float high);

// Gives the slider item the range 0..1000 and shows `position` (clamped).
void WriteSlider(HostDialog dialog, std::int32_t itemId, float position);
// The slider's position; `fallback` when the item cannot be read.
float ReadSlider(HostDialog dialog, std::int32_t itemId, float fallback);
