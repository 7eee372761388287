/*
 * Tests the render command's argument parsing in three layers: a colour text becoming a 32-bit
 * word, a whole argument list filling RenderOptions, and a colour ramp of stops. Each test drives
 * a table of cases through the parser and checks either the fields it filled or the refusal it
 * gave. A refused argument list must leave an error of exactly one line that names the offending
 * option or value, so a maintainer changing a message must keep that word in it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cli/render_args.h"
#include "io/colour_text.h"

namespace {

// One colour text, whether ParseColourText accepts it, and the word it must produce when it does.
struct ColourCase {
  const char* text;
  bool ok;
  std::uint32_t word;
};

TEST(ColourArg, AcceptsHexAndDecimalWords) {
  // Hex text maps #RRGGBB[AA] to a word with red in bits 0..7, green 8..15, blue 16..23 and alpha
  // 24..31, alpha defaulting to FF. Decimal text is the word itself, up to 2^32-1; signs, spaces,
  // trailing letters and other digit counts are refused.
  const ColourCase cases[] = {
      {"#ff0000", true, 0xFF0000FFu},       // red in the lowest byte, opaque
      {"#00FF00", true, 0xFF00FF00u},       // upper-case digits
      {"#0000ff80", true, 0x80FF0000u},     // alpha from the last pair
      {"4278190335", true, 0xFF0000FFu},    // the decimal word of opaque red
      {"0", true, 0u},
      {"4294967295", true, 0xFFFFFFFFu},
      {"4294967296", false, 0},             // beyond 32 bits
      {"-1", false, 0},
      {"#ff00", false, 0},                  // too short
      {"#ff00000", false, 0},               // seven digits
      {"#gg0000", false, 0},
      {"red", false, 0},
      {"", false, 0},
      {" 12", false, 0},
      {"12abc", false, 0},
  };
  for (const ColourCase& c : cases) {
    // The word is pre-filled with a marker so the next check proves two things: a refused text
    // leaves the word untouched, and an accepted one overwrites it.
    std::uint32_t word = 0x12345678u;
    EXPECT_EQ(ParseColourText(c.text, &word), c.ok) << c.text;
    EXPECT_EQ(word, c.ok ? c.word : 0x12345678u) << c.text;
  }
}

// Takes the vector by value so the tests can pass brace lists of string literals directly.
bool Parse(std::vector<std::string> args, RenderOptions* o, std::string* error) {
  return ParseRenderArgs(args, o, error);
}

TEST(RenderArgs, LookRenderWithEveryOption) {
  RenderOptions o;
  std::string error;
  // Mixes the spaced form ("-o out.png") with the joined form ("--seed=42"); both must be
  // understood.
  ASSERT_TRUE(Parse({"--look", "glow.look", "star.shapes", "-o", "out.png", "--background",
                     "#102030", "--seed=42"},
                    &o, &error))
      << error;
  EXPECT_EQ(o.lookPath, "glow.look");
  EXPECT_EQ(o.shapesPath, "star.shapes");
  EXPECT_EQ(o.outputPath, "out.png");
  EXPECT_TRUE(o.flatten);
  // #102030 puts 0x10 in the lowest byte, 0x20 next, 0x30 next and the default opaque alpha on
  // top, giving 0xFF302010.
  EXPECT_EQ(o.background, 0xFF302010u);
  EXPECT_TRUE(o.pinSeed);
  EXPECT_EQ(o.seed, 42u);
}

TEST(RenderArgs, DefaultsAndOneEffectLook) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"star.shapes", "--effect", "blur", "--set", "width=6", "--set=objectColor=#ff0000",
                     "--output=out.png"},
                    &o, &error))
      << error;
  EXPECT_EQ(o.effectName, "blur");
  // Each --set becomes one (field, value) pair, split at the '=' and kept in the order given,
  // whether written spaced or joined.
  ASSERT_EQ(o.fields.size(), 2u);
  EXPECT_EQ(o.fields[0].first, "width");
  EXPECT_EQ(o.fields[0].second, "6");
  EXPECT_EQ(o.fields[1].first, "objectColor");
  EXPECT_EQ(o.fields[1].second, "#ff0000");
  EXPECT_TRUE(o.flatten);
  // Without --background the picture is flattened onto opaque white, and without --seed the seed
  // is not pinned.
  EXPECT_EQ(o.background, 0xFFFFFFFFu);
  EXPECT_FALSE(o.pinSeed);
}

TEST(RenderArgs, BackgroundNoneKeepsAlpha) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--look", "a", "b", "-o", "c", "--background", "none"}, &o, &error));
  EXPECT_FALSE(o.flatten);
}

TEST(RenderArgs, BackgroundChoicesAndBoundary) {
  struct Case {
    std::vector<std::string> extra;
    BackgroundChoice choice;
    std::string lookPath;
    bool boundarySet;
    int w, h;
  };
  // Every case appends its extra words to a composite render. With no --background the choice is
  // kLooks; "rendered:" carries a look path after the colon; --boundary takes W,H and a zero on
  // either side is accepted.
  const Case cases[] = {
      {{}, BackgroundChoice::kLooks, "", false, 0, 0},
      {{"--background", "transparent"}, BackgroundChoice::kTransparent, "", false, 0, 0},
      {{"--background=rendered:sky.look"}, BackgroundChoice::kRendered, "sky.look", false, 0, 0},
      {{"--background", "#ff0000", "--boundary", "12,0"}, BackgroundChoice::kColour, "", true, 12, 0},
      {{"--boundary=0,7"}, BackgroundChoice::kLooks, "", true, 0, 7},
      {{"--background", "none"}, BackgroundChoice::kNone, "", false, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--composite", "p.preset", "a.shapes", "-o", "x.png"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    RenderOptions o;
    std::string error;
    ASSERT_TRUE(Parse(args, &o, &error)) << error;
    EXPECT_EQ(o.compositePath, "p.preset");
    EXPECT_EQ(o.backgroundChoice, c.choice);
    EXPECT_EQ(o.backgroundLookPath, c.lookPath);
    EXPECT_EQ(o.boundarySet, c.boundarySet);
    EXPECT_EQ(o.boundaryWidth, c.w);
    EXPECT_EQ(o.boundaryHeight, c.h);
  }
}

TEST(RenderArgs, HelpNeedsNothingElse) {
  RenderOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--help"}, &o, &error));
  EXPECT_TRUE(o.help);
}

struct BadCase {
  std::vector<std::string> args;
  const char* mentions;  // a word the message must contain
};

TEST(RenderArgs, RefusesBadArgumentsWithAMessage) {
  // Covers a missing look or effect, --set alongside --look, a --set without a name or '=', a
  // missing shapes file or output, a second shapes file, an option without a value (also
  // "--look="), an unknown option, bad background and seed values, --look with --composite, an
  // empty rendered: path, and malformed or out-of-range boundaries (10001 exceeds the limit of
  // 10000, which the message names).
  const BadCase cases[] = {
      {{"a.shapes", "-o", "x.png"}, "--look"},
      {{"--look", "l", "--effect", "blur", "a.shapes", "-o", "x.png"}, "--look"},
      {{"--look", "l", "--set", "width=3", "a.shapes", "-o", "x.png"}, "--set"},
      {{"--effect", "blur", "--set", "width", "a.shapes", "-o", "x.png"}, "FIELD=VALUE"},
      {{"--effect", "blur", "--set", "=3", "a.shapes", "-o", "x.png"}, "FIELD=VALUE"},
      {{"--look", "l", "-o", "x.png"}, "SHAPES"},
      {{"--look", "l", "a.shapes"}, "-o"},
      {{"--look", "l", "a.shapes", "b.shapes", "-o", "x.png"}, "b.shapes"},
      {{"--look", "l", "a.shapes", "-o"}, "needs a value"},
      {{"--look=", "a.shapes", "-o", "x.png"}, "needs a value"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--frobnicate"}, "--frobnicate"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--background", "pink"}, "pink"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--seed", "-3"}, "-3"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--seed", "many"}, "many"},
      {{"--look", "l", "--composite", "p", "a.shapes", "-o", "x.png"}, "--composite"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--background", "rendered:"}, "rendered:"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--boundary", "5"}, "W,H"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--boundary", "5,x"}, "5,x"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--boundary", "-1,2"}, "-1,2"},
      {{"--look", "l", "a.shapes", "-o", "x.png", "--boundary", "10001,2"}, "10000"},
  };
  for (const BadCase& c : cases) {
    RenderOptions o;
    std::string error;
    std::string joined;
    // The arguments are joined only to label a failing case in the test output.
    for (const std::string& a : c.args) joined += a + " ";
    EXPECT_FALSE(ParseRenderArgs(c.args, &o, &error)) << joined;
    EXPECT_NE(error.find(c.mentions), std::string::npos) << joined << "-> " << error;
    // The error must fit on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

}  // namespace

namespace {

// A ramp is a comma list of position:colour stops with positions in 0..1 and colours in either
// colour form. It needs at least two stops, accepts them in any order, and refuses empty items.
TEST(RampArg, ParsesStopsAndRefusesBadRamps) {
  const struct {
    const char* text;
    bool ok;
    int count;
  } cases[] = {
      {"0:#000000,1:#ffffff", true, 2},
      {"0:#000000,0.5:#ff000080,1:4278190080", true, 3},
      {"1:#ffffff,0:#000000", true, 2},  // any order; renderers sort
      {"0:#000000", false, 0},           // one stop
      {"", false, 0},
      {"0:#000000,1.5:#ffffff", false, 0},   // position above 1
      {"-0.1:#000000,1:#ffffff", false, 0},  // below 0
      {"x:#000000,1:#ffffff", false, 0},
      {"0:#000000,1:mauve", false, 0},
      {"0:#000000,1", false, 0},  // no colour
      {"0:#000000,,1:#ffffff", false, 0},
  };
  for (const auto& c : cases) {
    RampArg ramp;
    std::string error;
    EXPECT_EQ(ParseRampArg(c.text, &ramp, &error), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ramp.count, c.count) << c.text;
    } else {
      // Every refusal names --ramp in its message.
      EXPECT_NE(error.find("--ramp"), std::string::npos) << c.text << ": " << error;
    }
  }
  RampArg ramp;
  std::string error;
  ASSERT_TRUE(ParseRampArg("0.25:#102030,0.75:#ff0000", &ramp, &error)) << error;
  EXPECT_FLOAT_EQ(ramp.positions[1], 0.75f);
  // Stop colours follow the same byte order as ParseColourText: #102030 becomes 0xFF302010.
  EXPECT_EQ(ramp.colours[0], 0xFF302010u);
}

TEST(RampArg, AcceptsUpTo64Stops) {
  std::string text;
  // Builds 65 stops at positions i/64. std::to_string writes six decimals, so the last stop is
  // "1.000000".
  for (int i = 0; i < 65; ++i) {
    if (i > 0) text += ',';
    text += std::to_string(i / 64.0);
    text += ":#808080";
  }
  RampArg ramp;
  std::string error;
  EXPECT_FALSE(ParseRampArg(text, &ramp, &error));
  // Cutting at the last comma drops the 65th stop, leaving exactly 64, the most that is accepted.
  text = text.substr(0, text.rfind(','));
  EXPECT_TRUE(ParseRampArg(text, &ramp, &error)) << error;
  EXPECT_EQ(ramp.count, 64);
}

// A ramp is refused alongside --look and accepted with --effect, here in the joined --ramp= form.
TEST(RenderArgs, RampNeedsAnEffect) {
  RenderOptions o;
  std::string error;
  EXPECT_FALSE(Parse({"--look", "a.look", "--ramp", "0:#000000,1:#ffffff", "s.shapes", "-o",
                      "o.png"},
                     &o, &error));
  EXPECT_NE(error.find("--ramp"), std::string::npos);
  RenderOptions p;
  ASSERT_TRUE(Parse({"--effect", "marble", "--ramp=0:#000000,1:#ffffff", "s.shapes", "-o",
                     "o.png"},
                    &p, &error))
      << error;
  EXPECT_EQ(p.ramp.count, 2);
}

}  // namespace
