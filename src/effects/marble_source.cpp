#include "effects/marble_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "base/vector_clones.h"
#include "geometry/rect.h"

namespace {

// Columns are handled a chunk at a time, on the stack.
constexpr int kChunk = 256;
// Below this, u and v are far from the limits of the integer conversions
// that ColorsAt truncates with: c = x S stays below 2^27 and |f + t| below
// 2^29.
constexpr float kRangeLimit = 134217728.0f;  // 2^27

// a if `first`, else b: chosen bit by bit, which compilers turn into a
// vector select (a conditional float addition they would not).
inline float Pick(bool first, float a, float b) {
  std::uint32_t x, y, mask = 0u - std::uint32_t(first);
  std::memcpy(&x, &a, 4);
  std::memcpy(&y, &b, 4);
  std::uint32_t bits = (x & mask) | (y & ~mask);
  float picked;
  std::memcpy(&picked, &bits, 4);
  return picked;
}

// The band g of ColorAt, (f + t) - trunc(f + t) plus 1 when negative, for
// |f + t| below 2^31: there trunc is the int conversion with the sign of
// f + t (so that -0.5 gives -0, as trunc does).
inline float Band(float f, float t) {
  float s = f + t;
  float band = s - std::copysign(float(int(s)), s);
  return Pick(band < 0.0f, band + 1.0f, band);
}

// u = trunc(column x S) / Wr for the n columns from `first`, column x S
// below 2^31 and not negative.
QF_VECTOR_CLONES void BandParameters(int first, int n, float speed, float width, float* u) {
  for (int j = 0; j < n; ++j) u[j] = float(int(float(first + j) * speed)) / width;
}

// g = Band(uTilted - vTerm, t x T) for n columns.
QF_VECTOR_CLONES void Bands(const float* __restrict uTilted, const float* __restrict t, int n,
                            float vTerm, float turbulence, float* __restrict g) {
  for (int j = 0; j < n; ++j) g[j] = Band(uTilted[j] - vTerm, t[j] * turbulence);
}

}  // namespace

MarbleColorSource::MarbleColorSource(const SortedRamp& ramp, float width, float height,
                                     float turbulence, float speed, float angle)
    : cycle_(ramp),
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

void MarbleColorSource::BeginRow(int scanline) {
  v_ = float(scanline) / rotatedHeight_;
  vSin_ = v_ * sin_;
  row_ = PrepareTurbulenceRow(v_);
  rowInRange_ = std::fabs(v_) < kRangeLimit;
}

std::uint32_t MarbleColorSource::ColorAt(int column) {
  float u = std::trunc(float(column) * speed_) / rotatedWidth_;
  float t = Turbulence(RPoint2(u, v_)) * turbulence_;
  float f = angle_ != 0.0f ? u * cos_ - v_ * sin_ : u;
  float g = (f + t) - std::trunc(f + t);
  if (g < 0.0f) g += 1.0f;
  return RampColour(g);
}

MarbleColorSource::~MarbleColorSource() { BlockFree(uTilted_); }

// The terms are worked out when every column's u and band stay within
// kRangeLimit, where ColorsAt's truncations hold; otherwise the fill is
// coloured by ColorAt alone.
bool MarbleColorSource::BeginFill(int columns) {
  BlockFree(uTilted_);
  uTilted_ = nullptr;
  columns_ = 0;
  const float lastC = std::trunc(float(columns - 1) * speed_);
  if (columns <= 0 || !(rotatedWidth_ > 0.0f) || !(lastC < kRangeLimit) ||
      !(lastC / rotatedWidth_ < kRangeLimit))
    return true;
  auto* u = static_cast<float*>(BlockAlloc(std::size_t(columns) * sizeof(float), "marble u"));
  if (!u) return false;
  BandParameters(0, columns, speed_, rotatedWidth_, u);
  if (!noise_.Prepare(u, columns)) {
    BlockFree(u);
    return false;
  }
  // f = u x cos a - v x sin a, or u itself at angle 0 (u x 1 - 0 is u).
  const float uScale = angle_ != 0.0f ? cos_ : 1.0f;
  for (int j = 0; j < columns; ++j) u[j] *= uScale;
  uTilted_ = u;
  columns_ = columns;
  return true;
}

void MarbleColorSource::ColorsAt(int first, int count, std::uint32_t* colours) {
  if (count <= 0) return;
  if (first < 0 || count > columns_ - first || !rowInRange_) {
    ColorSource::ColorsAt(first, count, colours);
    return;
  }
  const float vTerm = angle_ != 0.0f ? vSin_ : 0.0f;
  float t[kChunk], g[kChunk];
  for (int c0 = 0; c0 < count; c0 += kChunk) {
    const int n = std::min(kChunk, count - c0);
    noise_.Along(row_, first + c0, n, t);
    Bands(uTilted_ + first + c0, t, n, vTerm, turbulence_, g);
    cycle_.ColoursAt(g, n, colours + c0);
  }
}
