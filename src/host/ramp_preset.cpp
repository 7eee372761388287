/*
 * Builds the built-in contour gradient and marble presets and moves presets to and from their text
 * form. Each stop is written as its position and then its red, green and blue bytes; alpha is not
 * stored, and every stop that is read comes back opaque. Reading fills a local copy and hands it
 * over only when everything has parsed, so a failed read leaves the caller's preset as it was. The
 * one exception is a bad stop count, which zeroes the ramp's count.
 */
#include "host/ramp_preset.h"

#include <string>

#include "base/text_io.h"

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Packs red into the low byte, blue into bits 16 to 23 and opaque alpha on top. For example,
// Rgb(255, 128, 0) gives 0xFF0080FF.
std::uint32_t Rgb(int r, int g, int b) {
  return kOpaque | static_cast<std::uint32_t>(b) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(r);
}

// The stops stay in the order given (0, 1, 0.5) and are not sorted by position.
RampPreset ThreeStops(std::uint32_t at0, std::uint32_t at1, std::uint32_t atHalf) {
  RampPreset ramp;
  ramp.count = 3;
  ramp.positions[0] = 0.0f;
  ramp.colours[0] = at0;
  ramp.positions[1] = 1.0f;
  ramp.colours[1] = at1;
  ramp.positions[2] = 0.5f;
  ramp.colours[2] = atHalf;
  return ramp;
}

// Refusing anything outside 0..255 keeps a value from spilling into the neighbouring channel once
// Rgb shifts it.
bool ReadByte(std::FILE* f, int* byte) { return ReadInt(f, byte) && *byte >= 0 && *byte <= 255; }

}  // namespace

RampPreset BuiltInRamp() { return ThreeStops(Rgb(255, 128, 0), Rgb(255, 255, 255), Rgb(255, 255, 0)); }

MarblePreset BuiltInMarble() {
  MarblePreset marble;
  marble.ramp = ThreeStops(Rgb(128, 0, 0), Rgb(128, 0, 0), Rgb(255, 0, 0));
  return marble;
}

bool WriteRampPreset(std::FILE* f, const RampPreset& ramp) {
  // The count is checked before the loop so that the fixed arrays are never read past their end.
  if (ramp.count < 0 || ramp.count > kMaxRampStops || !WriteIntLine(f, ramp.count)) return false;
  for (int i = 0; i < ramp.count; ++i) {
    const std::uint32_t c = ramp.colours[i];
    // For example, 0xFF0080FF is written as "255 128 0", and its alpha byte is dropped.
    const std::string bytes = std::to_string(c & 0xFF) + " " + std::to_string(c >> 8 & 0xFF) + " " +
                              std::to_string(c >> 16 & 0xFF) + "\n";
    if (!WriteFloatGLine(f, ramp.positions[i]) || std::fputs(bytes.c_str(), f) < 0) return false;
  }
  return true;
}

bool WriteMarblePreset(std::FILE* f, const MarblePreset& marble) {
  return WriteFloatLine(f, marble.turbulence) && WriteFloatLine(f, marble.speed) &&
         WriteFloatLine(f, marble.angle) && WriteRampPreset(f, marble.ramp);
}

bool ReadRampPreset(std::FILE* f, RampPreset* ramp) {
  int count = 0;
  // A count of 0 or 1 also clears ramp->count. Every later failure leaves *ramp untouched.
  if (!ReadInt(f, &count) || count <= 1 || count > kMaxRampStops) {
    ramp->count = 0;
    return false;
  }
  RampPreset read;
  read.count = count;
  for (int i = 0; i < count; ++i) {
    int r = 0, g = 0, b = 0;
    if (!ReadFloat(f, &read.positions[i]) || !ReadByte(f, &r) || !ReadByte(f, &g) ||
        !ReadByte(f, &b))
      return false;
    read.colours[i] = Rgb(r, g, b);
  }
  *ramp = read;
  return true;
}

bool ReadMarblePreset(std::FILE* f, MarblePreset* marble) {
  MarblePreset read;
  if (!ReadFloat(f, &read.turbulence) || !ReadFloat(f, &read.speed) || !ReadFloat(f, &read.angle) ||
      !ReadRampPreset(f, &read.ramp))
    return false;
  *marble = read;
  return true;
}
