// The colour ramp and marble preset files.
//
// Ramp: "%d" the number of stops, then per stop "%g" its position and
// "%d %d %d" its red, green and blue bytes. A ramp of at most one stop is
// unreadable. Marble: "%f" turbulence, speed and angle, then a ramp.
#pragma once

#include <cstdint>
#include <cstdio>

#include "effects/record_io.h"  // kMaxRampStops, the stops a ramp holds at most

struct RampPreset {
  int count = 0;
  float positions[kMaxRampStops] = {};
  std::uint32_t colours[kMaxRampStops] = {};  // 0xAABBGGRR; read stops are opaque
};

struct MarblePreset {
  float turbulence = 0.5f;
  float speed = 0.5f;
  float angle = 0.5f;
  RampPreset ramp;
};

// The contour gradient's ramp when "Default" cannot be read: orange at 0,
// yellow at 0.5, white at 1 (stored in that order: orange, white, yellow).
RampPreset BuiltInRamp();
// The marble parameters when "Latest" cannot be read: 0.5 each and a dark red
// ramp with bright red at 0.5.
MarblePreset BuiltInMarble();

// False on a stream error (or a ramp of more than kMaxRampStops stops).
bool WriteRampPreset(std::FILE* f, const RampPreset& ramp);
bool WriteMarblePreset(std::FILE* f, const MarblePreset& marble);

// False when the input ends early or holds a value out of range: a stop
// count below 2 (the count is then set to 0) or above kMaxRampStops, a
// colour byte outside 0..255, a number that is not finite. Nothing after the
// ramp is read.
bool ReadRampPreset(std::FILE* f, RampPreset* ramp);
bool ReadMarblePreset(std::FILE* f, MarblePreset* marble);
