#include "raster/span_coverage.h"

#include <algorithm>
#include <cstring>

#include "base/block_alloc.h"

SpanCoverage::~SpanCoverage() { Release(); }

bool SpanCoverage::Prepare(int width, int factor, std::uint32_t pixel) {
  Release();
  std::size_t n = std::size_t(width) + 1;
  partial_ = static_cast<std::int32_t*>(BlockAlloc(2 * n * sizeof(std::int32_t), "span coverage"));
  if (!partial_) return false;
  std::memset(partial_, 0, 2 * n * sizeof(std::int32_t));
  whole_ = partial_ + n;
  factor_ = factor;
  int shift = factor == 2 ? 2 : factor == 4 ? 4 : 6;
  for (int k = 0; k <= factor * factor; ++k) {
    std::uint32_t average = 0;
    for (int b = 0; b < 4; ++b)
      average |= ((std::uint32_t(k) * ((pixel >> (8 * b)) & 0xff)) >> shift) << (8 * b);
    averages_[k] = average;
  }
  return true;
}

void SpanCoverage::Release() {
  BlockFree(partial_);
  partial_ = whole_ = nullptr;
}

void SpanCoverage::AddSpan(int from, int to) {
  from = std::max(from, rowEnd_);
  if (from >= to) return;
  Count(from, to);
  rowEnd_ = to;
}

// Pixel a = from / f gets the columns up to its end, pixel b = (to - 1) / f
// those from its start; the pixels between are wholly covered, recorded as
// the two ends of a run so that the cost does not grow with the span.
void SpanCoverage::Count(int from, int to) {
  int f = factor_;
  int a = from / f, b = (to - 1) / f;
  if (a == b) {
    partial_[a] += to - from;
    return;
  }
  partial_[a] += (a + 1) * f - from;
  partial_[b] += to - b * f;
  whole_[a + 1] += f;
  whole_[b] -= f;
}

void SpanCoverage::Resolve(std::uint8_t* out, int first, int last) {
  int run = 0;  // no run starts before the first pixel a span touched
  for (int x = first; x < last; ++x) {
    run += whole_[x];
    std::memcpy(out + 4 * x, &averages_[partial_[x] + run], 4);
    partial_[x] = whole_[x] = 0;
  }
}
