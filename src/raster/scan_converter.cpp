#include "raster/scan_converter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/block_alloc.h"
#include "base/vector_clones.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"

// Pixels are handled as 32-bit words (blue in the low byte) and four 16-bit
// channel sums as one 64-bit word.
static_assert(std::endian::native == std::endian::little);

namespace {

// Stable merge sort of a chain (linked through `next`) by start scanline.
ScanEdge* MergeByStart(ScanEdge* a, ScanEdge* b) {
  ScanEdge head;
  ScanEdge* tail = &head;
  while (a && b) {
    ScanEdge*& take = (b->y < a->y) ? b : a;  // a first on equal starts
    tail->next = take;
    tail = take;
    take = take->next;
  }
  tail->next = a ? a : b;
  return head.next;
}

ScanEdge* SortByStart(ScanEdge* chain) {
  if (!chain || !chain->next) return chain;
  ScanEdge* slow = chain;
  for (ScanEdge* fast = chain->next; fast && fast->next; fast = fast->next->next) slow = slow->next;
  ScanEdge* second = slow->next;
  slow->next = nullptr;
  return MergeByStart(SortByStart(chain), SortByStart(second));
}

// Fills n pixels with one pixel value.
void FillPixels(std::uint8_t* row, int n, const std::uint8_t pixel[4]) {
  std::uint32_t word;
  std::memcpy(&word, pixel, 4);
  for (int i = 0; i < n; ++i) std::memcpy(row + 4 * i, &word, 4);
}

// The bytes of a colour value as a pixel; alpha 255 unless alpha is kept.
void ColourToPixel(std::uint32_t colour, bool keepAlpha, std::uint8_t pixel[4]) {
  for (int c = 0; c < 3; ++c) pixel[PixelByteOfChannel(c)] = std::uint8_t(ColourChannel(colour, c));
  pixel[3] = keepAlpha ? std::uint8_t(ColourChannel(colour, 3)) : 255;
}

// ColourToPixel for n colour values at once, each pixel built as one word
// (bytes blue, green, red, alpha) so that the loop vectorises.
QF_VECTOR_CLONES void ColoursToPixels(const std::uint32_t* colours, int n, bool keepAlpha,
                     std::uint8_t* __restrict out) {
  const std::uint32_t alpha = keepAlpha ? 0u : 0xFF000000u;
  for (int k = 0; k < n; ++k) {
    std::uint32_t c = colours[k];
    std::uint32_t word = (c & 0xFF00FF00u) | (c >> 16 & 0xFFu) | (c & 0xFFu) << 16 | alpha;
    std::memcpy(out + 4 * k, &word, 4);
  }
}

// Whether trunc(x + c0 + k) is first + k for every k < n.
QF_VECTOR_CLONES bool ColumnsRunOn(float x, int c0, int n, int first) {
  int differing = 0;  // bits in which a column differs from first + k
  for (int k = 0; k < n; ++k) differing |= int(x + float(c0 + k)) ^ (first + k);
  return differing == 0;
}

}  // namespace

ScanConverter::ScanConverter(const BITMAPINFOHEADER& header, std::uint8_t* pixels)
    : header_(header),
      pixels_(pixels),
      width_(header.biWidth),
      height_(header.biHeight),
      stride_(BitmapStride(header)) {}

ScanConverter::~ScanConverter() {
  DestroyEdgeChain(pending_);
  DestroyEdgeChain(active_);
  BlockFree(buffer_);
}

void ScanConverter::SetSupersampling(int factor) {
  if (factor == 1 || factor == 2 || factor == 4 || factor == 8) factor_ = factor;
}

void ScanConverter::AddEdges(ScanEdge* chain) {
  // Reversed, then stably sorted: of the edges that start together, the one
  // added last comes first, as if each were put before the first pending
  // edge whose start is not less than its own.
  ScanEdge* reversed = nullptr;
  while (chain) {
    ScanEdge* next = chain->next;
    if (chain->count <= 0) {
      delete chain;
    } else {
      chain->next = reversed;
      reversed = chain;
    }
    chain = next;
  }
  ScanEdge* merged = MergeByStart(SortByStart(reversed), pending_);
  pending_ = merged;
  for (ScanEdge* e = pending_, *prev = nullptr; e; prev = e, e = e->next) e->previous = prev;
}

void ScanConverter::InsertPending(ScanEdge* e) {
  ScanEdge* prev = nullptr;
  ScanEdge* at = pending_;
  while (at && at->y < e->y) {
    prev = at;
    at = at->next;
  }
  e->previous = prev;
  e->next = at;
  if (at) at->previous = e;
  (prev ? prev->next : pending_) = e;
}

void ScanConverter::InsertActive(ScanEdge* e) {
  ScanEdge* prev = nullptr;
  ScanEdge* at = active_;
  while (at && !(at->x > e->x || (at->x == e->x && at->dx >= e->dx))) {
    prev = at;
    at = at->next;
  }
  e->previous = prev;
  e->next = at;
  if (at) at->previous = e;
  (prev ? prev->next : active_) = e;
}

void ScanConverter::UnlinkActive(ScanEdge* e) {
  (e->previous ? e->previous->next : active_) = e->next;
  if (e->next) e->next->previous = e->previous;
  e->next = e->previous = nullptr;
}

void ScanConverter::ActivatePending(int y) {
  while (pending_ && pending_->y <= float(y)) {
    ScanEdge* e = pending_;
    pending_ = e->next;
    if (pending_) pending_->previous = nullptr;
    InsertActive(e);
  }
}

void ScanConverter::SetAside(ScanEdge* e, int y) {
  UnlinkActive(e);
  if (--e->count <= 0) {
    delete e;
    return;
  }
  e->AdvanceTo(y + 1);
  InsertPending(e);
}

void ScanConverter::SelectEdges(int y) {
  ScanEdge* e = active_;
  while (e) {
    if (!e->boundary) {
      ScanEdge* next = e->next;
      SetAside(e, y);
      e = next;
      continue;
    }
    ScanEdge* close = e->next;
    while (close && !close->boundary) close = close->next;
    if (!close) {  // an unpaired boundary edge: it and all after it wait
      while (e) {
        ScanEdge* next = e->next;
        SetAside(e, y);
        e = next;
      }
      return;
    }
    e = close->next;
  }
}

void ScanConverter::StepActive(int y) {
  for (ScanEdge* e = active_; e;) {
    ScanEdge* next = e->next;
    if (e->count <= 1) {
      UnlinkActive(e);
      delete e;
    } else {
      --e->count;
      e->AdvanceTo(y);
    }
    e = next;
  }
}

void ScanConverter::ResortActive() {
  for (ScanEdge* e = active_; e && e->next;) {
    ScanEdge* succ = e->next;
    if (e->x > succ->x) {
      UnlinkActive(succ);
      InsertActive(succ);
    } else {
      e = succ;
    }
  }
}

std::uint8_t* ScanConverter::RowFor(int y) {
  if (factor_ == 1) return pixels_ + std::size_t(height_ - 1 - y) * stride_;
  // Buffer rows are cleared after each average, where they were drawn.
  return buffer_ + gathered_ * 4 * std::size_t(factor_) * width_;
}

// Pixels i0 .. i1 - 1 of the n-pixel span from p to q, starting at `out`.
void ScanConverter::FillSpan(std::uint8_t* row, const ScanEdge* p, const ScanEdge* q, int n,
                             long i0, long i1, bool uniform, std::uint32_t uniformColour) {
  std::uint8_t* out = row + 4 * (long(p->x) + i0);
  std::uint8_t pixel[4];
  if (uniform || (!source_ && !alphaMode_ && p->color == q->color)) {
    ColourToPixel(uniform ? uniformColour : p->color, uniform && alphaMode_, pixel);
    FillPixels(out, int(i1 - i0), pixel);
    return;
  }
  if (source_) {
    SourceSpan(out, p->x, int(i0), int(i1));
    return;
  }
  InterpolateSpan(out, p, q, n, i0, i1);
}

// Pixels i0 .. i1 - 1 of a span whose left edge is at x, from the colour
// source: pixel i takes the colour of column trunc(x + i). Those columns
// normally run on one by one and are asked for a chunk at a time; a chunk
// where they do not (x negative, or a float sum rounded across a whole
// number) is asked for column by column.
void ScanConverter::SourceSpan(std::uint8_t* out, float x, int i0, int i1) {
  constexpr int kChunk = 256;
  std::uint32_t colours[kChunk];
  for (int c0 = i0; c0 < i1; c0 += kChunk) {
    const int n = std::min(kChunk, i1 - c0);
    const int first = int(x + float(c0));
    if (ColumnsRunOn(x, c0, n, first)) {
      source_->ColorsAt(first, n, colours);
    } else {
      for (int k = 0; k < n; ++k) colours[k] = source_->ColorAt(int(x + float(c0 + k)));
    }
    ColoursToPixels(colours, n, alphaMode_ != 0, out + 4 * std::size_t(c0 - i0));
  }
}

// Red, green, blue and alpha from p's colour to q's over n pixels: pixel i
// takes from + i x step per channel, truncated. The loops keep that exact
// form, rather than stepping, and build each pixel as one word (bytes blue,
// green, red, alpha) so that they vectorise.
void ScanConverter::InterpolateSpan(std::uint8_t* __restrict out, const ScanEdge* p,
                                    const ScanEdge* q, int n, long i0, long i1) const {
  float from[4], step[4];
  for (int c = 0; c < 4; ++c) {
    from[c] = float(ColourChannel(p->color, c));
    step[c] = (float(ColourChannel(q->color, c)) - from[c]) / float(n);
  }
  // Pixel indices as int: they convert to float four at a time.
  int first = int(i0), count = int(i1 - i0);
  if (!alphaMode_) {
    for (int k = 0; k < count; ++k) {
      float fi = float(first + k);
      std::uint32_t word = 0xff000000u | std::uint32_t(int(from[2] + fi * step[2]) & 0xff) |
                           std::uint32_t(int(from[1] + fi * step[1]) & 0xff) << 8 |
                           std::uint32_t(int(from[0] + fi * step[0]) & 0xff) << 16;
      std::memcpy(out + 4 * k, &word, 4);
    }
    return;
  }
  // Alpha mode: each colour channel, truncated, is scaled by the alpha
  // fraction, which steps by its own increment.
  float cover0 = from[3] / 255.0f, coverStep = step[3] / 255.0f;
  for (int k = 0; k < count; ++k) {
    float fi = float(first + k);
    float cover = cover0 + fi * coverStep;
    auto scaled = [&](int c) {
      return std::uint32_t(int(float(int(from[c] + fi * step[c])) * cover) & 0xff);
    };
    std::uint32_t word = scaled(2) | scaled(1) << 8 | scaled(0) << 16 |
                         std::uint32_t(int(from[3] + fi * step[3]) & 0xff) << 24;
    std::memcpy(out + 4 * k, &word, 4);
  }
}

void ScanConverter::FillSpans(int y) {
  std::uint8_t* row = covering_ ? nullptr : RowFor(y);
  if (covering_) coverage_.BeginRow();
  if (source_) source_->BeginRow(y);
  std::uint32_t uniformColour = 0;
  bool uniform = source_ && source_->IsUniform(&uniformColour);
  long wide = long(factor_) * width_;
  for (ScanEdge* p = active_; p && p->next;) {
    ScanEdge* q = p->next;
    // The span covers columns start .. start + n - 1; pixels i0 .. i1 - 1 of
    // it lie inside the row.
    int n = int(q->x - p->x + 1.0f);
    long start = long(p->x);
    long i0 = std::max(0L, -start), i1 = std::min(long(n), wide - start);
    if (i0 < i1) {
      touchedFrom_ = std::min(touchedFrom_, int(start + i0));
      touchedTo_ = std::max(touchedTo_, int(start + i1));
      if (covering_)
        coverage_.AddSpan(int(start + i0), int(start + i1));
      else
        FillSpan(row, p, q, n, i0, i1, uniform, uniformColour);
    }
    p = q->boundary ? q->next : q;
  }
}

namespace {

// Output pixels first .. last - 1 of a row from the F gathered buffer rows:
// column sums of the F rows first (at most 8 x 255 each, in 16 bits), then
// the F column sums of each output pixel added as 64-bit words, four 16-bit
// channel sums to a word (at most 64 x 255 each, so no carry crosses a
// channel), divided by shifting and packed back to bytes.
template <int F>
void AverageBlocks(const std::uint8_t* __restrict buffer, std::size_t rowBytes,
                   std::uint16_t* __restrict sums, std::uint8_t* __restrict out, int first,
                   int last) {
  constexpr int kShift = F == 2 ? 2 : F == 4 ? 4 : 6;
  std::size_t from = 4 * std::size_t(first) * F, to = 4 * std::size_t(last) * F;
  for (std::size_t i = from; i < to; ++i) sums[i] = buffer[i];
  for (int r = 1; r < F; ++r) {
    const std::uint8_t* __restrict src = buffer + r * rowBytes;
    for (std::size_t i = from; i < to; ++i) sums[i] = std::uint16_t(sums[i] + src[i]);
  }
  for (int x = first; x < last; ++x) {
    std::uint64_t total = 0;
    for (int c = 0; c < F; ++c) {
      std::uint64_t word;
      std::memcpy(&word, sums + 4 * (std::size_t(x) * F + c), 8);
      total += word;
    }
    total = (total >> kShift) & 0x00ff00ff00ff00ffULL;
    total = (total | total >> 8) & 0x0000ffff0000ffffULL;
    auto pixel = std::uint32_t(total | total >> 16);
    std::memcpy(out + 4 * std::size_t(x), &pixel, 4);
  }
}

}  // namespace

void ScanConverter::ReduceGatheredRows(int y) {
  int row = height_ - 1 - y / factor_;
  gathered_ = 0;
  int first = touchedFrom_ / factor_, last = (touchedTo_ + factor_ - 1) / factor_;
  int drawnFrom = touchedFrom_, drawnTo = touchedTo_;
  touchedFrom_ = factor_ * width_;
  touchedTo_ = 0;
  // Untouched output pixels stay as cleared, unless the contents are kept:
  // then the whole row is written.
  if (keepContents_) first = 0, last = width_;
  if (first >= last) return;
  std::uint8_t* out = pixels_ + std::size_t(row) * stride_;
  if (covering_) {
    coverage_.Resolve(out, first, last);
    return;
  }
  std::size_t rowBytes = 4 * std::size_t(factor_) * width_;
  auto* sums = reinterpret_cast<std::uint16_t*>(buffer_ + factor_ * rowBytes);
  if (factor_ == 2) AverageBlocks<2>(buffer_, rowBytes, sums, out, first, last);
  if (factor_ == 4) AverageBlocks<4>(buffer_, rowBytes, sums, out, first, last);
  if (factor_ == 8) AverageBlocks<8>(buffer_, rowBytes, sums, out, first, last);
  for (int r = 0; r < factor_ && drawnFrom < drawnTo; ++r)
    std::memset(buffer_ + r * rowBytes + 4 * std::size_t(drawnFrom), 0,
                4 * std::size_t(drawnTo - drawnFrom));
}

bool ScanConverter::Render() {
  std::size_t size = BitmapByteSize(header_);
  if (size == 0 || !pixels_) return true;  // nothing to draw into
  if (source_ && !source_->BeginFill(factor_ * width_)) return false;
  std::uint32_t uniformColour = 0;
  covering_ = factor_ > 1 && source_ && source_->IsUniform(&uniformColour);
  if (covering_) {
    std::uint8_t pixel[4];
    ColourToPixel(uniformColour, alphaMode_ != 0, pixel);
    std::uint32_t word;
    std::memcpy(&word, pixel, 4);
    if (!coverage_.Prepare(width_, factor_, word)) return false;
  } else if (factor_ > 1) {
    // f rows of f x width pixels, cleared, then one row of 16-bit column sums.
    std::size_t rowBytes = 4 * std::size_t(factor_) * width_;
    buffer_ = static_cast<std::uint8_t*>(BlockAlloc(rowBytes * (factor_ + 2), "scan rows"));
    if (!buffer_) return false;
    std::memset(buffer_, 0, rowBytes * factor_);
  }
  if (!keepContents_) std::memset(pixels_, 0, size);
  int last = factor_ * height_ - 1;
  // Start at the first scanline of an output row so that every output row
  // averages exactly its own f scanlines.
  int y = pending_ ? int(pending_->y) : last + 1;
  y -= ((y % factor_) + factor_) % factor_;
  gathered_ = 0;
  touchedFrom_ = factor_ * width_;
  touchedTo_ = 0;
  for (; y <= last; ++y) {
    ActivatePending(y);
    SelectEdges(y);
    if (y >= 0) {
      FillSpans(y);
      if (factor_ > 1 && ++gathered_ == factor_) ReduceGatheredRows(y);
    }
    StepActive(y + 1);
    ResortActive();
    if (!active_ && !pending_) {
      // The rest of this output row is empty (buffer rows are kept clear).
      if (gathered_ > 0) ReduceGatheredRows(y);
      break;
    }
  }
  DestroyEdgeChain(pending_);
  DestroyEdgeChain(active_);
  pending_ = active_ = nullptr;
  BlockFree(buffer_);
  buffer_ = nullptr;
  coverage_.Release();
  return true;
}
