#include "effects/highlight.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "base/block_alloc.h"
#include "base/vector_clones.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"

// The pixels are moved four at a time with SSE2 where the machine has it,
// the strengths and pixels eight at a time where the processor has AVX2 and
// the pixels sixteen at a time where it has AVX-512 (a build with QF_NO_SIMD
// defined does without all of them); the operations and their order are
// those of the one-pixel code, so the pixels are the same.
#if defined(__x86_64__) && !defined(QF_NO_SIMD)
#include <immintrin.h>
#define QF_HIGHLIGHT_SIMD 1
#else
#define QF_HIGHLIGHT_SIMD 0
#endif

namespace {

// Offsets beyond this from the spot's centre are treated as unlit; it keeps
// squared offsets exact in a float and every truncation inside the int range.
constexpr double kFarthest = 1 << 23;

// trunc(v) - centre for the column or row positions v = start + k x step,
// the positions accumulated by repeated single-precision addition. False
// when a position is not finite. The positions move one way, so the offsets
// are monotone and their magnitudes fall to the least one and rise again.
bool Offsets(float start, float step, int count, int centre, int* out) {
  float v = start;
  for (int k = 0; k < count; ++k, v += step) {
    if (!(std::fabs(v) < 2.0e9f)) return false;
    double offset = std::trunc(double(v)) - centre;
    out[k] = int(std::clamp(offset, -kFarthest, kFarthest));
  }
  return true;
}

// A stretch of columns whose distances from the centre are consecutive
// entries of the sorted list of distinct distances, rising (step 1) or
// falling (step -1) from entry `rank` at column `first`.
struct Stretch {
  int first, length, rank, step;
};

// The indices 0 .. count - 1 in order of |offset|. The offsets are
// monotone, so their magnitudes fall to the nearest one and rise after it:
// the two sides are merged outwards from it. Returns the nearest index.
int OrderByDistance(const int* offsets, int count, int* order) {
  int nearest = 0;
  for (int k = 1; k < count; ++k)
    if (std::abs(offsets[k]) < std::abs(offsets[nearest])) nearest = k;
  int before = nearest - 1, after = nearest;
  for (int k = 0; k < count; ++k) {
    const bool takeAfter =
        after < count && (before < 0 || std::abs(offsets[after]) <= std::abs(offsets[before]));
    order[k] = takeAfter ? after++ : before--;
  }
  return nearest;
}

// The columns described by their distances from the centre: the strength of
// a column depends on its distance |dx| only, so it is worked out once per
// distinct distance and copied to the columns by stretches.
struct Columns {
  int count;      // columns
  int* order;     // the columns in order of distance
  int* distance;  // the distinct |dx| of the columns, ascending
  int distinct;
  int* rank;     // per column, the index of its |dx| in `distance`
  int nearest;   // a column of rank 0
  Stretch* stretches;
  int stretchCount;
};

void DescribeColumns(const int* offsets, Columns* c) {
  c->nearest = OrderByDistance(offsets, c->count, c->order);
  c->distinct = 0;
  for (int k = 0; k < c->count; ++k) {
    const int j = c->order[k], d = std::abs(offsets[j]);
    if (k == 0 || d != c->distance[c->distinct - 1]) c->distance[c->distinct++] = d;
    c->rank[j] = c->distinct - 1;
  }
  c->stretchCount = 0;
  for (int j = 0; j < c->count;) {
    Stretch s{j, 1, c->rank[j], 1};
    if (j + 1 < c->count && c->rank[j + 1] == s.rank - 1) s.step = -1;
    while (j + s.length < c->count && c->rank[j + s.length] == s.rank + s.step * s.length)
      ++s.length;
    c->stretches[c->stretchCount++] = s;
    j += s.length;
  }
}

// The columns first .. end - 1 whose ranks are below `lit`: those around the
// nearest column, as the ranks fall to it and rise after it.
void LitColumns(const Columns& c, int lit, int* first, int* end) {
  const int* rank = c.rank;
  *first = int(std::partition_point(rank, rank + c.nearest, [lit](int r) { return r >= lit; }) -
               rank);
  *end = int(std::partition_point(rank + c.nearest, rank + c.count,
                                  [lit](int r) { return r < lit; }) -
             rank);
}

#if QF_VECTOR_KERNELS
// The strengths below eight distances at a time, by the same operations;
// returns how many were worked out before one that is 0 (a multiple of
// eight when none is).
QF_AVX2 int PositiveStrengthsEightAtATime(const int* distance, int count, float dy2,
                                          float radius, float* h) {
  const __m256 vr = _mm256_set1_ps(radius), one = _mm256_set1_ps(1.0f),
               vdy2 = _mm256_set1_ps(dy2), zero = _mm256_setzero_ps();
  int r = 0;
  for (; r + 8 <= count; r += 8) {
    const __m256 dx =
        _mm256_cvtepi32_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(distance + r)));
    const __m256 d = _mm256_sqrt_ps(_mm256_add_ps(_mm256_mul_ps(dx, dx), vdy2));
    const __m256 v = _mm256_max_ps(_mm256_sub_ps(one, _mm256_div_ps(d, vr)), zero);
    _mm256_storeu_ps(h + r, v);
    // The positive strengths come first: count them up to the first 0.
    const int run =
        std::countr_one(unsigned(_mm256_movemask_ps(_mm256_cmp_ps(v, zero, _CMP_GT_OQ))));
    if (run < 8) return r + run;
  }
  return r;
}
#endif

// The strength of the light at the distinct column distances of a row at
// offset dy: h = max(1 - d / radius, 0) with d = sqrt(dx^2 + dy^2). The
// strength falls as the distance grows (every step rounds monotonically),
// so the work stops at the first 0; returns the number of strengths before
// it, all above 0.
int Strengths(bool avx2, const int* distance, int count, int rowOffset, float radius, float* h) {
  const float dy = float(rowOffset);
  const float dy2 = dy * dy;
  int r = 0;
#if QF_VECTOR_KERNELS
  if (avx2) r = PositiveStrengthsEightAtATime(distance, count, dy2, radius, h);
#else
  (void)avx2;
#endif
  for (; r < count; ++r) {
    const float dx = float(distance[r]);
    h[r] = std::max(1.0f - std::sqrt(dx * dx + dy2) / radius, 0.0f);
    if (h[r] == 0.0f) break;
  }
  return r;
}

// The strengths raised to the shininess, kept finite and 0 where the power
// makes no number.
void RaiseStrengths(float shininess, int count, float* h) {
  for (int r = 0; r < count; ++r) {
    const float v = std::pow(h[r], shininess);
    // A negative shininess can overflow the power: the largest float still
    // gives 255 where infinity times a zero difference would make no number.
    h[r] = v > 0.0f ? std::min(v, std::numeric_limits<float>::max()) : 0.0f;
  }
}

// The strengths of the columns first .. end - 1 of a row, from those of
// the distinct distances, into rowH[0 ..].
QF_VECTOR_CLONES void SpreadStrengths(const Columns& c, const float* h, int first, int end,
                                      float* rowH) {
  const Stretch* s = std::upper_bound(c.stretches, c.stretches + c.stretchCount, first,
                                      [](int j, const Stretch& t) { return j < t.first; }) -
                     1;
  for (; s < c.stretches + c.stretchCount && s->first < end; ++s) {
    const int from = std::max(s->first, first), to = std::min(s->first + s->length, end);
    const float* source = h + s->rank + s->step * (from - s->first);
    float* out = rowH + (from - first);
    if (s->step == 1) {
      std::copy(source, source + (to - from), out);
    } else {
      for (int k = 0; k < to - from; ++k) out[k] = source[-k];
    }
  }
}

// One pixel moved towards the colour by h: c' = trunc(h (colour - c) + c) and
// alpha' = trunc(h x 255 + alpha), both kept within 0..255.
void MovePixel(std::uint8_t* p, float h, const float* colour) {
  for (int b = 0; b < 3; ++b) {
    const float v = h * (colour[b] - p[b]) + p[b];
    p[b] = std::uint8_t(std::clamp(v, 0.0f, 255.0f));
  }
  const float a = h * 255.0f + p[3];
  p[3] = std::uint8_t(std::clamp(a, 0.0f, 255.0f));
}

#if QF_HIGHLIGHT_SIMD
// Four pixels moved at once: each byte of the four in one vector, through the
// same float operations in the same order as MovePixel, so the pixels match.
void MoveFourPixels(std::uint8_t* p, __m128 h, const __m128* colour) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i lowByte = _mm_set1_epi32(0xFF);
  const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
  __m128i out = _mm_setzero_si128();
  for (int b = 0; b < 4; ++b) {
    const __m128i shift = _mm_cvtsi32_si128(8 * b);
    const __m128 c = _mm_cvtepi32_ps(_mm_and_si128(_mm_srl_epi32(bytes, shift), lowByte));
    const __m128 towards = b < 3 ? _mm_sub_ps(colour[b], c) : top;
    const __m128 v = _mm_min_ps(_mm_max_ps(_mm_add_ps(_mm_mul_ps(h, towards), c), zero), top);
    out = _mm_or_si128(out, _mm_sll_epi32(_mm_cvttps_epi32(v), shift));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), out);
}
#endif

// A row of pixels moved towards the colour by their strengths.
void LightRow(std::uint8_t* row, const float* h, int width, const float* colour) {
  int j = 0;
#if QF_HIGHLIGHT_SIMD
  const __m128 channels[3] = {_mm_set1_ps(colour[0]), _mm_set1_ps(colour[1]),
                              _mm_set1_ps(colour[2])};
  for (; j + 4 <= width; j += 4) {
    const __m128 strength = _mm_loadu_ps(h + j);
    if (_mm_movemask_ps(_mm_cmpgt_ps(strength, _mm_setzero_ps())) == 0) continue;
    MoveFourPixels(row + 4 * j, strength, channels);
  }
#endif
  for (; j < width; ++j) {
    if (h[j] > 0.0f) MovePixel(row + 4 * j, h[j], colour);
  }
}

#if QF_VECTOR_KERNELS
// Rows of pixels moved eight or sixteen at a time, for strengths within
// 0..1. Then a colour channel's move stays between the channel and the
// colour (each rounding is monotone), so only alpha can leave 0..255, and
// only upwards to at most 510: the saturating packs from 32-bit to 8-bit
// lanes cap it at 255 as the clamp does. The bytes go to and from the 32-bit
// lanes by shuffles within each 128-bit lane of four pixels; the float
// operations are those of MovePixel.

// The shuffle taking byte b of each of four pixels to the low byte of the
// pixel's 32-bit lane, the others 0.
__m128i ByteOfEachPixel(int b) {
  return _mm_setr_epi32(int(0x80808000u) + b, int(0x80808004u) + b, int(0x80808008u) + b,
                        int(0x8080800Cu) + b);
}
// The saturating packs leave four pixels' bytes 0, then their bytes 1, 2, 3;
// this shuffle puts each pixel's four bytes back together.
__m128i PixelsFromBytes() { return _mm_setr_epi32(0x0C080400, 0x0D090501, 0x0E0A0602, 0x0F0B0703); }

QF_AVX2 void LightRowEightAtATime(std::uint8_t* row, const float* h, int width,
                                   const float* colour) {
  const __m256 towards[3] = {_mm256_set1_ps(colour[0]), _mm256_set1_ps(colour[1]),
                             _mm256_set1_ps(colour[2])};
  const __m256 full = _mm256_set1_ps(255.0f);
  __m256i byteOf[4];
  for (int b = 0; b < 4; ++b) byteOf[b] = _mm256_broadcastsi128_si256(ByteOfEachPixel(b));
  const __m256i pixelOrder = _mm256_broadcastsi128_si256(PixelsFromBytes());
  int j = 0;
  for (; j + 8 <= width; j += 8) {
    const __m256 s = _mm256_loadu_ps(h + j);
    auto* p = reinterpret_cast<__m256i*>(row + 4 * j);
    const __m256i pixels = _mm256_loadu_si256(p);
    __m256i moved[4];
    for (int b = 0; b < 4; ++b) {
      const __m256 c = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(pixels, byteOf[b]));
      const __m256 way = b < 3 ? _mm256_sub_ps(towards[b], c) : full;
      moved[b] = _mm256_cvttps_epi32(_mm256_add_ps(_mm256_mul_ps(s, way), c));
    }
    const __m256i bytes = _mm256_packus_epi16(_mm256_packus_epi32(moved[0], moved[1]),
                                              _mm256_packus_epi32(moved[2], moved[3]));
    _mm256_storeu_si256(p, _mm256_shuffle_epi8(bytes, pixelOrder));
  }
  LightRow(row + 4 * j, h + j, width - j, colour);
}

// GCC 12 warns about its own AVX-512 intrinsics (their unused pass-through
// operand is left undefined on purpose).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
QF_AVX512 void LightRowSixteenAtATime(std::uint8_t* row, const float* h, int width,
                                      const float* colour) {
  const __m512 towards[3] = {_mm512_set1_ps(colour[0]), _mm512_set1_ps(colour[1]),
                             _mm512_set1_ps(colour[2])};
  const __m512 full = _mm512_set1_ps(255.0f);
  __m512i byteOf[4];
  for (int b = 0; b < 4; ++b) byteOf[b] = _mm512_broadcast_i32x4(ByteOfEachPixel(b));
  const __m512i pixelOrder = _mm512_broadcast_i32x4(PixelsFromBytes());
  int j = 0;
  for (; j + 16 <= width; j += 16) {
    const __m512 s = _mm512_loadu_ps(h + j);
    std::uint8_t* p = row + 4 * j;
    const __m512i pixels = _mm512_loadu_si512(p);
    __m512i moved[4];
    for (int b = 0; b < 4; ++b) {
      const __m512 c = _mm512_cvtepi32_ps(_mm512_shuffle_epi8(pixels, byteOf[b]));
      const __m512 way = b < 3 ? _mm512_sub_ps(towards[b], c) : full;
      moved[b] = _mm512_cvttps_epi32(_mm512_add_ps(_mm512_mul_ps(s, way), c));
    }
    const __m512i bytes = _mm512_packus_epi16(_mm512_packus_epi32(moved[0], moved[1]),
                                              _mm512_packus_epi32(moved[2], moved[3]));
    _mm512_storeu_si512(p, _mm512_shuffle_epi8(bytes, pixelOrder));
  }
  LightRowEightAtATime(row + 4 * j, h + j, width - j, colour);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

// How the work is done: strengths eight at a time where the processor can,
// and pixels eight or sixteen at a time when the strengths are within 0..1
// (a shininess that is not negative).
enum class PixelKernel { kRow, kEight, kSixteen };
struct Kernels {
  bool strengthsByEight;
  PixelKernel pixels;
};

Kernels ChooseKernels(float shininess) {
#if QF_VECTOR_KERNELS
  const bool avx2 = ProcessorHasAvx2();
  if (!avx2 || shininess < 0.0f) return {avx2, PixelKernel::kRow};
  return {true, ProcessorHasAvx512() ? PixelKernel::kSixteen : PixelKernel::kEight};
#else
  (void)shininess;
  return {false, PixelKernel::kRow};
#endif
}

void LightSpan(PixelKernel kernel, std::uint8_t* row, const float* h, int width,
               const float* colour) {
#if QF_VECTOR_KERNELS
  if (kernel == PixelKernel::kSixteen) return LightRowSixteenAtATime(row, h, width, colour);
  if (kernel == PixelKernel::kEight) return LightRowEightAtATime(row, h, width, colour);
#else
  (void)kernel;
#endif
  LightRow(row, h, width, colour);
}

// The working memory: offsets, the rows in order of distance, the
// description of the columns, the strengths of one row's distances and of
// its columns.
struct Work {
  int* rowOffsets;
  int* rowOrder;
  int* columnOffsets;
  Columns columns;
  float* distanceH;
  float* columnH;
};

std::uint8_t* AllocateWork(int width, int height, Work* w) {
  const std::size_t ints = 2 * std::size_t(height) + 4 * std::size_t(width);
  const std::size_t bytes = sizeof(int) * ints + sizeof(Stretch) * std::size_t(width) +
                            sizeof(float) * 2 * std::size_t(width);
  auto* block = static_cast<std::uint8_t*>(BlockAlloc(bytes, "highlight work"));
  if (!block) return nullptr;
  int* next = reinterpret_cast<int*>(block);
  auto take = [&next](int n) { return std::exchange(next, next + n); };
  w->rowOffsets = take(height);
  w->rowOrder = take(height);
  w->columnOffsets = take(width);
  w->columns.count = width;
  w->columns.order = take(width);
  w->columns.distance = take(width);
  w->columns.rank = take(width);
  w->columns.stretches = reinterpret_cast<Stretch*>(next);
  w->distanceH = reinterpret_cast<float*>(w->columns.stretches + width);
  w->columnH = w->distanceH + width;
  return block;
}

// The strengths of the lit columns of a row, from those of its distances,
// into w->columnH; returns the first column of the span and its length.
// The span is widened to whole blocks of eight columns where the row has
// room, the added columns at strength 0, which leaves their pixels as they
// are.
int SpanStrengths(int lit, Work* w, int* length) {
  const Columns& c = w->columns;
  int first, end;
  LitColumns(c, lit, &first, &end);
  *length = std::min(c.count, (end - first + 7) / 8 * 8);
  const int spanEnd = std::min(c.count, first + *length), spanFirst = spanEnd - *length;
  float* h = w->columnH;
  std::fill(h, h + (first - spanFirst), 0.0f);
  SpreadStrengths(c, w->distanceH, first, end, h + (first - spanFirst));
  std::fill(h + (end - spanFirst), h + *length, 0.0f);
  return spanFirst;
}

}  // namespace

bool ApplyHighlight(const FPRect& rect, RPoint2 position, float size, std::uint32_t colour,
                    float shininess, const BITMAPINFOHEADER& header, std::uint8_t* pixels) {
  const int width = header.biWidth, height = header.biHeight;
  if (!pixels || BitmapByteSize(header) == 0) return true;
  const float rectWidth = rect.GetWidth(), rectHeight = rect.GetHeight();
  const double cx = std::trunc(double(rect.xMin) + double(rectWidth * position.x));
  const double cy = std::trunc(double(rect.yMin) + double(rectHeight * position.y));
  const float radius = size * std::min(rectWidth, rectHeight);
  if (!(radius > 0.0f) || !(std::fabs(cx) < 1e9) || !(std::fabs(cy) < 1e9)) return true;

  Work w;
  std::uint8_t* block = AllocateWork(width, height, &w);
  if (!block) return false;
  const float sx = rectWidth / float(width - 1), sy = rectHeight / float(height - 1);
  if (Offsets(rect.xMin, sx, width, int(cx), w.columnOffsets) &&
      Offsets(rect.yMin, sy, height, int(cy), w.rowOffsets)) {
    float channels[3];  // the colour in pixel byte order
    for (int c = 0; c < 3; ++c) channels[PixelByteOfChannel(c)] = float(ColourChannel(colour, c));
    const Kernels kernels = ChooseKernels(shininess);
    DescribeColumns(w.columnOffsets, &w.columns);
    // Rows at the same distance from the centre (above and below it) share
    // their strengths: the rows are taken in order of distance.
    OrderByDistance(w.rowOffsets, height, w.rowOrder);
    const std::size_t stride = BitmapStride(header);
    for (int k = 0; k < height;) {
      const int dy = std::abs(w.rowOffsets[w.rowOrder[k]]);
      const int lit = Strengths(kernels.strengthsByEight, w.columns.distance, w.columns.distinct,
                                dy, radius, w.distanceH);
      if (lit == 0) break;  // nor any row farther away
      if (shininess != 1.0f) RaiseStrengths(shininess, lit, w.distanceH);
      int length;
      const int first = SpanStrengths(lit, &w, &length);
      for (; k < height && std::abs(w.rowOffsets[w.rowOrder[k]]) == dy; ++k)
        LightSpan(kernels.pixels, pixels + w.rowOrder[k] * stride + 4 * std::size_t(first),
                  w.columnH, length, channels);
    }
  }
  BlockFree(block);
  return true;
}
