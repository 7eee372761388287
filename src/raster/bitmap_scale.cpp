/*
 * Changes bitmap resolution in three ways. EnlargeBitmap allocates a new bitmap and repeats each
 * source pixel over a 2^power square. ResampleBitmap fills a destination of any size given by the
 * caller. It averages an 8 x 8 grid of samples across each destination pixel's footprint, in
 * coordinates normalised to 0..1. ReduceBitmap box-averages power-of-two blocks into a block the
 * caller gives, which may be the source itself.
 */
#include "raster/bitmap_scale.h"

#include <cstring>

#include "raster/bitmap.h"

namespace {

// log2 of a supported reduction factor, or -1.
int ReductionShift(int factor) {
  // Only shifts 0 to 4, that is factors 1 to 16, are found.
  for (int s = 0; s <= 4; ++s)
    if (factor == 1 << s) return s;
  return -1;
}

// The 8 x 8 sample positions across the footprint [start, end]: both ends
// included, start + k * (end - start) / 7.
void SamplePositions(float start, float end, float out[8]) {
  // A seventh of the span per step, so samples 0 and 7 land on both ends.
  float step = (end - start) * (1.0f / 7.0f);
  for (int k = 0; k < 8; ++k) out[k] = start + float(k) * step;
}

// Source index of a normalised position, or -1 when it falls outside.
int SampleIndex(float position, int size) {
  float v = position * float(size);
  // !(v > -1) also rejects NaN. int() truncates toward zero, so positions slightly before 0 still
  // map to index 0: position -0.05 with size 4 gives -0.2 and index 0, while position 1.0 gives v
  // = size and -1.
  if (!(v > -1.0f) || v >= float(size)) return -1;
  return int(v);
}

}  // namespace

void EnlargeBitmap(const BITMAPINFOHEADER& header, const std::uint8_t* pixels, int power,
                   BITMAPINFOHEADER* headerOut, std::uint8_t** pixelsOut) {
  *pixelsOut = nullptr;
  if (power < 0 || power > 15 || !pixels || BitmapByteSize(header) == 0) return;
  long f = 1L << power;
  long width = header.biWidth * f, height = header.biHeight * f;
  if (width > 0x7fffffffL || height > 0x7fffffffL) return;
  BITMAPINFOHEADER big;
  MakeBitmapHeader(int(width), int(height), &big);
  // Also null when the enlarged block would exceed the 2^31-byte limit of BitmapByteSize.
  std::uint8_t* out = AllocateBitmap(big);
  if (!out) return;
  std::size_t inStride = BitmapStride(header), outStride = BitmapStride(big);
  for (long r = 0; r < header.biHeight; ++r) {
    const std::uint8_t* in = pixels + r * inStride;
    std::uint8_t* first = out + r * f * outStride;
    for (long c = 0; c < header.biWidth; ++c)
      for (long k = 0; k < f; ++k) std::memcpy(first + 4 * (c * f + k), in + 4 * c, 4);
    // The other f - 1 output rows of this source row are copies of the one just filled.
    for (long k = 1; k < f; ++k) std::memcpy(first + k * outStride, first, outStride);
  }
  *headerOut = big;
  *pixelsOut = out;
}

void ResampleBitmap(const BITMAPINFOHEADER& sourceHeader, const std::uint8_t* sourcePixels,
                    const BITMAPINFOHEADER& destHeader, std::uint8_t* destPixels) {
  if (BitmapByteSize(sourceHeader) == 0 || BitmapByteSize(destHeader) == 0) return;
  int sw = sourceHeader.biWidth, sh = sourceHeader.biHeight;
  int dw = destHeader.biWidth, dh = destHeader.biHeight;
  std::size_t sourceStride = BitmapStride(sourceHeader), destStride = BitmapStride(destHeader);
  // Footprints step by 1/W from -0.5/W in single precision.
  float du = 1.0f / float(dw), dv = 1.0f / float(dh);
  // Destination row i covers [(i - 0.5) / dh, (i + 0.5) / dh]: with dh = 2, row 0 covers [-0.25,
  // 0.25] and row 1 covers [0.25, 0.75], so the first footprint begins before the image.
  float v0 = -0.5f / float(dh);
  for (int i = 0; i < dh; ++i, v0 += dv) {
    int rows[8];
    float vs[8];
    SamplePositions(v0, v0 + dv, vs);
    // Row indices depend only on i, so they are found once per destination row.
    for (int k = 0; k < 8; ++k) rows[k] = SampleIndex(vs[k], sh);
    float u0 = -0.5f / float(dw);
    for (int j = 0; j < dw; ++j, u0 += du) {
      float us[8];
      SamplePositions(u0, u0 + du, us);
      unsigned sum[4] = {0, 0, 0, 0}, count = 0;
      for (int m = 0; m < 8; ++m) {
        int column = SampleIndex(us[m], sw);
        // Samples outside the source are skipped and not counted, so pixels at the edges average
        // fewer samples.
        if (column < 0) continue;
        for (int k = 0; k < 8; ++k) {
          if (rows[k] < 0) continue;
          const std::uint8_t* s = sourcePixels + rows[k] * sourceStride + 4 * std::size_t(column);
          for (int b = 0; b < 4; ++b) sum[b] += s[b];
          ++count;
        }
      }
      std::uint8_t* d = destPixels + i * destStride + 4 * std::size_t(j);
      // Integer division truncates the average; a pixel with no sample inside the source becomes
      // all zeros.
      for (int b = 0; b < 4; ++b) d[b] = std::uint8_t(count ? sum[b] / count : 0);
    }
  }
}

void ReduceBitmap(const BITMAPINFOHEADER& header, const std::uint8_t* source,
                  std::uint8_t* destination, int factor) {
  if (factor == 1) {
    CopyBitmapPixels(header, source, destination);
    return;
  }
  int shift = ReductionShift(factor);
  // A factor below both sides gives at least one output pixel each way. Leftover source columns
  // and rows are ignored: width 10 with factor 4 gives 2 columns, and source columns 8 and 9 are
  // unused.
  if (shift < 0 || factor >= header.biWidth || factor >= header.biHeight ||
      header.biBitCount != 32)
    return;
  int outWidth = header.biWidth / factor, outHeight = header.biHeight / factor;
  // Output rows are packed at the reduced width, not at the source stride.
  std::size_t stride = BitmapStride(header), outStride = 4 * std::size_t(outWidth);
  // Each output pixel lies at or before the first source byte it reads, and
  // its whole sum is taken before it is written, so this works in place.
  for (int i = 0; i < outHeight; ++i) {
    for (int j = 0; j < outWidth; ++j) {
      unsigned sum[4] = {0, 0, 0, 0};
      const std::uint8_t* block = source + std::size_t(i) * factor * stride + 4 * std::size_t(j) * factor;
      for (int r = 0; r < factor; ++r)
        for (int c = 0; c < factor; ++c)
          for (int b = 0; b < 4; ++b) sum[b] += block[r * stride + 4 * c + b];
      std::uint8_t* out = destination + i * outStride + 4 * std::size_t(j);
      // Divides by factor squared with a shift: factor 4 has shift 2, so the sum of 16 bytes is
      // shifted right by 4.
      for (int b = 0; b < 4; ++b) out[b] = std::uint8_t(sum[b] >> (2 * shift));
    }
  }
}
