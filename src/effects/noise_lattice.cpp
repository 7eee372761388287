#include "effects/noise_lattice.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "base/vector_clones.h"
#include "effects/key_runs.h"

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

TurbulenceRow PrepareTurbulenceRow(float y) {
  TurbulenceRow row{};
  row.y = y;
  for (int octave = 0; octave < 4; ++octave, y *= 2.0f) {
    row.finite[octave] = std::isfinite(y);
    if (!row.finite[octave]) continue;
    LatticeCoordinate c = Split(y);
    row.index[octave] = c.index;
    row.next[octave] = (c.index + 1) & kIndexMask;
    row.fraction[octave] = c.fraction;
  }
  return row;
}

namespace {

// Points are taken in chunks: the octaves' x terms of a chunk are kept on
// the stack.
constexpr int kChunk = 256;
// Below this |x| every octave's x (|x| x 8 < 2^30) takes the integer path
// of Split.
constexpr float kDirectLimit = 134217728.0f;

// The lattice values around one cell of a row: A and C on the row's two
// lattice rows, and the steps to B and D in x.
struct Corners {
  float a, ab, c, cd;
};

Corners CornersAt(int cell, int y0, int y1) {
  const float* column0 = gLattice + cell * kNoiseLatticeSize;
  const float* column1 = gLattice + ((cell + 1) & kIndexMask) * kNoiseLatticeSize;
  float a = column0[y0], c = column0[y1];
  return {a, column1[y0] - a, c, column1[y1] - c};
}

// sum[j] += LatticeNoise x weight for n points of one cell, the noise
// blended in LatticeNoise's order of operations.
void AddCellRun(const Corners k, const float* __restrict fx, float fy, float weight, int n,
                float* __restrict sum) {
  for (int j = 0; j < n; ++j) {
    float m0 = k.a + fx[j] * k.ab;
    float m1 = k.c + fx[j] * k.cd;
    sum[j] += (m0 + fy * (m1 - m0)) * weight;
  }
}

// Adds one octave's noise at (x[j] x scale, row) times its weight to sum[j]
// for up to kChunk points, all within kDirectLimit.
QF_VECTOR_CLONES void AddOctave(const TurbulenceRow& row, int octave, const float* x, int count, float* sum) {
  const float scale = float(1 << octave), weight = 1.0f / scale;
  if (!row.finite[octave]) {  // LatticeNoise gives 0
    for (int j = 0; j < count; ++j) sum[j] += 0.0f * weight;
    return;
  }
  const int y0 = row.index[octave], y1 = row.next[octave];
  const float fy = row.fraction[octave];
  float fx[kChunk];
  int cell[kChunk];
  for (int j = 0; j < count; ++j) {
    float v = std::fabs(x[j]) * scale;
    int whole = int(v);
    fx[j] = v - float(whole);
    cell[j] = whole & kIndexMask;
  }
  ForEachKeyRun(cell, count, [&](int key, int from, int to) {
    AddCellRun(CornersAt(key, y0, y1), fx + from, fy, weight, to - from, sum + from);
  });
}

}  // namespace

void TurbulenceAlongRow(const TurbulenceRow& row, const float* x, int count, float* out) {
  for (int first = 0; first < count; first += kChunk) {
    const int n = std::min(kChunk, count - first);
    const float* cx = x + first;
    float* sum = out + first;
    int far = 0;
    for (int j = 0; j < n; ++j) far += !(std::fabs(cx[j]) < kDirectLimit);
    if (far > 0) {  // far out or not finite: point by point
      for (int j = 0; j < n; ++j) sum[j] = Turbulence(RPoint2(cx[j], row.y));
      continue;
    }
    std::fill(sum, sum + n, 0.0f);
    for (int octave = 0; octave < 4; ++octave) AddOctave(row, octave, cx, n, sum);
  }
}
