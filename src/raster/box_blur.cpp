#include "raster/box_blur.h"

#include <algorithm>
#include <cstring>

#include "base/block_alloc.h"
#include "raster/bitmap.h"

namespace {

// The average of a window sum: sum x 1/(2d)^2 in double precision, truncated;
// colour without alpha blurring is rounded to single precision first.
struct WindowScale {
  double inverse;
  bool allChannels;

  std::uint8_t Colour(long long sum) const {
    double v = double(sum) * inverse;
    return std::uint8_t(allChannels ? v : double(float(v)));
  }
  std::uint8_t Alpha(long long sum, std::uint8_t own) const {
    return allChannels ? std::uint8_t(double(sum) * inverse) : own;
  }
};

WindowScale ScaleForHalfWindow(int d, bool allChannels) {
  double side = 2.0 * d;
  return {1.0 / (side * side), allChannels};
}

// The same averages four to a vector in single precision, where that gives
// identical bytes. With D = (2d)^2 and a sum s <= 255 D, the value
// float(s) x float(1/D) + 0.5/D lies within 5e-5 of s/D + 0.5/D; for
// D <= 8192 that error is below 0.5/D, so the value truncates to floor(s/D)
// (exactly, as s < 2^24 converts exactly). WindowScale gives floor(s/D) too
// whenever s is no multiple of D, since s/D then lies at least 1/D from an
// integer; at a multiple qD the double product can round just below q and
// truncate to q - 1. The fast form is used only when no multiple q = 0..255
// does that.
struct FloorScale {
  float reciprocal = 0, bias = 0;
  bool exact = false;

  FloorScale(int d, const WindowScale& scale) {
    long long divisor = 4LL * d * d;
    if (divisor > 8192) return;
    for (long long q = 0; q < 256; ++q)
      if (scale.Colour(q * divisor) != q) return;
    reciprocal = 1.0f / float(divisor);
    bias = 0.5f / float(divisor);
    exact = true;
  }
};

// Moves the window of per-column sums down one row: adds the row entering
// the window and removes the row leaving it (either may be null).
template <class Sum>
void SlideDown(Sum* __restrict columnSums, const std::uint8_t* __restrict enter,
               const std::uint8_t* __restrict leave, int n) {
  if (enter && leave)
    for (int i = 0; i < n; ++i) columnSums[i] += Sum(enter[i]) - Sum(leave[i]);
  else if (enter)
    for (int i = 0; i < n; ++i) columnSums[i] += Sum(enter[i]);
  else if (leave)
    for (int i = 0; i < n; ++i) columnSums[i] -= Sum(leave[i]);
}

// The four channel sums of one pixel column, added as one vector.
template <class Sum>
struct Quad {
  Sum v[4];
};

template <class Sum>
inline void Add(Quad<Sum>& run, const Quad<Sum>& in) {
  for (int b = 0; b < 4; ++b) run.v[b] += in.v[b];
}
template <class Sum>
inline void AddDifference(Quad<Sum>& run, const Quad<Sum>& in, const Quad<Sum>& out) {
  for (int b = 0; b < 4; ++b) run.v[b] += in.v[b] - out.v[b];
}
template <class Sum>
inline void Subtract(Quad<Sum>& run, const Quad<Sum>& out) {
  for (int b = 0; b < 4; ++b) run.v[b] -= out.v[b];
}

// Turns the per-column sums of the current window rows into window sums
// along the row: windowSums[j] covers columns j - d .. j + d - 1. The column
// entering at j is j + d - 1, the one leaving is j - d - 1; the loop is split
// where those reach the image so that the inner loops carry no tests.
template <class Sum>
void SlideAlongRow(const Quad<Sum>* __restrict columnSums, Quad<Sum>* __restrict windowSums,
                   int width, int d) {
  Quad<Sum> run{};
  for (int c = 0; c <= std::min(d - 2, width - 1); ++c) Add(run, columnSums[c]);
  int enterEnds = std::max(0, width - d + 1);  // j below this: a column enters
  int leaveStarts = std::min(width, d + 1);     // j from this on: a column leaves
  int j = 0;
  for (; j < std::min(enterEnds, leaveStarts); ++j) {
    Add(run, columnSums[j + d - 1]);
    windowSums[j] = run;
  }
  // The running sum is one chain of additions; unrolling lets the loads and
  // stores of later columns overlap it.
#pragma GCC unroll 4
  for (; j < enterEnds; ++j) {
    AddDifference(run, columnSums[j + d - 1], columnSums[j - d - 1]);
    windowSums[j] = run;
  }
  for (; j < leaveStarts; ++j) windowSums[j] = run;
  for (; j < width; ++j) {
    Subtract(run, columnSums[j - d - 1]);
    windowSums[j] = run;
  }
}

// Window sums to bytes (see WindowScale and FloorScale). Without alpha
// blurring every pixel then gets back its own alpha.
template <class Sum>
void StoreAverages(const Sum* __restrict windowSums, const std::uint8_t* __restrict own,
                   std::uint8_t* __restrict out, int n, WindowScale scale, FloorScale floor) {
  float reciprocal = floor.reciprocal, bias = floor.bias;
  double inverse = scale.inverse;
  if (floor.exact)
    for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(float(windowSums[i]) * reciprocal + bias));
  else if (scale.allChannels)
    for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(double(windowSums[i]) * inverse));
  else
    for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(float(double(windowSums[i]) * inverse)));
  if (!scale.allChannels)
    for (int i = 3; i < n; i += 4) out[i] = own[i];
}

// Blurs the image in place, top row first. Row i reads the unblurred rows
// i + d - 1 (entering the window, not yet overwritten) and i - d - 1
// (leaving it, already overwritten), so the last d + 1 unblurred rows are
// kept in a ring. Sum holds one window sum without overflow; `work` holds
// 8 x width Sums.
template <class Sum>
void BlurRows(const BITMAPINFOHEADER& header, std::uint8_t* pixels, std::uint8_t* ring,
              int ringRows, int d, WindowScale scale, Sum* work) {
  int width = header.biWidth, height = header.biHeight, n = 4 * width;
  std::size_t stride = BitmapStride(header);
  auto* columnSums = reinterpret_cast<Quad<Sum>*>(work);
  auto* windowSums = reinterpret_cast<Quad<Sum>*>(work + n);
  FloorScale floor(d, scale);
  std::memset(work, 0, std::size_t(n) * sizeof(Sum));
  // Window rows for the row before the first: 0 .. d - 2.
  for (int r = 0; r <= std::min(d - 2, height - 1); ++r)
    SlideDown<Sum>(work, pixels + r * stride, nullptr, n);
  for (int i = 0; i < height; ++i) {
    int enter = i + d - 1, leave = i - d - 1;
    SlideDown(work, enter < height ? pixels + enter * stride : nullptr,
              leave >= 0 ? ring + std::size_t(leave % ringRows) * stride : nullptr, n);
    std::uint8_t* kept = ring + std::size_t(i % ringRows) * stride;
    std::memcpy(kept, pixels + i * stride, stride);
    SlideAlongRow(columnSums, windowSums, width, d);
    StoreAverages(work + n, kept, pixels + i * stride, n, scale, floor);
  }
}

}  // namespace

std::array<std::uint8_t, 4> BoxAverage(const std::uint8_t* pixels,
                                       const BITMAPINFOHEADER& header, int i, int j,
                                       long stride, int k, bool allChannels) {
  int d = k / 2;
  if (d <= 0) return {0, 0, 0, 0};
  if (stride < 0) stride = long(BitmapStride(header));
  long long sum[4] = {0, 0, 0, 0};
  int r0 = std::max(0, i - d), r1 = std::min(header.biHeight - 1, i + d - 1);
  int c0 = std::max(0, j - d), c1 = std::min(header.biWidth - 1, j + d - 1);
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c)
      for (int b = 0; b < 4; ++b) sum[b] += pixels[r * stride + 4 * c + b];
  WindowScale scale = ScaleForHalfWindow(d, allChannels);
  std::uint8_t own = pixels[i * stride + 4 * j + 3];
  return {scale.Colour(sum[0]), scale.Colour(sum[1]), scale.Colour(sum[2]),
          scale.Alpha(sum[3], own)};
}

bool BoxBlur(const BITMAPINFOHEADER& header, std::uint8_t* pixels, int k, bool allChannels) {
  std::size_t size = BitmapByteSize(header);
  if (size == 0 || !pixels) return true;
  int d = k / 2;
  if (d <= 0) {
    std::memset(pixels, 0, size);
    return true;
  }
  // The largest window sum covers min(2d, side) pixels each way.
  long long covered = std::min<long long>(2LL * d, header.biWidth) *
                      std::min<long long>(2LL * d, header.biHeight);
  bool narrow = covered * 255 <= 0x7fffffffLL;
  std::size_t sumBytes = narrow ? sizeof(std::int32_t) : sizeof(long long);
  int ringRows = std::min(d + 1, int(header.biHeight));
  std::size_t stride = BitmapStride(header);
  auto* ring = static_cast<std::uint8_t*>(BlockAlloc(ringRows * stride, "box blur rows"));
  void* work = BlockAlloc(8 * std::size_t(header.biWidth) * sumBytes, "box blur sums");
  if (!ring || !work) {
    BlockFree(ring);
    BlockFree(work);
    return false;
  }
  WindowScale scale = ScaleForHalfWindow(d, allChannels);
  if (narrow)
    BlurRows(header, pixels, ring, ringRows, d, scale, static_cast<std::int32_t*>(work));
  else
    BlurRows(header, pixels, ring, ringRows, d, scale, static_cast<long long*>(work));
  BlockFree(ring);
  BlockFree(work);
  return true;
}
