// The arithmetic of the shared controls: swatch colours and rectangles,
// slider scales.
#include <gtest/gtest.h>

#include "ui/colour_swatch.h"
#include "ui/slider.h"

namespace {

// Each byte is scaled by 257 into 16 bits, so 0xFF becomes 65535. Red comes from the lowest byte
// and blue from the third, and the top byte is not drawn: 0x80010203 draws red 3*257 and blue
// 1*257.
TEST(SwatchColour, EachByteIsDrawnTimes257) {
  struct Case {
    std::uint32_t colour;
    HostRGBColor drawn;
  } cases[] = {
      {0xFF0000FFu, {65535, 0, 0}},
      {0x00FF0000u, {0, 0, 65535}},
      {0x80010203u, {3 * 257, 2 * 257, 1 * 257}},
      {0xFFFFFFFFu, {65535, 65535, 65535}},
  };
  for (const Case& c : cases) {
    const HostRGBColor d = SwatchDrawingColour(c.colour);
    EXPECT_EQ(d.red, c.drawn.red) << std::hex << c.colour;
    EXPECT_EQ(d.green, c.drawn.green) << std::hex << c.colour;
    EXPECT_EQ(d.blue, c.drawn.blue) << std::hex << c.colour;
  }
}

// The result keeps the first colour's top byte and takes the low three bytes of the pick. The
// pick's own top byte, such as 0xFF in the second case, is dropped.
TEST(SwatchColour, APickReplacesRgbAndKeepsTheFourthByte) {
  EXPECT_EQ(WithPickedRgb(0xFF0000FFu, 0x0000FF00u), 0xFF00FF00u);
  EXPECT_EQ(WithPickedRgb(0x12345678u, 0xFFABCDEFu), 0x12ABCDEFu);
  EXPECT_EQ(WithPickedRgb(0x00000000u, 0x00102030u), 0x00102030u);
}

// A hit counts on all four edges, both ends included, and anything one pixel outside fails. The
// paint rectangle keeps left and top but pulls right and bottom in by 3 (226 to 223 and 38 to 35).
TEST(SwatchRect, HitIncludesEveryEdgeAndPaintIsPulledIn) {
  const HostRect r{166, 14, 226, 38};
  struct Case {
    HostPointI p;
    bool inside;
  } cases[] = {
      {{166, 14}, true},  {{226, 14}, true},  {{166, 38}, true},  {{226, 38}, true},
      {{200, 20}, true},  {{165, 20}, false}, {{227, 20}, false}, {{200, 13}, false},
      {{200, 39}, false}, {{227, 39}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwatchContains(r, c.p), c.inside) << c.p.x << "," << c.p.y;
  }
  const HostRect paint = SwatchPaintRect(r);
  EXPECT_EQ(paint.left, 166);
  EXPECT_EQ(paint.top, 14);
  EXPECT_EQ(paint.right, 223);
  EXPECT_EQ(paint.bottom, 35);
}

// The position is (value - low) / (high - low) * 1000. For example, 2.75 in 0.5..5 gives 2.25 /
// 4.5 * 1000 = 500. SliderValue inverts this within 1e-5. Values past either end clamp, to
// kSliderMaximum and to 0.
TEST(SliderScale, MapsRangesOntoZeroToAThousandAndBack) {
  struct Case {
    float value, low, high, position;
  } cases[] = {
      {0.25f, 0.0f, 1.0f, 250.0f},   // an amount
      {0.5f, 0.5f, 5.0f, 0.0f},      // shininess at its low end
      {2.75f, 0.5f, 5.0f, 500.0f},   // shininess half way
      {10.0f, 0.0f, 20.0f, 500.0f},  // bevel size
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(SliderPosition(c.value, c.low, c.high), c.position) << c.value;
    EXPECT_NEAR(SliderValue(c.position, c.low, c.high), c.value, 1e-5f) << c.position;
  }
  EXPECT_EQ(SliderPosition(7.0f, 0.5f, 5.0f), kSliderMaximum) << "beyond the high end";
  EXPECT_EQ(SliderPosition(25.0f, 0.0f, 20.0f), kSliderMaximum);
  EXPECT_EQ(SliderPosition(-1.0f, 0.0f, 1.0f), 0.0f) << "below the low end";
}

}  // namespace
