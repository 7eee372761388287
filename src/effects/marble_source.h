// The colour source of the marble effect: parallel bands of a colour ramp,
// bent by turbulent value noise, sampled by the scan converter at every
// (supersampled) pixel of the fill.
#pragma once

#include <cstdint>

#include "effects/noise_lattice.h"
#include "effects/ramp_cycle.h"
#include "effects/sorted_ramp.h"
#include "raster/color_source.h"

class MarbleColorSource : public ColorSource {
 public:
  // width and height are those of the group's bounds. turbulence (0..1) and
  // speed (0..1) are clamped; the angle tilts the bands (radians).
  MarbleColorSource(const SortedRamp& ramp, float width, float height, float turbulence,
                    float speed, float angle);

  ~MarbleColorSource() override;
  MarbleColorSource(const MarbleColorSource&) = delete;
  MarbleColorSource& operator=(const MarbleColorSource&) = delete;

  // Works out u, its share of the band and the turbulence's x terms for
  // every column once. False when they cannot be allocated.
  bool BeginFill(int columns) override;
  void BeginRow(int scanline) override;
  std::uint32_t ColorAt(int column) override;
  // The same colours as ColorAt, a run of columns at a time: from the terms
  // of BeginFill for columns it prepared, else column by column.
  void ColorsAt(int first, int count, std::uint32_t* colours) override;

  // The ramp read as a cycle at g in 0..1: between two stops the colours
  // blend; past the last stop the last colour blends into the first, which
  // is reached again at the first stop one cycle on. Alpha is 255.
  std::uint32_t RampColour(float g) const { return cycle_.ColourAt(g); }

  // Turbulence and speed as the source applies them: T = 2 x clamp(t, 0, 1);
  // S = 0.2 below a speed of 0.2, else 2 x min(speed, 1).
  static float TurbulenceFactor(float turbulence);
  static float SpeedFactor(float speed);

 private:
  RampCycle cycle_;
  float rotatedWidth_, rotatedHeight_;  // of the frame (0, 0, W, H) rotated by the angle
  float v_ = 0.0f;                      // row fraction
  float vSin_ = 0.0f;                   // v x sin a
  TurbulenceRow row_ = PrepareTurbulenceRow(0.0f);
  // Per column of the fill: u x cos a (u at angle 0), and the turbulence's
  // x terms at u.
  float* uTilted_ = nullptr;
  int columns_ = 0;
  TurbulenceColumns noise_;
  bool rowInRange_ = true;              // |v| is small enough for ColorsAt's shortcuts
  float turbulence_, speed_;            // T and S
  float angle_, cos_, sin_;
};
