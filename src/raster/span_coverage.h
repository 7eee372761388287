// Supersampled coverage of one output row by spans that all draw the same
// pixel. Averaging f x f supersamples of which k hold the pixel P and the
// rest are clear gives, per byte, k x P / f^2 (shifted, as the scan converter
// averages), so counting the covered supersamples of each output pixel gives
// exactly the averaged row without drawing the supersampled rows at all.
#pragma once

#include <cstdint>

class SpanCoverage {
 public:
  SpanCoverage() = default;
  ~SpanCoverage();
  SpanCoverage(const SpanCoverage&) = delete;
  SpanCoverage& operator=(const SpanCoverage&) = delete;

  // Counts for `width` output pixels of factor x factor supersamples, each
  // covered one holding `pixel` (bytes blue, green, red, alpha). False when
  // the counts cannot be allocated.
  bool Prepare(int width, int factor, std::uint32_t pixel);
  // Frees the counts.
  void Release();

  // Starts the next supersampled row of the current output row.
  void BeginRow() { rowEnd_ = 0; }
  // Supersample columns from .. to - 1 of the current row are covered. Spans
  // arrive in order of their first column; a column covered twice in one row
  // counts once, as a pixel drawn twice is still one pixel.
  void AddSpan(int from, int to);
  // Writes output pixels first .. last - 1 from the counts and clears them.
  void Resolve(std::uint8_t* out, int first, int last);

 private:
  void Count(int from, int to);

  int factor_ = 1;
  int rowEnd_ = 0;                      // end of the columns covered so far in this row
  std::int32_t* partial_ = nullptr;     // covered supersamples of pixels a span ends in
  std::int32_t* whole_ = nullptr;       // +f where a run of wholly spanned pixels starts, -f past it
  std::uint32_t averages_[65] = {};     // the averaged pixel for 0 .. f^2 covered supersamples
};
