// The process-wide value-noise lattice read by the marble and noise effects:
// 512 x 512 floats, each uniform in [-0.5, 0.5], all zero until the first
// fill. One render runs at a time; the lattice is not locked.
#pragma once

#include "geometry/point.h"

constexpr int kNoiseLatticeSize = 512;

// Reseeds the generator from the clock (or the pinned seed) and refills the
// lattice row by row with r / 32767 - 0.5 for the generator's next r.
void FillNoiseLattice();

// Bilinear value noise at p: the four lattice values around (|x|, |y|),
// indices taken modulo 512, blended by the fractional parts. Within
// -0.5 .. 0.5; 0 for coordinates that are not finite.
float LatticeNoise(RPoint2 p);

// Four octaves of LatticeNoise: the sum over k = 0..3 of LatticeNoise(2^k p)
// x 0.5^k, within -0.9375 .. 0.9375.
float Turbulence(RPoint2 p);

// The y terms of the four octaves of Turbulence on one row of points (y
// fixed), shared by every point of the row.
struct TurbulenceRow {
  float y;
  bool finite[4];            // the octave's y is finite (else it adds nothing)
  int index[4], next[4];     // lattice index of the octave's y and the one after
  float fraction[4];         // the octave's y minus its whole part
};
TurbulenceRow PrepareTurbulenceRow(float y);

// The x terms of the four octaves of Turbulence at a fixed set of points
// x[0 .. n - 1] (the columns of a fill), worked out once for every row that
// reads them: each point's fraction per octave, and the runs of points that
// share a lattice cell, over which the row's y terms are blended.
class TurbulenceColumns {
 public:
  TurbulenceColumns() = default;
  ~TurbulenceColumns();
  TurbulenceColumns(const TurbulenceColumns&) = delete;
  TurbulenceColumns& operator=(const TurbulenceColumns&) = delete;

  // Takes the points (replacing any before). False, holding none, when the
  // terms cannot be allocated.
  bool Prepare(const float* x, int n);
  int Count() const { return count_; }
  // out[j] = Turbulence(x[first + j], y of the row) for j < count, bit for
  // bit; first .. first + count - 1 lie within the points.
  void Along(const TurbulenceRow& row, int first, int count, float* out) const;

 private:
  // Points from the previous run's end up to `end` share the lattice cell;
  // cell -1 marks points too far out (or not finite) for the shared terms.
  struct Run {
    int end, cell;
  };
  void Release();

  void* block_ = nullptr;
  int count_ = 0;
  const float* x_ = nullptr;
  const float* fraction_[4] = {};
  const Run* runs_[4] = {};
  int runCount_[4] = {};
};
