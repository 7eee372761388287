#include "effects/highlight.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The strengths and the pixels are worked out four columns at a time with
// SSE2 where the machine has it (a build with QF_NO_SIMD defined does without);
// the operations and their order are those of the one-pixel code, so the
// pixels are the same.
#if defined(__x86_64__) && !defined(QF_NO_SIMD)
#include <immintrin.h>
#define QF_HIGHLIGHT_SIMD 1
#else
#define QF_HIGHLIGHT_SIMD 0
#endif

#include "base/block_alloc.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"

namespace {

// Offsets beyond this from the spot's centre are treated as unlit; it keeps
// squared offsets exact in a float and every truncation inside the int range.
constexpr double kFarthest = 1 << 23;

// trunc(v) - centre for the column or row positions v = start + k x step,
// the positions accumulated by repeated single-precision addition. False
// when a position is not finite.
bool Offsets(float start, float step, int count, int centre, int* out) {
  float v = start;
  for (int k = 0; k < count; ++k, v += step) {
    if (!(std::fabs(v) < 2.0e9f)) return false;
    double offset = std::trunc(double(v)) - centre;
    out[k] = int(std::clamp(offset, -kFarthest, kFarthest));
  }
  return true;
}

// The strength of the light at every column of one row: h = 1 - d / radius,
// raised to the shininess unless that is exactly 1, and 0 where the pixel
// stays as it is (h <= 0, or a shininess that makes no number). With h = 0
// the move below leaves a pixel exactly as it was.
void Strengths(const int* columnOffsets, int width, int rowOffset, float radius, float shininess,
               float* h) {
  const float dy = float(rowOffset);
  const float dy2 = dy * dy;
  int j = 0;
#if QF_HIGHLIGHT_SIMD
  const __m128 r = _mm_set1_ps(radius), one = _mm_set1_ps(1.0f), vdy2 = _mm_set1_ps(dy2);
  for (; j + 4 <= width; j += 4) {
    const __m128 dx =
        _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columnOffsets + j)));
    const __m128 d = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), vdy2));
    _mm_storeu_ps(h + j, _mm_max_ps(_mm_sub_ps(one, _mm_div_ps(d, r)), _mm_setzero_ps()));
  }
#endif
  for (; j < width; ++j) {
    const float dx = float(columnOffsets[j]);
    h[j] = std::max(1.0f - std::sqrt(dx * dx + dy2) / radius, 0.0f);
  }
  if (shininess == 1.0f) return;
  for (j = 0; j < width; ++j) {
    if (h[j] == 0.0f) continue;
    const float v = std::pow(h[j], shininess);
    // A negative shininess can overflow the power: the largest float still
    // gives 255 where infinity times a zero difference would make no number.
    h[j] = v > 0.0f ? std::min(v, std::numeric_limits<float>::max()) : 0.0f;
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

// One row of pixels moved towards the colour by their strengths.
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

  // Column and row offsets from the centre, the same for every row and
  // column, and the strengths of one row.
  const std::size_t offsetBytes = sizeof(int) * (std::size_t(width) + std::size_t(height));
  auto* work = static_cast<std::uint8_t*>(
      BlockAlloc(offsetBytes + sizeof(float) * std::size_t(width), "highlight offsets"));
  if (!work) return false;
  int* columnOffsets = reinterpret_cast<int*>(work);
  int* rowOffsets = columnOffsets + width;
  float* strengths = reinterpret_cast<float*>(work + offsetBytes);
  const float sx = rectWidth / float(width - 1), sy = rectHeight / float(height - 1);
  if (Offsets(rect.xMin, sx, width, int(cx), columnOffsets) &&
      Offsets(rect.yMin, sy, height, int(cy), rowOffsets)) {
    float channels[3];  // the colour in pixel byte order
    for (int c = 0; c < 3; ++c) channels[PixelByteOfChannel(c)] = float(ColourChannel(colour, c));
    const std::size_t stride = BitmapStride(header);
    for (int i = 0; i < height; ++i) {
      if (std::abs(double(rowOffsets[i])) >= radius) continue;  // no pixel of the row is lit
      Strengths(columnOffsets, width, rowOffsets[i], radius, shininess, strengths);
      LightRow(pixels + i * stride, strengths, width, channels);
    }
  }
  BlockFree(work);
  return true;
}
