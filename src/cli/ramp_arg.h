// Colour ramps on the command line: "POSITION:COLOR,POSITION:COLOR,...",
// positions 0 to 1, colours as the other colour options take them.
#pragma once

#include <cstdint>
#include <string>

class CEffectSettings;

struct RampArg {
  std::uint32_t colours[64];
  float positions[64];
  int count = 0;
};

// Parses the ramp. False with a one-line message for fewer than two stops,
// more than 64, a position that is not a number from 0 to 1, or a colour that
// does not parse.
bool ParseRampArg(const std::string& text, RampArg* ramp, std::string* error);

// Gives the effect the ramp; false with a message when the effect has none
// (only the contour gradient and marble have one).
bool SetEffectRamp(CEffectSettings* settings, const RampArg& ramp, std::string* error);

// Gives a contour gradient that has no stops (made without --ramp) the ramp
// its dialog starts with: the "Default" preset of the contour gradient
// presets, or the built-in ramp when that cannot be read. Other effects are
// left as they are (a marble starts with its built-in values).
void GiveDefaultRamp(CEffectSettings* settings);
