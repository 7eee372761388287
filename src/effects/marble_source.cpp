#include "effects/marble_source.h"

#include <algorithm>
#include <cmath>

#include "effects/noise_lattice.h"
#include "geometry/rect.h"
#include "geometry/tolerance.h"
#include "raster/pixel.h"

MarbleColorSource::MarbleColorSource(const SortedRamp& ramp, float width, float height,
                                     float turbulence, float speed, float angle)
    : ramp_(ramp),
      turbulence_(TurbulenceFactor(turbulence)),
      speed_(SpeedFactor(speed)),
      angle_(std::isfinite(angle) ? angle : 0.0f),
      cos_(std::cos(angle_)),
      sin_(std::sin(angle_)) {
  FPRect frame(0.0f, 0.0f, width, height);
  frame.Rotate(angle_);
  rotatedWidth_ = frame.xMax - frame.xMin;
  rotatedHeight_ = frame.yMax - frame.yMin;
}

float MarbleColorSource::TurbulenceFactor(float turbulence) {
  return 2.0f * (turbulence > 0.0f ? std::min(turbulence, 1.0f) : 0.0f);
}

float MarbleColorSource::SpeedFactor(float speed) {
  return speed >= 0.2f ? 2.0f * std::min(speed, 1.0f) : 0.2f;
}

void MarbleColorSource::BeginRow(int scanline) { v_ = float(scanline) / rotatedHeight_; }

std::uint32_t MarbleColorSource::ColorAt(int column) {
  float u = std::trunc(float(column) * speed_) / rotatedWidth_;
  float t = Turbulence(RPoint2(u, v_)) * turbulence_;
  float f = angle_ != 0.0f ? u * cos_ - v_ * sin_ : u;
  float g = (f + t) - std::trunc(f + t);
  if (g < 0.0f) g += 1.0f;
  return RampColour(g);
}

std::uint32_t MarbleColorSource::RampColour(float g) const {
  const int n = ramp_.count;
  const float* p = ramp_.positions;
  if (n < 1) return 0xFF000000u;
  if (!std::isfinite(g)) g = 0.0f;
  int i = 0;
  while (i < n - 1 && FloatCompare(g, p[i + 1]) > 0) ++i;
  // The stretch from stop i to the next, or the wrap from the last stop to
  // the first one a cycle on.
  int j = i + 1;
  float from = p[i], to = j < n ? p[j] : p[0] + 1.0f;
  if (i == 0 && g < p[0]) {  // before the first stop: on the wrap
    i = n - 1;
    j = 0;
    from = p[n - 1] - 1.0f;
    to = p[0];
  } else if (j == n) {
    j = 0;
  }
  float w = to > from ? (g - from) / (to - from) : 0.0f;
  w = std::clamp(w, 0.0f, 1.0f);
  return BlendColours(ramp_.colours[i], ramp_.colours[j], w) | 0xFF000000u;
}
