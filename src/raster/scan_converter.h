// The scan converter: fills the area between boundary edges with the
// even-odd rule, one scanline at a time from the bottom of the shape up,
// interpolating colour along each span between the colours of the edges that
// bound it, optionally supersampled f x f and averaged down.
//
// Edges wait in the pending list (by start scanline) until their scanline is
// reached, then live in the active list (by x) until they run out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/bitmap_header.h"
#include "raster/color_source.h"
#include "raster/scan_edge.h"
#include "raster/span_coverage.h"

class ScanConverter {
 public:
  // The converter draws into the given bitmap (not owned).
  ScanConverter(const BITMAPINFOHEADER& header, std::uint8_t* pixels);
  virtual ~ScanConverter();

  ScanConverter(const ScanConverter&) = delete;
  ScanConverter& operator=(const ScanConverter&) = delete;

  // Supersampling factor: 1, 2, 4 or 8 (other values are ignored).
  void SetSupersampling(int factor);
  // Takes ownership of a chain of edges; edges with no scanlines are discarded.
  void AddEdges(ScanEdge* chain);
  // Colours come from the source (not owned) instead of the edges.
  void SetColorSource(ColorSource* source) { source_ = source; }
  // Alpha mode: spans take alpha from the edge colours and premultiply by it.
  void SetAlphaMode(int mode) { alphaMode_ = mode; }
  // Keeps the bitmap's contents instead of clearing it first.
  void SetKeepContents(bool keep) { keepContents_ = keep; }

  // Scan-converts every edge into the bitmap. Returns false, drawing nothing,
  // when the supersampling buffer cannot be allocated.
  virtual bool Render();

 protected:
  // Fills the spans of scanline y between the active edges.
  virtual void FillSpans(int y);
  // Sets aside the edges that bound no span on scanline y.
  virtual void SelectEdges(int y);

  // Active-list maintenance shared with derived converters.
  void ActivatePending(int y);
  void SetAside(ScanEdge* e, int y);
  void StepActive(int y);
  void ResortActive();
  // The row that scanline y is drawn into (the bitmap row, or a buffer row).
  std::uint8_t* RowFor(int y);

  BITMAPINFOHEADER header_;
  std::uint8_t* pixels_;
  int width_, height_;      // output size
  std::size_t stride_;
  int factor_ = 1;
  std::uint8_t* buffer_ = nullptr;  // factor rows of factor x width pixels
  int gathered_ = 0;                // rows gathered in the buffer
  int touchedFrom_ = 0, touchedTo_ = 0;  // buffer columns written since the last average
  ScanEdge* pending_ = nullptr;
  ScanEdge* active_ = nullptr;
  ColorSource* source_ = nullptr;
  int alphaMode_ = 0;
  bool keepContents_ = false;

 private:
  void FillSpan(std::uint8_t* row, const ScanEdge* p, const ScanEdge* q, int n, long i0,
                long i1, bool uniform, std::uint32_t uniformColour);
  void SourceSpan(std::uint8_t* out, float x, int i0, int i1);
  void InterpolateSpan(std::uint8_t* out, const ScanEdge* p, const ScanEdge* q, int n, long i0,
                       long i1) const;
  void InsertActive(ScanEdge* e);
  void UnlinkActive(ScanEdge* e);
  void InsertPending(ScanEdge* e);
  void ReduceGatheredRows(int y);

  // Supersampled fills of one colour only count covered supersamples.
  SpanCoverage coverage_;
  bool covering_ = false;
};
