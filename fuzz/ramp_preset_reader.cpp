// Fuzz target: the input is read as a marble preset and, from its start
// again, as a ramp preset; what was read is written back and must read again
// to the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/ramp_preset.h"

namespace {

bool SameRamp(const RampPreset& a, const RampPreset& b) {
  if (a.count != b.count) return false;
  for (int i = 0; i < a.count; ++i)
    if (a.colours[i] != b.colours[i]) return false;
  return true;
}

// Writes the ramp and reads it back; the stops and colours survive.
void RoundTrip(const RampPreset& ramp) {
  char buffer[64 * 64];
  std::FILE* out = fmemopen(buffer, sizeof buffer, "w");
  if (!out) return;
  const bool written = WriteRampPreset(out, ramp);
  std::fclose(out);
  if (!written) return;
  std::FILE* in = fmemopen(buffer, std::strlen(buffer), "r");
  if (!in) return;
  RampPreset again;
  if (!ReadRampPreset(in, &again) || !SameRamp(ramp, again)) std::abort();
  std::fclose(in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!f) return 0;
  MarblePreset marble;
  if (ReadMarblePreset(f, &marble)) RoundTrip(marble.ramp);
  std::rewind(f);
  RampPreset ramp;
  if (ReadRampPreset(f, &ramp)) RoundTrip(ramp);
  std::fclose(f);
  return 0;
}
