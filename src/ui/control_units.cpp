/*
 * Turns stored float coordinates into whole dialog units, clamped before the cast.
 */
#include "ui/control_units.h"

#include <algorithm>
#include <cmath>

std::int32_t ControlUnits(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<std::int32_t>(std::clamp(v, -kControlUnitLimit, kControlUnitLimit));
}
