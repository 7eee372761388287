// The extrusion's view and fields on the command line: --vanishing-point,
// --view-distance and the extrude fields of --set.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cli/look_input.h"
#include "cli/point_arg.h"
#include "cli/render_args.h"
#include "effects/effect_list.h"
#include "effects/extrude_settings.h"

namespace {

// A point is exactly two finite numbers joined by one comma; refused text leaves x and y at their
// earlier value of 7.
TEST(PointArg, ParsesTwoNumbersAndNothingElse) {
  const struct {
    const char* text;
    bool ok;
    float x, y;
  } cases[] = {
      {"1,1", true, 1, 1},       {"-0.5,2.25", true, -0.5f, 2.25f}, {"+3,-4", true, 3, -4},
      {"1", false, 0, 0},        {"1,", false, 0, 0},               {",1", false, 0, 0},
      {"1,2,3", false, 0, 0},    {"1;2", false, 0, 0},              {"a,b", false, 0, 0},
      {"nan,1", false, 0, 0},    {"1,inf", false, 0, 0},            {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    float x = 7, y = 7;
    EXPECT_EQ(ParsePointArg(c.text, &x, &y), c.ok) << c.text;
    EXPECT_EQ(x, c.ok ? c.x : 7) << c.text;
    EXPECT_EQ(y, c.ok ? c.y : 7) << c.text;
  }
}

TEST(RenderArgs, ExtrusionViewOptions) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(ParseRenderArgs({"--effect", "extrude", "a.shapes", "-o", "x.png"}, &o, &error));
  // Without either option both flags stay false while the fields still hold defaults.
  EXPECT_FALSE(o.hasVanishingPoint);
  EXPECT_FALSE(o.hasViewDistance);
  EXPECT_EQ(o.vanishingX, 1.0f);  // below and to the right, as the dialog opens
  EXPECT_EQ(o.vanishingY, 1.0f);
  EXPECT_EQ(o.viewDistance, 250.0f);

  RenderOptions set;
  // The option with its value as the next argument and the option with an attached '=' value are
  // both accepted.
  ASSERT_TRUE(ParseRenderArgs({"--look", "l", "a.shapes", "-o", "x.png", "--vanishing-point",
                               "-2,0.5", "--view-distance=40"},
                              &set, &error))
      << error;
  EXPECT_TRUE(set.hasVanishingPoint);
  EXPECT_EQ(set.vanishingX, -2.0f);
  EXPECT_EQ(set.vanishingY, 0.5f);
  EXPECT_TRUE(set.hasViewDistance);
  EXPECT_EQ(set.viewDistance, 40.0f);
}

TEST(RenderArgs, RefusesViewsThatCannotBeSeen) {
  // Refused: a distance of zero, below zero, 0.5, 1e9 or not a number, and a point with one
  // number, with a coordinate such as 11 or -10.5, or with nan; a coordinate of -2 and a distance
  // of 40 pass above.
  const std::vector<std::string> cases[] = {
      {"--view-distance", "0"},        {"--view-distance", "-250"}, {"--view-distance", "0.5"},
      {"--view-distance", "1e9"},      {"--view-distance", "far"},  {"--vanishing-point", "1"},
      {"--vanishing-point", "11,0"},   {"--vanishing-point", "0,-10.5"},
      {"--vanishing-point", "nan,0"},
  };
  for (const auto& extra : cases) {
    std::vector<std::string> args = {"--effect", "extrude", "a.shapes", "-o", "x.png"};
    args.insert(args.end(), extra.begin(), extra.end());
    RenderOptions o;
    std::string error;
    EXPECT_FALSE(ParseRenderArgs(args, &o, &error)) << extra[1];
    // The error names both the option and the value it refused.
    EXPECT_NE(error.find(extra[0]), std::string::npos) << error;
    EXPECT_NE(error.find(extra[1]), std::string::npos) << error;
  }
}

TEST(OneEffectLook, ExtrudeFields) {
  std::string error;
  CEffectSettings* look = BuildOneEffectLook("extrude",
                                             {{"extrudeDepth", "80"},
                                              {"shininess", "7.5"},
                                              {"lightDirection", "3,-4"},
                                              {"frontColor", "#102030"},
                                              {"sideColor", "#405060"},
                                              {"lightColor", "#708090"},
                                              {"edgeColor", "#a0b0c0"},
                                              {"drawEdges", "0"}},
                                             &error);
  ASSERT_NE(look, nullptr) << error;
  ASSERT_EQ(look->GetTypeID(), kExtrudeEffect);
  const auto* s = static_cast<CExtrudeSettings*>(look);
  EXPECT_EQ(s->extrudeDepth, 80.0f);
  EXPECT_EQ(s->shininess, 7.5f);
  // Stored at unit length.
  EXPECT_NEAR(s->lightDirection.x, 0.6f, 1e-6);
  EXPECT_NEAR(s->lightDirection.y, -0.8f, 1e-6);
  // Each six-digit colour is stored with its byte pairs reversed under an FF top byte: #102030
  // becomes 0xFF302010.
  EXPECT_EQ(s->frontColor, 0xFF302010u);
  EXPECT_EQ(s->sideColor, 0xFF605040u);
  EXPECT_EQ(s->lightColor, 0xFF908070u);
  EXPECT_EQ(s->edgeColor, 0xFFC0B0A0u);
  EXPECT_EQ(s->drawEdges, 0);
  DeleteEffectList(&look);

  // A zero light direction has no length to scale to one, and the depth range takes 80 but neither
  // -1 nor 1001.
  const struct {
    const char* field;
    const char* value;
  } bad[] = {
      {"extrudeDepth", "-1"},     {"extrudeDepth", "1001"}, {"shininess", "-0.5"},
      {"lightDirection", "0,0"},  {"lightDirection", "1"},  {"drawEdges", "2"},
      {"frontColor", "crimson"},
  };
  for (const auto& c : bad) {
    CEffectSettings* refused = BuildOneEffectLook("extrude", {{c.field, c.value}}, &error);
    EXPECT_EQ(refused, nullptr) << c.field << "=" << c.value;
    // Freed even though null is expected, so a build that wrongly succeeds does not leak.
    DeleteEffectList(&refused);
    // The error names the refused field.
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
}

}  // namespace
