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

// Moves the window of per-column sums down one row: adds the row entering
// the window and removes the row leaving it (either may be null).
template <class Sum>
void SlideDown(Sum* columnSums, const std::uint8_t* enter, const std::uint8_t* leave, int n) {
  if (enter && leave)
    for (int i = 0; i < n; ++i) columnSums[i] += Sum(enter[i]) - Sum(leave[i]);
  else if (enter)
    for (int i = 0; i < n; ++i) columnSums[i] += Sum(enter[i]);
  else if (leave)
    for (int i = 0; i < n; ++i) columnSums[i] -= Sum(leave[i]);
}

// Turns the per-column sums of the current window rows into window sums
// along the row: windowSums[j] covers columns j - d .. j + d - 1. The column
// entering at j is j + d - 1, the one leaving is j - d - 1; the loop is split
// where those reach the image so that the inner loops carry no tests.
template <class Sum>
void SlideAlongRow(const Sum* columnSums, Sum* windowSums, int width, int d) {
  Sum run[4] = {0, 0, 0, 0};
  for (int c = 0; c <= std::min(d - 2, width - 1); ++c)
    for (int b = 0; b < 4; ++b) run[b] += columnSums[4 * c + b];
  int enterEnds = std::max(0, width - d + 1);       // j below this: a column enters
  int leaveStarts = std::min(width, d + 1);          // j from this on: a column leaves
  int j = 0;
  for (; j < std::min(enterEnds, leaveStarts); ++j)
    for (int b = 0; b < 4; ++b) windowSums[4 * j + b] = run[b] += columnSums[4 * (j + d - 1) + b];
  for (; j < enterEnds; ++j)
    for (int b = 0; b < 4; ++b)
      windowSums[4 * j + b] = run[b] += columnSums[4 * (j + d - 1) + b] - columnSums[4 * (j - d - 1) + b];
  for (; j < leaveStarts; ++j)
    for (int b = 0; b < 4; ++b) windowSums[4 * j + b] = run[b];
  for (; j < width; ++j)
    for (int b = 0; b < 4; ++b) windowSums[4 * j + b] = run[b] -= columnSums[4 * (j - d - 1) + b];
}

// Window sums to bytes: sum x 1/(2d)^2 in double precision, truncated; colour
// without alpha blurring goes through single precision and each pixel keeps
// its own alpha.
template <class Sum>
void StoreAverages(const Sum* windowSums, const std::uint8_t* own, std::uint8_t* out, int n,
                   WindowScale scale) {
  double inverse = scale.inverse;
  if (scale.allChannels) {
    for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(double(windowSums[i]) * inverse));
    return;
  }
  for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(float(double(windowSums[i]) * inverse)));
  for (int i = 3; i < n; i += 4) out[i] = own[i];
}

// Blurs from `source` (the unblurred image) into `dest`. Sum holds one window
// sum without overflow; `work` holds 8 x width Sums.
template <class Sum>
void BlurRows(const BITMAPINFOHEADER& header, const std::uint8_t* source, std::uint8_t* dest,
              int d, WindowScale scale, Sum* work) {
  int width = header.biWidth, height = header.biHeight, n = 4 * width;
  std::size_t stride = BitmapStride(header);
  Sum* columnSums = work;
  Sum* windowSums = work + n;
  std::memset(columnSums, 0, std::size_t(n) * sizeof(Sum));
  // Window rows for the row before the first: 0 .. d - 2.
  for (int r = 0; r <= std::min(d - 2, height - 1); ++r)
    SlideDown<Sum>(columnSums, source + r * stride, nullptr, n);
  for (int i = 0; i < height; ++i) {
    int enter = i + d - 1, leave = i - d - 1;
    SlideDown(columnSums, enter < height ? source + enter * stride : nullptr,
              leave >= 0 ? source + leave * stride : nullptr, n);
    SlideAlongRow(columnSums, windowSums, width, d);
    StoreAverages(windowSums, source + i * stride, dest + i * stride, n, scale);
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
  auto* source = static_cast<std::uint8_t*>(BlockAlloc(size, "box blur source"));
  void* work = BlockAlloc(8 * std::size_t(header.biWidth) * sumBytes, "box blur sums");
  if (!source || !work) {
    BlockFree(source);
    BlockFree(work);
    return false;
  }
  std::memcpy(source, pixels, size);
  WindowScale scale = ScaleForHalfWindow(d, allChannels);
  if (narrow)
    BlurRows(header, source, pixels, d, scale, static_cast<std::int32_t*>(work));
  else
    BlurRows(header, source, pixels, d, scale, static_cast<long long*>(work));
  BlockFree(source);
  BlockFree(work);
  return true;
}
