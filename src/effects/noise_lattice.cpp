#include "effects/noise_lattice.h"

#include <algorithm>
#include <cmath>

#include "base/block_alloc.h"
#include "base/random.h"
#include "base/vector_clones.h"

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
QF_VECTOR_CLONES void AddCellRun(const Corners k, const float* __restrict fx, float fy,
                                 float weight, int n, float* __restrict sum) {
  for (int j = 0; j < n; ++j) {
    float m0 = k.a + fx[j] * k.ab;
    float m1 = k.c + fx[j] * k.cd;
    sum[j] += (m0 + fy * (m1 - m0)) * weight;
  }
}

}  // namespace

TurbulenceColumns::~TurbulenceColumns() { Release(); }

void TurbulenceColumns::Release() {
  BlockFree(block_);
  block_ = nullptr;
  count_ = 0;
}

bool TurbulenceColumns::Prepare(const float* x, int n) {
  Release();
  if (n <= 0) return true;
  // The points, their four fractions, and at most n runs per octave.
  const std::size_t points = std::size_t(n);
  block_ = BlockAlloc(points * (5 * sizeof(float) + 4 * sizeof(Run)), "turbulence columns");
  if (!block_) return false;
  auto* floats = static_cast<float*>(block_);
  auto* runs = reinterpret_cast<Run*>(floats + 5 * points);
  std::copy(x, x + n, floats);
  x_ = floats;
  for (int octave = 0; octave < 4; ++octave) {
    const float scale = float(1 << octave);
    float* fraction = floats + (1 + octave) * points;
    Run* run = runs + octave * points;
    int count = 0;
    for (int j = 0; j < n; ++j) {
      int cell = -1;
      fraction[j] = 0.0f;
      if (std::fabs(x[j]) < kDirectLimit) {  // Split's integer path
        float v = std::fabs(x[j]) * scale;
        int whole = int(v);
        fraction[j] = v - float(whole);
        cell = whole & kIndexMask;
      }
      if (count > 0 && run[count - 1].cell == cell)
        run[count - 1].end = j + 1;
      else
        run[count++] = {j + 1, cell};
    }
    fraction_[octave] = fraction;
    runs_[octave] = run;
    runCount_[octave] = count;
  }
  count_ = n;
  return true;
}

void TurbulenceColumns::Along(const TurbulenceRow& row, int first, int count,
                              float* out) const {
  const int last = first + count;
  std::fill(out, out + count, 0.0f);
  // The runs of an octave that meet first .. last - 1, clipped to it.
  auto forEachRun = [&](int octave, auto visit) {
    const Run* begin = runs_[octave];
    const Run* end = begin + runCount_[octave];
    const Run* r = std::upper_bound(begin, end, first,
                                    [](int point, const Run& run) { return point < run.end; });
    for (int from = first; r != end && from < last; from = r->end, ++r)
      visit(r->cell, from, std::min(r->end, last));
  };
  for (int octave = 0; octave < 4; ++octave) {
    const float weight = 1.0f / float(1 << octave);
    if (!row.finite[octave]) {  // LatticeNoise gives 0
      for (int j = 0; j < count; ++j) out[j] += 0.0f * weight;
      continue;
    }
    const int y0 = row.index[octave], y1 = row.next[octave];
    const float fy = row.fraction[octave];
    forEachRun(octave, [&](int cell, int from, int to) {
      if (cell >= 0)
        AddCellRun(CornersAt(cell, y0, y1), fraction_[octave] + from, fy, weight, to - from,
                   out + (from - first));
    });
  }
  // Points too far out take the whole sum point by point.
  forEachRun(0, [&](int cell, int from, int to) {
    if (cell < 0)
      for (int j = from; j < to; ++j) out[j - first] = Turbulence(RPoint2(x_[j], row.y));
  });
}
