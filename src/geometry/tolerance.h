// Tolerant float tests shared by the whole geometry and curve model. Every
// "is zero", "equals" or "inside the unit interval" test on floats goes
// through these two functions with the tolerance 0.0001.
#pragma once

// The tolerance of the geometry and curve model.
inline constexpr float kFloatTolerance = 0.0001f;

// -1 if v < -0.0001, +1 if v > 0.0001, otherwise 0 (both +-0.0001 give 0).
// NaN gives 0.
inline int FloatSign(float v) {
  if (v < -kFloatTolerance) return -1;
  if (v > kFloatTolerance) return 1;
  return 0;
}

// FloatSign of a - b, the difference rounded to a float first: -1, 0 or +1,
// where 0 means equal within the tolerance.
inline int FloatCompare(float a, float b) {
  const float diff = a - b;
  return FloatSign(diff);
}
