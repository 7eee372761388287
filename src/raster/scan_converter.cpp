#include "raster/scan_converter.h"

#include <algorithm>
#include <cstring>

#include "base/block_alloc.h"
#include "raster/bitmap.h"
#include "raster/pixel.h"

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
  std::size_t rowBytes = 4 * std::size_t(factor_) * width_;
  std::uint8_t* row = buffer_ + gathered_ * rowBytes;
  std::memset(row, 0, rowBytes);
  return row;
}

void ScanConverter::FillSpan(std::uint8_t* row, const ScanEdge* p, const ScanEdge* q,
                             bool uniform, std::uint32_t uniformColour) {
  int n = int(q->x - p->x + 1.0f);
  int start = int(p->x);
  int wide = factor_ * width_;
  // Pixels i0 .. i1 - 1 of the span lie inside the row.
  long i0 = std::max(0L, -long(start)), i1 = std::min(long(n), long(wide) - start);
  if (i0 >= i1) return;
  touchedFrom_ = std::min(touchedFrom_, int(start + i0));
  touchedTo_ = std::max(touchedTo_, int(start + i1));
  std::uint8_t* out = row + 4 * (long(start) + i0);
  int count = int(i1 - i0);
  std::uint8_t pixel[4];
  if (uniform || (!source_ && !alphaMode_ && p->color == q->color)) {
    ColourToPixel(uniform ? uniformColour : p->color, uniform && alphaMode_, pixel);
    FillPixels(out, count, pixel);
    return;
  }
  if (source_) {
    for (long i = i0; i < i1; ++i, out += 4) {
      ColourToPixel(source_->ColorAt(int(p->x + float(i))), alphaMode_ != 0, out);
    }
    return;
  }
  // Interpolate red, green, blue and alpha from p's colour to q's over n pixels.
  float from[4], step[4];
  for (int c = 0; c < 4; ++c) {
    from[c] = float(ColourChannel(p->color, c));
    step[c] = (float(ColourChannel(q->color, c)) - from[c]) / float(n);
  }
  float cover0 = from[3] / 255.0f, coverStep = step[3] / 255.0f;
  for (long i = i0; i < i1; ++i, out += 4) {
    float fi = float(i);
    if (alphaMode_) {
      float cover = cover0 + fi * coverStep;
      for (int c = 0; c < 3; ++c)
        out[PixelByteOfChannel(c)] = std::uint8_t(float(int(from[c] + fi * step[c])) * cover);
      out[3] = std::uint8_t(from[3] + fi * step[3]);
    } else {
      for (int c = 0; c < 3; ++c) out[PixelByteOfChannel(c)] = std::uint8_t(from[c] + fi * step[c]);
      out[3] = 255;
    }
  }
}

void ScanConverter::FillSpans(int y) {
  std::uint8_t* row = RowFor(y);
  if (source_) source_->BeginRow(y);
  std::uint32_t uniformColour = 0;
  bool uniform = source_ && source_->IsUniform(&uniformColour);
  for (ScanEdge* p = active_; p && p->next;) {
    ScanEdge* q = p->next;
    FillSpan(row, p, q, uniform, uniformColour);
    p = q->boundary ? q->next : q;
  }
}

namespace {

// Output pixels first .. last - 1 of a row from the f gathered buffer rows:
// column sums of the f rows first (at most 8 x 255 each), then f x f block
// sums along the row, divided by shifting.
void AverageBlocks(const std::uint8_t* __restrict buffer, std::size_t rowBytes, int f, int shift,
                   std::uint16_t* __restrict sums, std::uint8_t* __restrict out, int first,
                   int last) {
  std::size_t from = 4 * std::size_t(first) * f, to = 4 * std::size_t(last) * f;
  for (std::size_t i = from; i < to; ++i) sums[i] = buffer[i];
  for (int r = 1; r < f; ++r) {
    const std::uint8_t* __restrict src = buffer + r * rowBytes;
    for (std::size_t i = from; i < to; ++i) sums[i] = std::uint16_t(sums[i] + src[i]);
  }
  for (int x = first; x < last; ++x) {
    const std::uint16_t* block = sums + 4 * std::size_t(x) * f;
    unsigned sum[4] = {0, 0, 0, 0};
    for (int c = 0; c < f; ++c)
      for (int b = 0; b < 4; ++b) sum[b] += block[4 * c + b];
    for (int b = 0; b < 4; ++b) out[4 * x + b] = std::uint8_t(sum[b] >> shift);
  }
}

}  // namespace

void ScanConverter::ReduceGatheredRows(int y) {
  int row = height_ - 1 - y / factor_;
  gathered_ = 0;
  int first = touchedFrom_ / factor_, last = (touchedTo_ + factor_ - 1) / factor_;
  touchedFrom_ = factor_ * width_;
  touchedTo_ = 0;
  // Untouched output pixels stay as cleared, unless the contents are kept:
  // then the whole row is written.
  if (keepContents_) first = 0, last = width_;
  if (row < 0 || row >= height_ || first >= last) return;
  int shift = factor_ == 2 ? 2 : factor_ == 4 ? 4 : 6;
  std::size_t rowBytes = 4 * std::size_t(factor_) * width_;
  auto* sums = reinterpret_cast<std::uint16_t*>(buffer_ + factor_ * rowBytes);
  AverageBlocks(buffer_, rowBytes, factor_, shift, sums, pixels_ + std::size_t(row) * stride_,
                first, last);
}

bool ScanConverter::Render() {
  std::size_t size = BitmapByteSize(header_);
  if (size == 0 || !pixels_) return true;  // nothing to draw into
  if (factor_ > 1) {
    // f rows of f x width pixels, then one row of 16-bit column sums.
    std::size_t rowBytes = 4 * std::size_t(factor_) * width_;
    buffer_ = static_cast<std::uint8_t*>(BlockAlloc(rowBytes * (factor_ + 2), "scan rows"));
    if (!buffer_) return false;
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
      if (gathered_ > 0) {  // the rest of this output row is empty
        std::size_t rowBytes = 4 * std::size_t(factor_) * width_;
        std::memset(buffer_ + gathered_ * rowBytes, 0, (factor_ - gathered_) * rowBytes);
        ReduceGatheredRows(y);
      }
      break;
    }
  }
  DestroyEdgeChain(pending_);
  DestroyEdgeChain(active_);
  pending_ = active_ = nullptr;
  BlockFree(buffer_);
  buffer_ = nullptr;
  return true;
}
