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

// out[j] = Turbulence(x[j], y) for j < count, bit for bit, many points at a
// time: the octaves' x terms are blended with the row's y terms over runs of
// points that share their lattice cell.
void TurbulenceAlongRow(const TurbulenceRow& row, const float* x, int count, float* out);
