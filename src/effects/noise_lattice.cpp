#include "effects/noise_lattice.h"

#include <cmath>

#include "base/random.h"

namespace {

// Element i * 512 + j is L[i][j]: the first index follows x, the second y.
float gLattice[kNoiseLatticeSize * kNoiseLatticeSize];

constexpr int kIndexMask = kNoiseLatticeSize - 1;

// The lattice index (modulo 512) and the fraction of a coordinate. Negative
// coordinates are mirrored, so the noise is continuous across 0 and every
// index stays inside the lattice; beyond 2^30 (where floats have no
// fraction) the integer part is reduced in double precision. v is finite.
struct LatticeCoordinate {
  int index;
  float fraction;
};

LatticeCoordinate Split(float v) {
  v = std::fabs(v);
  if (v < 1073741824.0f) {
    int whole = int(v);
    return {whole & kIndexMask, v - float(whole)};
  }
  return {int(std::fmod(double(v), double(kNoiseLatticeSize))), 0.0f};
}

}  // namespace

void FillNoiseLattice() {
  ReseedRandomFromClock();
  for (float& value : gLattice) value = float(RandomNext()) / float(kRandMax) - 0.5f;
}

float LatticeNoise(RPoint2 p) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return 0.0f;
  LatticeCoordinate x = Split(p.x), y = Split(p.y);
  int x1 = (x.index + 1) & kIndexMask, y1 = (y.index + 1) & kIndexMask;
  const float* row0 = gLattice + x.index * kNoiseLatticeSize;
  const float* row1 = gLattice + x1 * kNoiseLatticeSize;
  float a = row0[y.index], b = row1[y.index], c = row0[y1], d = row1[y1];
  float m0 = a + x.fraction * (b - a);
  float m1 = c + x.fraction * (d - c);
  return m0 + y.fraction * (m1 - m0);
}

float Turbulence(RPoint2 p) {
  float sum = 0.0f, weight = 1.0f;
  for (int octave = 0; octave < 4; ++octave) {
    sum += LatticeNoise(p) * weight;
    p *= 2.0f;
    weight *= 0.5f;
  }
  return sum;
}
