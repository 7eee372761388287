// Runs the built quillfire program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "base/block_alloc.h"
#include "raster/bitmap.h"
#include "io/png_read.h"
#include "run_quillfire.h"
#include "temp_file.h"

namespace {

// Shapes text for a 20 x 20 square whose points run from 0,0 around to 20,20 and back to 0,0. The
// tests below read it as a black square and expect a 20-pixel-wide picture when no effect grows
// it.
const std::string kSquare =
    "1\n1\n2\n1\n4278190080\n0.0, 0.0\n0.0\n"
    "3\n1\n0\n20.0, 0.0\n3\n1\n0\n20.0, 20.0\n3\n1\n0\n0.0, 20.0\n3\n1\n0\n0.0, 0.0\n"
    "-1\n-1\n-1\n";

// Each help request exits with 0, writes to stdout and leaves stderr empty. An unknown effect with
// --help still prints the render help.
TEST(QuillfireCommand, HelpForEveryCommand) {
  const struct {
    const char* args;
    const char* mentions;
  } cases[] = {
      {"--help", "render"},
      {"render --help", "--look"},
      {"render --effect nonsense --help", "--background"},
      {"effects --help", "--all"},
  };
  for (const auto& c : cases) {
    RunResult r = Quillfire(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    EXPECT_NE(r.out.find(c.mentions), std::string::npos) << c.args << ": " << r.out;
    EXPECT_EQ(r.err, "") << c.args;
  }
}

// Every case must exit nonzero, write exactly one line to stderr and leave no PNG. The cases cover
// an empty command, an unknown command, a missing -o, an unknown option, a missing input, a
// truncated look, an unknown effect, a bad or unknown --set, a bad colour name, a look given as
// shapes, an open path, an output folder that does not exist, bad ramps, --ramp on blur, and
// refused lens-flare values.
TEST(QuillfireCommand, BadInputGetsOneLineAndNoFile) {
  std::string shapes = WriteTempFile("cmd_square.shapes", kSquare);
  std::string brokenLook = WriteTempFile("cmd_broken.look", "4\n3\n");
  // A square that never returns to its start.
  std::string openOnly = WriteTempFile(
      "cmd_open.shapes", "1\n1\n2\n1\n4278190080\n0.0, 0.0\n0.0\n"
                         "3\n1\n0\n20.0, 0.0\n3\n1\n0\n20.0, 20.0\n3\n1\n0\n0.0, 20.0\n"
                         "-1\n-1\n-1\n");
  std::string png = testing::TempDir() + "quillfire_cli_never.png";
  // All cases share one output path, so it is removed first. Exists then reports only what these
  // runs wrote.
  std::remove(png.c_str());
  const std::string cases[] = {
      "",
      "paint",
      "render --effect blur " + shapes,
      "render --effect blur --frobnicate " + shapes + " -o " + png,
      "render --effect blur " + testing::TempDir() + "quillfire_cli_missing.shapes -o " + png,
      "render --look " + brokenLook + " " + shapes + " -o " + png,
      "render --effect sparkle " + shapes + " -o " + png,
      "render --effect blur --set width=-2 " + shapes + " -o " + png,
      "render --effect blur --set colour=#ff0000 " + shapes + " -o " + png,
      "render --effect blur --background mauve " + shapes + " -o " + png,
      "render --effect blur " + brokenLook + " -o " + png,
      "render --effect blur " + openOnly + " -o " + png,
      "render --effect blur " + shapes + " -o " + testing::TempDir() + "no_such_folder/x.png",
      "render --effect marble --ramp 0:#000000 " + shapes + " -o " + png,
      "render --effect marble --ramp 0:#000000,2:#ffffff " + shapes + " -o " + png,
      "render --effect marble --ramp 0:#000000,1:#fffff " + shapes + " -o " + png,
      "render --effect blur --ramp 0:#000000,1:#ffffff " + shapes + " -o " + png,
      "render --effect lens-flare --set angle=up " + shapes + " -o " + png,
      "render --effect lens-flare --set referenceSize=0 " + shapes + " -o " + png,
      "render --effect lens-flare --set rayCount=8 " + shapes + " -o " + png,
  };
  for (const std::string& args : cases) {
    RunResult r = Quillfire(args);
    EXPECT_NE(r.status, 0) << args;
    EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
    EXPECT_FALSE(Exists(png)) << args;
  }
}

TEST(QuillfireCommand, SaysWhenTheEffectsLeaveNothingToDraw) {
  // A closed sliver 0.3 units high: inset by 7 it vanishes, and what is left
  // to draw is less than a pixel high.
  std::string sliver = WriteTempFile(
      "cmd_sliver.shapes", "1\n1\n2\n1\n4278190080\n0.0, 0.0\n0.0\n"
                           "3\n1\n0\n100.0, 0.0\n3\n1\n0\n100.0, 0.3\n3\n1\n0\n0.0, 0.0\n"
                           "-1\n-1\n-1\n");
  std::string png = testing::TempDir() + "quillfire_cli_nothing.png";
  std::remove(png.c_str());
  // Running out of shapes must be reported as "nothing to draw" with status 1, not as a memory
  // failure, on one line, and with no file written.
  RunResult r = Quillfire("render --effect offset --set distance=-7 " + sliver + " -o " + png);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nothing to draw"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("memory"), std::string::npos) << r.err;
  EXPECT_EQ(Lines(r.err), 1) << r.err;
  EXPECT_FALSE(Exists(png));
}

TEST(QuillfireCommand, RendersAOneEffectLookIntoAPng) {
  std::string shapes = WriteTempFile("cmd_render.shapes", kSquare);
  std::string png = testing::TempDir() + "quillfire_cli_blur.png";
  std::remove(png.c_str());
  RunResult r = Quillfire("render --effect blur --set width=4 --set objectColor=#ff0000 --seed 1 " +
                    shapes + " -o " + png + " --background none");
  ASSERT_EQ(r.status, 0) << r.err;
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  ASSERT_TRUE(ReadPng(png.c_str(), &header, &pixels));
  // The 20 x 20 square grown by the blur width on every side.
  EXPECT_EQ(header.biWidth, 28);
  EXPECT_EQ(header.biHeight, 28);
  // Pixels are four bytes each, in blue, green, red, alpha order. The centre (14, 14) of a 28-wide
  // picture starts at byte (14 * 28 + 14) * 4 = 1624.
  const std::uint8_t* centre = pixels + (14 * 28 + 14) * 4;
  EXPECT_EQ(centre[2], 255);  // red
  EXPECT_EQ(centre[3], 255);
  EXPECT_EQ(pixels[3], 0);    // the corner stays transparent without a background
  // The buffer ReadPng fills is released with BlockFree.
  BlockFree(pixels);
}

TEST(QuillfireCommand, BackgroundFlattensToOpaque) {
  std::string shapes = WriteTempFile("cmd_bg.shapes", kSquare);
  std::string png = testing::TempDir() + "quillfire_cli_bg.png";
  RunResult r = Quillfire("render --effect shadow --background '#0000ff' " + shapes + " -o " + png);
  ASSERT_EQ(r.status, 0) << r.err;
  BITMAPINFOHEADER header;
  std::uint8_t* pixels = nullptr;
  ASSERT_TRUE(ReadPng(png.c_str(), &header, &pixels));
  // The top-left corner lies outside the shadow: pure background blue.
  EXPECT_EQ(pixels[0], 255);
  EXPECT_EQ(pixels[1], 0);
  EXPECT_EQ(pixels[2], 0);
  EXPECT_EQ(pixels[3], 255);
  BlockFree(pixels);
}

// The picture of a 20 x 20 square's shadow (width 5: 25 x 25) under the
// background the arguments name.
struct BackgroundCase {
  std::string args;
  int width, height;                  // of the picture
  std::array<int, 4> corner;          // top-left pixel: blue, green, red, alpha
};

TEST(QuillfireCommand, BackgroundsAndBoundaries) {
  std::string shapes = WriteTempFile("cmd_bgs.shapes", kSquare);
  // A look of a blur in opaque green: a rendered background.
  std::string green = WriteTempFile("green.look", "4\n3\n4278255360\n4294967295\n2\n1\n0\n-1\n");
  // Composite presets of the shadow over a solid blue background with a
  // 10 x 5 margin: the current layout, and the older one (no margin).
  std::string preset = WriteTempFile(
      "shadow.preset", "2\n0\n1\n0\n4294901760\n10\n5\n-1\n8\n4\n4278190080\n4294967295\n5\n0\n0\n0.000000\n0.000000\n-1\n");
  std::string older = WriteTempFile(
      "shadow_old.preset", "0\n0.5\n255 0 0\n8\n4\n4278190080\n4294967295\n5\n0\n0\n0.000000\n0.000000\n-1\n");
  const std::string png = testing::TempDir() + "quillfire_cli_bgs.png";
  // The sizes add the boundary to each side of the 25 x 25 shadow. A boundary of 3,4 gives 25 + 6
  // = 31 by 25 + 8 = 33, and 0,2 gives 25 x 29. The preset's 10 x 5 margin gives 45 x 35, and
  // --boundary 1,1 replaces that margin to give 27 x 27.
  const BackgroundCase cases[] = {
      {"--effect shadow", 25, 25, {255, 255, 255, 255}},
      {"--effect shadow --background transparent --boundary 3,4", 31, 33, {255, 255, 255, 255}},
      {"--effect shadow --background '#00ff00' --boundary 0,2", 25, 29, {0, 255, 0, 255}},
      {"--composite " + preset, 45, 35, {255, 0, 0, 255}},
      {"--composite " + preset + " --boundary 1,1", 27, 27, {255, 0, 0, 255}},
      // --background replaces the preset's background, margin and all.
      {"--composite " + preset + " --background '#ff0000'", 25, 25, {0, 0, 255, 255}},
      {"--composite " + preset + " --background none", 25, 25, {0, 0, 0, 0}},
      {"--composite " + older, 25, 25, {0, 0, 255, 255}},
      // The green blur covers the 20 x 20 square grown by the margin 10, 5
      // and reaches 2 beyond it: 49 x 39 with opaque green in the corner's
      // inner part.
      {"--effect shadow --background rendered:" + green + " --boundary 10,5", 49, 39, {0, 0, 0, 255}},
  };
  for (const BackgroundCase& c : cases) {
    // The old picture is removed first, so a run that writes nothing cannot pass by leaving the
    // previous case's PNG to be read.
    std::remove(png.c_str());
    RunResult r = Quillfire("render " + c.args + " " + shapes + " -o " + png);
    ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    ASSERT_TRUE(ReadPng(png.c_str(), &header, &pixels)) << c.args;
    EXPECT_EQ(header.biWidth, c.width) << c.args;
    EXPECT_EQ(header.biHeight, c.height) << c.args;
    EXPECT_EQ((std::array<int, 4>{pixels[0], pixels[1], pixels[2], pixels[3]}), c.corner) << c.args;
    BlockFree(pixels);
  }
}

TEST(QuillfireCommand, RefusesBrokenCompositesAndBackgrounds) {
  std::string shapes = WriteTempFile("cmd_bgs_bad.shapes", kSquare);
  std::string png = testing::TempDir() + "quillfire_cli_bgs_bad.png";
  std::remove(png.c_str());
  // The cases are a preset the program refuses, a preset cut short, a missing preset file, a
  // missing rendered-background look, a boundary with one number, and a negative boundary. Each
  // must exit nonzero with one line and no PNG.
  const std::string cases[] = {
      "--composite " + WriteTempFile("bad_kind.preset", "2\n0\n1\n5\n0\n0\n0\n-1\n8\n4\n0\n0\n5\n0\n0\n0\n0\n-1\n"),
      "--composite " + WriteTempFile("cut.preset", "2\n0\n1\n0\n0\n"),
      "--composite " + testing::TempDir() + "quillfire_cli_no_such.preset",
      "--effect shadow --background rendered:" + testing::TempDir() + "quillfire_cli_no_such.look",
      "--effect shadow --boundary 3",
      "--effect shadow --boundary 3,-1",
  };
  for (const std::string& args : cases) {
    RunResult r = Quillfire("render " + args + " " + shapes + " -o " + png);
    EXPECT_NE(r.status, 0) << args;
    EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
    EXPECT_FALSE(Exists(png)) << args;
  }
}

// The 20 x 20 square extruded at depth 50 from an eye 250 away recedes 1/6 of
// the way toward its vanishing point: the picture grows by that much toward it.
TEST(QuillfireCommand, ExtrudesWithTheDialogsViewOrTheOnesGiven) {
  std::string shapes = WriteTempFile("cmd_extrude.shapes", kSquare);
  std::string png = testing::TempDir() + "quillfire_cli_extrude.png";
  const struct {
    const char* options;
    int width, height;
  } cases[] = {
      {"", 22, 22},  // vanishing point (30, -10): back face to (21.7, -1.7)
      {"--vanishing-point -1,0", 22, 20},  // toward (-10, 10): back face from x -1.7
      {"--vanishing-point 3,0 --view-distance 50", 45, 20},  // halfway to (70, 10)
      {"--vanishing-point 0,0", 20, 20},
      {"--set extrudeDepth=0", 20, 20},
  };
  for (const auto& c : cases) {
    std::remove(png.c_str());
    RunResult r = Quillfire(std::string("render --effect extrude ") + c.options + " " + shapes +
                            " -o " + png);
    ASSERT_EQ(r.status, 0) << c.options << ": " << r.err;
    BITMAPINFOHEADER header;
    std::uint8_t* pixels = nullptr;
    ASSERT_TRUE(ReadPng(png.c_str(), &header, &pixels)) << c.options;
    EXPECT_EQ(header.biWidth, c.width) << c.options;
    EXPECT_EQ(header.biHeight, c.height) << c.options;
    BlockFree(pixels);
  }
  // A view distance of 0 is refused as an argument error with status 2. The PNG from the last case
  // above is still on disk, so file absence is not checked here.
  RunResult refused = Quillfire("render --effect extrude --view-distance 0 " + shapes + " -o " + png);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(Lines(refused.err), 1) << refused.err;
}

// The PNG a render command writes; empty pixels when it failed.
struct Png {
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  ~Png() { BlockFree(pixels); }
  // Returns the whole pixel buffer, BitmapByteSize(header) bytes long, for byte-for-byte
  // comparison. It returns an empty string when nothing was read.
  std::string Bytes() const {
    return pixels ? std::string(reinterpret_cast<const char*>(pixels), BitmapByteSize(header))
                  : std::string();
  }
};

// Every call writes to the same path and removes it first. An ASSERT failure here ends only this
// helper, so the calling test goes on with an empty Png whose Bytes() are empty.
void RenderPng(const std::string& args, Png* png) {
  std::string path = testing::TempDir() + "quillfire_cli_seeded.png";
  std::remove(path.c_str());
  RunResult r = Quillfire(args + " -o " + path);
  ASSERT_EQ(r.status, 0) << args << ": " << r.err;
  ASSERT_TRUE(ReadPng(path.c_str(), &png->header, &png->pixels)) << args;
}

TEST(QuillfireCommand, SeededRandomLooksRepeatByteForByte) {
  std::string shapes = WriteTempFile("cmd_seeded.shapes", kSquare);
  // A contour gradient grained by procedural noise (apply type 1).
  std::string look = WriteTempFile(
      "cmd_grain.look", "0\n1\n2\n0.000000, 4278190080\n1.000000, 4294967295\n"
                        "2\n1\n4278255615\n0.900000\n1\n-1\n");
  const std::string cases[] = {
      "render --effect marble --ramp 0:#000000,0.5:#ff0000,1:#000000 " + shapes,
      "render --effect noise --set amount=0.8 " + shapes,
      "render --effect contour-gradient --ramp 0:#102030,1:#f0e0d0 " + shapes,
      "render --look " + look + " " + shapes,
  };
  for (const std::string& args : cases) {
    Png a, b, c;
    RenderPng(args + " --seed 9", &a);
    RenderPng(args + " --seed 9", &b);
    RenderPng(args + " --seed 10", &c);
    // None of these renders grows the square, so the picture stays 20 wide.
    EXPECT_EQ(a.header.biWidth, 20) << args;
    EXPECT_EQ(a.Bytes(), b.Bytes()) << args;
    // The same seed must repeat the bytes exactly. Seed 10 must change the picture for marble,
    // noise and the grained look. The plain contour gradient must stay the same, since the test
    // expects its picture not to depend on the seed.
    bool random = args.find("contour-gradient") == std::string::npos;
    EXPECT_EQ(a.Bytes() != c.Bytes(), random) << args;
  }
}

TEST(QuillfireCommand, ProceduralNoiseGrainsTheLayerBeforeIt) {
  std::string shapes = WriteTempFile("cmd_grain.shapes", kSquare);
  std::string plain = WriteTempFile(
      "cmd_plain.look", "0\n1\n2\n0.000000, 4278190080\n1.000000, 4294967295\n-1\n");
  std::string grained = WriteTempFile(
      "cmd_grained.look", "0\n1\n2\n0.000000, 4278190080\n1.000000, 4294967295\n"
                          "2\n1\n4278255615\n0.900000\n1\n-1\n");
  Png a, b;
  RenderPng("render --seed 2 --look " + plain + " " + shapes, &a);
  RenderPng("render --seed 2 --look " + grained + " " + shapes, &b);
  ASSERT_EQ(a.header.biWidth, b.header.biWidth);
  int changed = 0;
  // Counts the pixels of the 20 x 20 picture whose red byte differs between the plain and grained
  // looks. More than 100 of the 400 must change.
  for (int i = 0; i < 20 * 20; ++i) changed += a.pixels[4 * i + 2] != b.pixels[4 * i + 2];
  EXPECT_GT(changed, 100);
}

TEST(QuillfireCommand, ALensFlareLiesOverTheShapesOwnFill) {
  std::string shapes = WriteTempFile("cmd_flare.shapes", kSquare);  // a black square
  const std::string flare = "render --effect lens-flare --set referenceSize=16 " + shapes;
  Png a, b, c, off;
  RenderPng(flare + " --seed 9", &a);
  RenderPng(flare + " --seed 9", &b);
  RenderPng(flare + " --seed 10", &c);
  RenderPng(flare + " --set applyType=0 --seed 9", &off);  // the flare takes no part
  ASSERT_EQ(a.header.biWidth, 20);
  EXPECT_EQ(a.Bytes(), b.Bytes());
  EXPECT_NE(a.Bytes(), c.Bytes());
  int black = 0, lit = 0;
  // With applyType=0, all 400 pixels must be opaque black (blue 0, red 0, alpha 255). With the
  // flare applied, more than 20 must have red above 40.
  for (int i = 0; i < 20 * 20; ++i) {
    black += off.pixels[4 * i] == 0 && off.pixels[4 * i + 2] == 0 && off.pixels[4 * i + 3] == 255;
    lit += a.pixels[4 * i + 2] > 40;
  }
  EXPECT_EQ(black, 20 * 20);  // the fill alone is the shape's own black
  EXPECT_GT(lit, 20);         // the flare brightens it
  // The angle turns the flare line.
  Png turned;
  RenderPng(flare + " --set angle=-0.8 --seed 9", &turned);
  EXPECT_NE(turned.Bytes(), a.Bytes());
}

TEST(QuillfireCommand, EffectsListsTheNewRenderers) {
  RunResult r = Quillfire("effects");
  ASSERT_EQ(r.status, 0);
  // Each name must stand on a line of its own. Prefixing the output with "\n" lets the first line
  // match as well.
  for (const char* name : {"\nmarble\n", "\nnoise\n", "\ncontour-gradient\n", "\nlens-flare\n"}) {
    EXPECT_NE(("\n" + r.out).find(name), std::string::npos) << name << r.out;
  }
}

}  // namespace
