// Effect lists from files may carry any width: reading them and rendering
// what was read must stay within kMaxEffectWidth, in time and in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "blur_fixture.h"
#include "effects/composite_render.h"
#include "effects/effect_limits.h"
#include "effects/effect_list.h"

namespace {

// Records of the effect-list format with the given width (or distance).
std::string Blur(const std::string& width, int blendAlpha, int returnShape) {
  return "4\n3\n4278190335\n4294967295\n" + width + "\n" + std::to_string(blendAlpha) + "\n" +
         std::to_string(returnShape) + "\n";
}
std::string Shadow(const std::string& width) {
  return "8\n4\n4278190080\n4294967295\n" + width + "\n1\n3\n0.5\n0.5\n";
}
std::string Outline(const std::string& width, int placement) {
  return "3\n1\n4278190335\n" + width + "\n" + std::to_string(placement) + "\n";
}
std::string Offset(const std::string& distance) { return "15\n" + distance + "\n"; }

CEffectSettings* ReadList(const std::string& text) {
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  CEffectSettings* list = ReadEffectList(f);
  std::fclose(f);
  return list;
}

TEST(EffectLimits, ExtremeWidthsRenderWithinTheMaximum) {
  const struct {
    const char* name;
    std::string list;
  } cases[] = {
      {"blur near INT_MAX", Blur("2147483647", 0, 1)},
      {"blur at INT_MIN, then a shadow near INT_MAX", Blur("-2147483648", 1, 0) + Shadow("2147483647")},
      {"outline 2e9 outside", Outline("2000000000", 1)},
      {"outline near INT_MAX centred", Outline("2147483647", 2)},
      {"offset 1e30 then an outline 2e9 inside", Offset("1e30") + Outline("2000000000", 0)},
      {"offset -1e30 then an outline", Offset("-1e30") + Outline("3", 1)},
  };
  // The shape grown by the maximum on every side (twice over for an offset
  // followed by an outline), and a little for rounding.
  const int most = 4 + 4 * kMaxEffectWidth + 8;
  for (const auto& c : cases) {
    CEffectSettings* list = ReadList(c.list + "-1\n");
    ASSERT_NE(list, nullptr) << c.name;
    CCurveGroup* group = RectShape(0, 0, 4, 4);
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = nullptr;
    FPRect rect;
    CompositeRender(&group, list, &header, &bits, &rect);
    ASSERT_NE(bits, nullptr) << c.name;
    EXPECT_GT(header.biWidth, 0) << c.name;
    EXPECT_LE(header.biWidth, most) << c.name;
    EXPECT_LE(header.biHeight, most) << c.name;
    EXPECT_LE(rect.GetWidth(), most) << c.name;
    BlockFree(bits);
    delete group;
  }
}

}  // namespace
