#include "raster/box_blur.h"

#include <algorithm>
#include <cstring>
#include <utility>

// The small-window path uses SSE2, part of every x86-64 processor, and AVX2
// where the processor reports it. Other processors take the portable path
// for every window (so does a build with QF_NO_SIMD defined); the pixels
// are the same.
#if defined(__x86_64__) && !defined(QF_NO_SIMD)
#include <immintrin.h>
#define QF_BLUR_SIMD 1
#else
#define QF_BLUR_SIMD 0
#endif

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

// The same averages four or eight to a vector in single precision, where
// that gives identical bytes. With D = (2d)^2 and a sum s <= 255 D, the value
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
// the window and removes the row leaving it (either may be null) to the sums
// `from`, writing them to `to` (the same array or another). Always inlined,
// so that it is vectorised for the instruction set of its caller.
template <class Sum>
[[gnu::always_inline]] inline void SlideDown(const Sum* from, Sum* to,
                                             const std::uint8_t* __restrict enter,
                                             const std::uint8_t* __restrict leave, int n) {
  if (enter && leave)
    for (int i = 0; i < n; ++i) to[i] = Sum(from[i] + Sum(enter[i]) - Sum(leave[i]));
  else if (enter)
    for (int i = 0; i < n; ++i) to[i] = Sum(from[i] + Sum(enter[i]));
  else if (leave)
    for (int i = 0; i < n; ++i) to[i] = Sum(from[i] - Sum(leave[i]));
  else if (from != to)
    std::memcpy(to, from, std::size_t(n) * sizeof(Sum));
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

// Window sums to bytes with the double formula of WindowScale. Without alpha
// blurring every pixel then gets back its own alpha.
template <class Sum>
void StoreAverages(const Sum* __restrict windowSums, const std::uint8_t* __restrict own,
                   std::uint8_t* __restrict out, int n, WindowScale scale) {
  double inverse = scale.inverse;
  if (scale.allChannels)
    for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(double(windowSums[i]) * inverse));
  else
    for (int i = 0; i < n; ++i) out[i] = std::uint8_t(int(float(double(windowSums[i]) * inverse)));
  if (!scale.allChannels)
    for (int i = 3; i < n; i += 4) out[i] = own[i];
}

// The image is blurred in place, top row first. Row i reads the unblurred
// rows i + d - 1 (entering the window, not yet overwritten) and i - d - 1
// (leaving it, already overwritten), so the last unblurred rows are kept in
// a ring: d + 2 of them when rows are blurred one at a time (row i and the
// one leaving among them), d + 3 when two at a time (BoxBlur keeps d + 3).
struct RowJob {
  const std::uint8_t* enter;  // null past the bottom
  const std::uint8_t* leave;  // null above the top
  const std::uint8_t* own;    // the row's unblurred copy
  std::uint8_t* out;
};

class RowRing {
 public:
  RowRing(const BITMAPINFOHEADER& header, std::uint8_t* pixels, std::uint8_t* ring,
          int ringRows, int d)
      : pixels_(pixels), ring_(ring), stride_(BitmapStride(header)),
        height_(header.biHeight), ringRows_(ringRows), d_(d) {}

  // Copies row i into the ring (before it is overwritten) and names the
  // rows that blur it.
  RowJob Take(int i) {
    std::uint8_t* kept = Kept(i);
    std::memcpy(kept, Row(i), stride_);
    int enter = i + d_ - 1, leave = i - d_ - 1;
    return {enter < height_ ? Row(enter) : nullptr, leave >= 0 ? Kept(leave) : nullptr, kept,
            Row(i)};
  }

 private:
  std::uint8_t* Row(int i) const { return pixels_ + std::size_t(i) * stride_; }
  std::uint8_t* Kept(int i) const { return ring_ + std::size_t(i % ringRows_) * stride_; }

  std::uint8_t* pixels_;
  std::uint8_t* ring_;
  std::size_t stride_;
  int height_, ringRows_, d_;
};

// Adds rows 0 .. d - 2 to zeroed column sums: the window rows of the row
// before the first.
template <class Sum>
void AddFirstRows(const BITMAPINFOHEADER& header, const std::uint8_t* pixels, int d,
                  Sum* columnSums) {
  std::size_t stride = BitmapStride(header);
  for (int r = 0; r <= std::min(d - 2, int(header.biHeight) - 1); ++r)
    SlideDown<Sum>(columnSums, columnSums, pixels + r * stride, nullptr, 4 * header.biWidth);
}

// Any window: Sum columns and window sums (8 x width Sums in `work`), the
// double formula, one row at a time.
template <class Sum>
void BlurAnyWindow(const BITMAPINFOHEADER& header, std::uint8_t* pixels, std::uint8_t* ring,
                   int ringRows, int d, WindowScale scale, Sum* work) {
  int width = header.biWidth, n = 4 * width;
  std::memset(work, 0, std::size_t(n) * sizeof(Sum));
  Sum* windowSums = work + n;
  AddFirstRows(header, pixels, d, work);
  RowRing rows(header, pixels, ring, ringRows, d);
  for (int i = 0; i < header.biHeight; ++i) {
    RowJob row = rows.Take(i);
    SlideDown(work, work, row.enter, row.leave, n);
    SlideAlongRow(reinterpret_cast<const Quad<Sum>*>(work),
                  reinterpret_cast<Quad<Sum>*>(windowSums), width, d);
    StoreAverages(windowSums, row.own, row.out, n, scale);
  }
}

#if QF_BLUR_SIMD
// Windows with an exact FloorScale (d <= 45): a column sum is at most
// 2d x 255 < 2^15, so column sums and their differences fit 16-bit lanes,
// and one pass along the row keeps the window sums in a register. The
// column array is padded with zero columns (PaddedColumns), d + 1 before
// column 0 and d + 3 after the last, so that every pixel j, including up to
// three past the end of the row, adds column j + d - 1 and removes column
// j - d - 1 without tests.
std::size_t PaddedColumns(int width, int d) { return std::size_t(width) + 2 * d + 4; }

// The window sum of pixel -1 (columns 0 .. d - 2) in four 32-bit lanes.
inline __m128i FirstWindowSum(const std::uint16_t* columns, int d) {
  int sum[4] = {0, 0, 0, 0};
  for (int c = 0; c <= d - 2; ++c)
    for (int b = 0; b < 4; ++b) sum[b] += columns[4 * c + b];
  return _mm_setr_epi32(sum[0], sum[1], sum[2], sum[3]);
}

// How the window sums of pixels j and j + 1 differ from those of j - 1 and
// j: column j + d - 1 (and the next) enters, column j - d - 1 (and the next)
// leaves; eight 16-bit differences.
inline __m128i ColumnChanges(const std::uint16_t* columns, int d, int j) {
  __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 4 * (j + d - 1)));
  __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + 4 * (j - d - 1)));
  return _mm_sub_epi16(in, out);
}

// The running window sum of four channels, moved along the row two pixels at
// a time.
class WindowRun {
 public:
  WindowRun(const std::uint16_t* columns, int d)
      : columns_(columns), d_(d), run_(FirstWindowSum(columns, d)) {}

  // The window sums of pixels j and j + 1. The differences are sign-extended
  // to 32 bits (unpack with themselves, shift right).
  void Next2(int j, __m128i& first, __m128i& second) {
    __m128i diff = ColumnChanges(columns_, d_, j);
    run_ = _mm_add_epi32(run_, _mm_srai_epi32(_mm_unpacklo_epi16(diff, diff), 16));
    first = run_;
    run_ = _mm_add_epi32(run_, _mm_srai_epi32(_mm_unpackhi_epi16(diff, diff), 16));
    second = run_;
  }

 private:
  const std::uint16_t* columns_;
  int d_;
  __m128i run_;
};

// trunc(float(s) x reciprocal + bias) = floor(s / (2d)^2), see FloorScale.
inline __m128i FloorAverage(__m128i sums, __m128 reciprocal, __m128 bias) {
  return _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(sums), reciprocal), bias));
}

// The bytes of pixels j .. j + 3.
inline __m128i AverageFour(WindowRun& run, int j, __m128 reciprocal, __m128 bias) {
  __m128i s0, s1, s2, s3;
  run.Next2(j, s0, s1);
  run.Next2(j + 2, s2, s3);
  __m128i low = _mm_packs_epi32(FloorAverage(s0, reciprocal, bias),
                                FloorAverage(s1, reciprocal, bias));
  __m128i high = _mm_packs_epi32(FloorAverage(s2, reciprocal, bias),
                                 FloorAverage(s3, reciprocal, bias));
  return _mm_packus_epi16(low, high);
}

// Four averaged pixels with the alpha bytes of four unblurred ones.
inline __m128i WithAlphaOf(__m128i averaged, __m128i own) {
  const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
  return _mm_or_si128(_mm_andnot_si128(alpha, averaged), _mm_and_si128(alpha, own));
}

// Up to four pixels of a row as one vector (zeros past count), and back.
inline __m128i LoadPixels(const std::uint8_t* row, int count) {
  if (count == 4) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  alignas(16) std::uint8_t block[16] = {};
  std::memcpy(block, row, 4 * std::size_t(count));
  return _mm_load_si128(reinterpret_cast<const __m128i*>(block));
}

inline void StorePixels(__m128i pixels, std::uint8_t* row, int count) {
  if (count == 4) return _mm_storeu_si128(reinterpret_cast<__m128i*>(row), pixels);
  alignas(16) std::uint8_t block[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(block), pixels);
  std::memcpy(row, block, 4 * std::size_t(count));
}

// Writes count (1 .. 4) averaged pixels from column j; with keepAlpha each
// keeps its unblurred alpha.
template <bool keepAlpha>
inline void StoreRow(__m128i bytes, const std::uint8_t* own, std::uint8_t* out, int j,
                     int count) {
  if (keepAlpha) bytes = WithAlphaOf(bytes, LoadPixels(own + 4 * j, count));
  StorePixels(bytes, out + 4 * j, count);
}

// Averages one row of width pixels into out; with keepAlpha every pixel keeps
// the alpha byte of own. The last one to three pixels go through a 16-byte
// block so that nothing past the row is read or written.
template <bool keepAlpha>
void AverageRowFast(const std::uint16_t* columns, const std::uint8_t* own, std::uint8_t* out,
                    int width, int d, FloorScale floor) {
  const __m128 reciprocal = _mm_set1_ps(floor.reciprocal), bias = _mm_set1_ps(floor.bias);
  WindowRun run(columns, d);
  int j = 0;
  for (; j + 4 <= width; j += 4)
    StoreRow<keepAlpha>(AverageFour(run, j, reciprocal, bias), own, out, j, 4);
  if (j < width)
    StoreRow<keepAlpha>(AverageFour(run, j, reciprocal, bias), own, out, j, width - j);
}

// One row of an exact-FloorScale window, from 16-bit column sums (see
// PaddedColumns).
void BlurRowSixteenBit(std::uint16_t* columns, const RowJob& row, int width, int d,
                       FloorScale floor, bool allChannels) {
  SlideDown(columns, columns, row.enter, row.leave, 4 * width);
  if (allChannels)
    AverageRowFast<false>(columns, row.own, row.out, width, d, floor);
  else
    AverageRowFast<true>(columns, row.own, row.out, width, d, floor);
}

// Two rows at once on processors with AVX2: the window sums of the upper row
// in the low 128-bit lane and those of the lower row in the high one, so
// that the conversion to bytes takes eight sums per instruction and the packs
// leave each row's bytes in its own lane.
#define QF_AVX2 __attribute__((target("avx2")))

class WindowRunPair {
 public:
  QF_AVX2 WindowRunPair(const std::uint16_t* upper, const std::uint16_t* lower, int d)
      : upper_(upper), lower_(lower), d_(d),
        run_(_mm256_inserti128_si256(_mm256_castsi128_si256(FirstWindowSum(upper, d)),
                                     FirstWindowSum(lower, d), 1)) {}

  // The window sums of pixels j and j + 1 of both rows.
  QF_AVX2 void Next2(int j, __m256i& first, __m256i& second) {
    __m128i upper = ColumnChanges(upper_, d_, j), lower = ColumnChanges(lower_, d_, j);
    run_ = _mm256_add_epi32(run_, _mm256_cvtepi16_epi32(_mm_unpacklo_epi64(upper, lower)));
    first = run_;
    run_ = _mm256_add_epi32(run_, _mm256_cvtepi16_epi32(_mm_unpackhi_epi64(upper, lower)));
    second = run_;
  }

 private:
  const std::uint16_t* upper_;
  const std::uint16_t* lower_;
  int d_;
  __m256i run_;
};

QF_AVX2 inline __m256i FloorAverage8(__m256i sums, __m256 reciprocal, __m256 bias) {
  return _mm256_cvttps_epi32(
      _mm256_add_ps(_mm256_mul_ps(_mm256_cvtepi32_ps(sums), reciprocal), bias));
}

// Pixels j .. j + 3 of both rows: the upper row's 16 bytes, then the lower's.
QF_AVX2 inline __m256i AverageFourPair(WindowRunPair& run, int j, __m256 reciprocal,
                                       __m256 bias) {
  __m256i s0, s1, s2, s3;
  run.Next2(j, s0, s1);
  run.Next2(j + 2, s2, s3);
  __m256i low = _mm256_packs_epi32(FloorAverage8(s0, reciprocal, bias),
                                   FloorAverage8(s1, reciprocal, bias));
  __m256i high = _mm256_packs_epi32(FloorAverage8(s2, reciprocal, bias),
                                    FloorAverage8(s3, reciprocal, bias));
  return _mm256_packus_epi16(low, high);
}

// Writes count (1 .. 4) averaged pixels of both rows from column j.
template <bool keepAlpha>
QF_AVX2 inline void StorePair(__m256i bytes, const RowJob& top, const RowJob& bottom, int j,
                              int count) {
  StoreRow<keepAlpha>(_mm256_castsi256_si128(bytes), top.own, top.out, j, count);
  StoreRow<keepAlpha>(_mm256_extracti128_si256(bytes, 1), bottom.own, bottom.out, j, count);
}

template <bool keepAlpha>
QF_AVX2 void AverageRowPair(const std::uint16_t* upper, const std::uint16_t* lower,
                            const RowJob& top, const RowJob& bottom, int width, int d,
                            FloorScale floor) {
  const __m256 reciprocal = _mm256_set1_ps(floor.reciprocal), bias = _mm256_set1_ps(floor.bias);
  WindowRunPair run(upper, lower, d);
  int j = 0;
  for (; j + 4 <= width; j += 4)
    StorePair<keepAlpha>(AverageFourPair(run, j, reciprocal, bias), top, bottom, j, 4);
  if (j < width)
    StorePair<keepAlpha>(AverageFourPair(run, j, reciprocal, bias), top, bottom, j, width - j);
}

// Rows top and bottom (the next one). upper holds the column sums of the
// row above top and gets those of top; lower gets those of bottom.
QF_AVX2 void BlurRowPairSixteenBit(std::uint16_t* upper, std::uint16_t* lower,
                                   const RowJob& top, const RowJob& bottom, int width, int d,
                                   FloorScale floor, bool allChannels) {
  int n = 4 * width;
  SlideDown(upper, upper, top.enter, top.leave, n);
  SlideDown(upper, lower, bottom.enter, bottom.leave, n);
  if (allChannels)
    AverageRowPair<false>(upper, lower, top, bottom, width, d, floor);
  else
    AverageRowPair<true>(upper, lower, top, bottom, width, d, floor);
}
#undef QF_AVX2

// Exact-FloorScale windows: two arrays of 16-bit column sums in `columns`
// (2 x 4 x PaddedColumns of them), the rows two at a time where the
// processor has AVX2 and the ring holds d + 3 rows.
void BlurSmallWindow(const BITMAPINFOHEADER& header, std::uint8_t* pixels, std::uint8_t* ring,
                     int ringRows, int d, FloorScale floor, bool allChannels,
                     std::uint16_t* columns) {
  int width = header.biWidth, height = header.biHeight;
  std::size_t padded = 4 * PaddedColumns(width, d);
  std::memset(columns, 0, 2 * padded * sizeof(std::uint16_t));
  std::uint16_t* upper = columns + 4 * (d + 1);
  std::uint16_t* lower = upper + padded;
  AddFirstRows(header, pixels, d, upper);
  RowRing rows(header, pixels, ring, ringRows, d);
  int i = 0;
  if (__builtin_cpu_supports("avx2"))
    for (; i + 1 < height; i += 2) {
      RowJob top = rows.Take(i), bottom = rows.Take(i + 1);
      BlurRowPairSixteenBit(upper, lower, top, bottom, width, d, floor, allChannels);
      std::swap(upper, lower);  // the last row blurred is now the upper one
    }
  for (; i < height; ++i) BlurRowSixteenBit(upper, rows.Take(i), width, d, floor, allChannels);
}

#endif  // QF_BLUR_SIMD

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
  int ringRows = std::min(d + 3, int(header.biHeight));
  std::size_t stride = BitmapStride(header);
  WindowScale scale = ScaleForHalfWindow(d, allChannels);
  FloorScale floor(d, scale);
  // The largest window sum covers min(2d, side) pixels each way.
  long long covered = std::min<long long>(2LL * d, header.biWidth) *
                      std::min<long long>(2LL * d, header.biHeight);
  bool narrow = covered * 255 <= 0x7fffffffLL;
#if QF_BLUR_SIMD
  const bool small = floor.exact;
#else
  const bool small = false;  // the 16-bit path needs SSE2
#endif
  std::size_t workBytes = narrow ? 8 * std::size_t(header.biWidth) * sizeof(std::int32_t)
                                 : 8 * std::size_t(header.biWidth) * sizeof(long long);
#if QF_BLUR_SIMD
  if (small) workBytes = 8 * PaddedColumns(header.biWidth, d) * sizeof(std::uint16_t);
#endif
  auto* ring = static_cast<std::uint8_t*>(BlockAlloc(ringRows * stride, "box blur rows"));
  void* work = BlockAlloc(workBytes, "box blur sums");
  if (!ring || !work) {
    BlockFree(ring);
    BlockFree(work);
    return false;
  }
  if (small) {
#if QF_BLUR_SIMD
    BlurSmallWindow(header, pixels, ring, ringRows, d, floor, allChannels,
                    static_cast<std::uint16_t*>(work));
#endif
  } else if (narrow) {
    BlurAnyWindow(header, pixels, ring, ringRows, d, scale, static_cast<std::int32_t*>(work));
  } else {
    BlurAnyWindow(header, pixels, ring, ringRows, d, scale, static_cast<long long*>(work));
  }
  BlockFree(ring);
  BlockFree(work);
  return true;
}
