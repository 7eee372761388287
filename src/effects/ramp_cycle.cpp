#include "effects/ramp_cycle.h"

#include <algorithm>
#include <cmath>

#include "base/vector_clones.h"
#include "effects/key_runs.h"
#include "geometry/tolerance.h"
#include "raster/pixel.h"

namespace {

// Values are looked up in chunks: their stretches are kept on the stack.
constexpr int kRampChunk = 256;

}  // namespace

RampCycle::RampCycle(const SortedRamp& ramp) : count_(ramp.count) {
  const int n = count_;
  const float* p = ramp.positions;
  std::copy(p, p + n, positions_);
  for (int s = 0; s <= n && n > 0; ++s) {
    // Stops i and j, and where the stretch between them starts and ends.
    int i = s, j = s + 1;
    float from = s < n ? p[s] : p[n - 1] - 1.0f, to = j < n ? p[j] : p[0] + 1.0f;
    if (s == n) {
      i = n - 1;
      j = 0;
      to = p[0];
    } else if (j == n) {
      j = 0;
    }
    Stretch& stretch = stretches_[s];
    stretch.start = from;
    stretch.width = to - from;
    stretch.empty = !(to > from);
    for (int c = 0; c < 3; ++c) {
      stretch.base[c] = float(ColourChannel(ramp.colours[i], c));
      stretch.step[c] = float(ColourChannel(ramp.colours[j], c)) - stretch.base[c];
    }
  }
}

std::uint32_t RampCycle::Colour(const Stretch& s, float g) {
  float w = s.empty ? 0.0f : (g - s.start) / s.width;
  w = std::clamp(w, 0.0f, 1.0f);
  std::uint32_t colour = 0xFF000000u;
  for (int c = 0; c < 3; ++c)
    colour |= (std::uint32_t(int(w * s.step[c] + s.base[c])) & 0xff) << (8 * c);
  return colour;
}

int RampCycle::StretchOf(float g) const {
  int i = 0;
  while (i < count_ - 1 && FloatCompare(g, positions_[i + 1]) > 0) ++i;
  return i == 0 && g < positions_[0] ? count_ : i;
}

std::uint32_t RampCycle::ColourAt(float g) const {
  if (count_ < 1) return 0xFF000000u;
  if (!std::isfinite(g)) g = 0.0f;
  return Colour(stretches_[StretchOf(g)], g);
}

// As StretchOf for each value. The positions ascend, so the stops that g
// exceeds by more than the tolerance are a leading run of them: their count
// is where StretchOf's search stops.
QF_VECTOR_CLONES void RampCycle::StretchesOf(const float* g, int count, int* stretch) const {
  std::fill(stretch, stretch + count, 0);
  for (int k = 1; k < count_; ++k) {
    const float p = positions_[k];
    for (int j = 0; j < count; ++j) stretch[j] += g[j] - p > kFloatTolerance;
  }
  const float first = positions_[0];
  const int wrap = count_;
  for (int j = 0; j < count; ++j) {
    bool before = (stretch[j] == 0) & (g[j] < first);  // both tested: no branch
    stretch[j] = before ? wrap : stretch[j];
  }
}

// Colour for n values in one stretch: the weights first, then the colours,
// in two loops that vectorise (w is a buffer of at least n floats).
QF_VECTOR_CLONES void RampCycle::ColourRun(const Stretch& s, const float* __restrict g, int n,
                          float* __restrict w, std::uint32_t* __restrict out) {
  if (s.empty) {
    std::fill(out, out + n, Colour(s, 0.0f));
    return;
  }
  const float start = s.start, width = s.width;
  // std::clamp(w, 0, 1), written as max then min.
  for (int j = 0; j < n; ++j) w[j] = std::min(std::max((g[j] - start) / width, 0.0f), 1.0f);
  const float r0 = s.base[0], g0 = s.base[1], b0 = s.base[2];
  const float dr = s.step[0], dg = s.step[1], db = s.step[2];
  auto channel = [](float w, float step, float base) {
    return std::uint32_t(int(w * step + base)) & 0xff;
  };
  for (int j = 0; j < n; ++j)
    out[j] = 0xFF000000u | channel(w[j], dr, r0) | channel(w[j], dg, g0) << 8 |
             channel(w[j], db, b0) << 16;
}

void RampCycle::ColoursAt(const float* g, int count, std::uint32_t* out) const {
  if (count_ < 1) {
    std::fill(out, out + count, 0xFF000000u);
    return;
  }
  int stretch[kRampChunk];
  float weight[kRampChunk];
  for (int first = 0; first < count; first += kRampChunk) {
    const int n = std::min(kRampChunk, count - first);
    StretchesOf(g + first, n, stretch);
    ForEachKeyRun(stretch, n, [&](int key, int from, int to) {
      ColourRun(stretches_[key], g + first + from, to - from, weight, out + first + from);
    });
  }
}
