// A ramp read as a cycle: many values looked up at once give the colours of
// one value at a time, over ramps of every shape the marble meets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "base/random.h"
#include "effects/ramp_cycle.h"
#include "effects/sorted_ramp.h"

namespace {

struct RampCase {
  const char* name;
  std::vector<std::uint32_t> colours;
  std::vector<float> positions;
};

std::vector<RampCase> Ramps() {
  std::vector<RampCase> ramps = {
      {"default, stored out of order", {0xFF000000, 0xFF000000, 0xFF0000FF}, {0, 1, 0.5f}},
      {"gaps at both ends", {0xFFFFFFFF, 0xFF808000}, {0.2f, 0.6f}},
      {"five stops, one translucent",
       {0xFF20C0F0, 0xFF808000, 0x80602090, 0xFF0000FF, 0xFF20C0F0},
       {0, 0.3f, 0.45f, 0.8f, 1}},
      {"two stops at one place", {0xFF000000, 0xFFFFFFFF, 0xFF0000FF}, {0, 0.5f, 0.5f}},
      {"stops closer than the tolerance", {0xFF000000, 0xFFFFFFFF, 0xFF00FF00}, {0.3f, 0.30005f, 0.9f}},
      {"one stop", {0xFF20C0F0}, {0.4f}},
      {"no stops", {}, {}},
  };
  RampCase many{"64 stops", {}, {}};
  SeedRandom(77);
  for (int i = 0; i < 64; ++i) {
    many.colours.push_back(0xFF000000u | std::uint32_t(RandomNext()) << 9 | std::uint32_t(RandomNext()));
    many.positions.push_back(float(RandomNext()) / 32767.0f);
  }
  ramps.push_back(many);
  return ramps;
}

TEST(RampCycle, ColoursOfManyValuesAreThoseOfOneValueAtATime) {
  for (const RampCase& c : Ramps()) {
    SortedRamp sorted = SortRamp(c.colours.data(), c.positions.data(), int(c.colours.size()));
    RampCycle cycle(sorted);
    // Every thousandth of the cycle, each stop and the floats on either side
    // of it, both zeros and the largest value below 1.
    std::vector<float> g = {0.0f, -0.0f, std::nextafter(1.0f, 0.0f)};
    for (int i = 0; i < 1000; ++i) g.push_back(float(i) / 1000.0f);
    for (int i = 0; i < sorted.count; ++i) {
      float p = sorted.positions[i];
      for (float q : {p, std::nextafter(p, 0.0f), std::nextafter(p, 1.0f), p + 0.0001f, p - 0.0001f})
        if (q >= 0.0f && q < 1.0f) g.push_back(q);
    }
    std::vector<std::uint32_t> colours(g.size());
    cycle.ColoursAt(g.data(), int(g.size()), colours.data());
    for (std::size_t j = 0; j < g.size(); ++j)
      ASSERT_EQ(colours[j], cycle.ColourAt(g[j])) << c.name << ", g " << g[j];
  }
}

}  // namespace
