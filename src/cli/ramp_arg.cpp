/*
 * Turns a --ramp text into a RampArg and copies ramp stops into effect settings. ParseRampArg
 * counts the stops, then fills them one at a time through ParseStop. SetEffectRamp copies a parsed
 * ramp into a contour gradient or marble. GiveDefaultRamp fills a contour gradient that has no
 * stops from the default ramp preset.
 */
#include "cli/ramp_arg.h"

#include <algorithm>

#include "base/text_io.h"
#include "effects/contour_gradient_settings.h"
#include "effects/marble_settings.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "host/ramp_preset.h"
#include "io/colour_text.h"

// ParseStop writes at index count with no bound of its own, so the RampArg arrays must hold
// kMaxRampStops entries.
static_assert(sizeof(RampArg::positions) / sizeof(float) == kMaxRampStops);

namespace {

bool ParseStop(const std::string& stop, RampArg* ramp, std::string* error) {
  std::size_t colon = stop.find(':');
  if (colon == std::string::npos) {
    *error = "--ramp: '" + stop + "' is not POSITION:COLOR";
    return false;
  }
  // Only the first colon splits, so '0.5:#ff0000' gives '0.5' and '#ff0000'.
  std::string position = stop.substr(0, colon), colour = stop.substr(colon + 1);
  float p = 0;
  // The negated range test also rejects NaN, because NaN fails every comparison.
  if (!ParseFloat(position.c_str(), &p) || !(p >= 0.0f && p <= 1.0f)) {
    *error = "--ramp: position '" + position + "' is not a number from 0 to 1";
    return false;
  }
  std::uint32_t c = 0;
  if (!ParseColourText(colour.c_str(), &c)) {
    *error = "--ramp: '" + colour + "' is not a colour (#rrggbb, #rrggbbaa or a colour word)";
    return false;
  }
  ramp->positions[ramp->count] = p;
  ramp->colours[ramp->count] = c;
  ++ramp->count;
  return true;
}

}  // namespace

bool ParseRampArg(const std::string& text, RampArg* ramp, std::string* error) {
  // The count is reset first, so a second --ramp replaces the first rather than adding to it.
  ramp->count = 0;
  // The stops are counted before parsing: '0:#000000,,1:#ffffff' counts three stops and then fails
  // on the empty middle one, which has no colon.
  std::size_t stops = std::count(text.begin(), text.end(), ',') + 1;
  if (stops < 2 || stops > kMaxRampStops) {
    *error = "--ramp: needs 2 to 64 stops POSITION:COLOR separated by commas, not " +
             std::to_string(stops);
    return false;
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i < stops; ++i) {
    // For the last stop, find returns npos, which min clamps to the end of the text.
    std::size_t end = std::min(text.find(',', begin), text.size());
    if (!ParseStop(text.substr(begin, end - begin), ramp, error)) return false;
    begin = end + 1;
  }
  return true;
}

void GiveDefaultRamp(CEffectSettings* settings) {
  if (settings->GetTypeID() != kContourGradientEffect) return;
  auto* gradient = static_cast<CContourGradientSettings*>(settings);
  // Stops already given by --ramp are kept; only an empty gradient takes the default.
  if (gradient->count > 0) return;
  RampPreset ramp;
  LoadRampPreset(kDefaultRamp, &ramp);
  std::copy(ramp.colours, ramp.colours + ramp.count, gradient->colors);
  std::copy(ramp.positions, ramp.positions + ramp.count, gradient->positions);
  gradient->count = ramp.count;
}

bool SetEffectRamp(CEffectSettings* settings, const RampArg& ramp, std::string* error) {
  std::uint32_t* colours = nullptr;
  float* positions = nullptr;
  std::int32_t* count = nullptr;
  if (settings->GetTypeID() == kContourGradientEffect) {
    auto* s = static_cast<CContourGradientSettings*>(settings);
    // Both effect types have colors and positions arrays and a count, so the single copy below
    // serves both.
    colours = s->colors, positions = s->positions, count = &s->count;
  } else if (settings->GetTypeID() == kMarbleEffect) {
    auto* s = static_cast<CMarbleSettings*>(settings);
    colours = s->colors, positions = s->positions, count = &s->count;
  } else {
    *error = std::string("--ramp: the ") + EffectName(settings->GetTypeID()) +
             " effect has no colour ramp (only contour-gradient and marble have one)";
    return false;
  }
  std::copy(ramp.colours, ramp.colours + ramp.count, colours);
  std::copy(ramp.positions, ramp.positions + ramp.count, positions);
  *count = ramp.count;
  return true;
}
