// Dialog coordinates of the custom controls come from float values that a
// stored look may hold at any size: they are truncated toward zero into a
// range the drawing can add to without overflow.
#pragma once

#include <cstdint>

// Far beyond any dialog, small enough to add a few units to.
constexpr float kControlUnitLimit = 16777216.0f;

// v truncated toward zero, clamped to +-kControlUnitLimit; 0 for NaN.
std::int32_t ControlUnits(float v);
