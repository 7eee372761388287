// quillfire presets and render --preset, through the built program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "run_quillfire.h"
#include "temp_file.h"

namespace fs = std::filesystem;

namespace {

class PresetsCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    // The base folder is named after the process id, so two test processes running at once get
    // separate folders. remove_all clears anything left by an earlier run with the same id before
    // root is created again.
    base = fs::temp_directory_path() / ("qf_cli_presets_" + std::to_string(::getpid()));
    fs::remove_all(base);
    root = base / "root";
    fs::create_directories(root);
    // The final argument 1 overwrites any QUILLFIRE_PRESETS already set. Every test below expects
    // the program to save presets into this root and read them from it.
    setenv("QUILLFIRE_PRESETS", root.c_str(), 1);
  }
  void TearDown() override {
    // The variable is unset before the folder is deleted, so later tests in this process are not
    // pointed at a root that no longer exists.
    unsetenv("QUILLFIRE_PRESETS");
    fs::remove_all(base);
  }
  // Lists every path below base (root and everything under it, but not base itself). Comparing two
  // snapshots shows whether any file or folder was added or removed. It compares names only, so a
  // file whose contents changed would not show.
  std::set<std::string> Tree() {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(base)) out.insert(e.path().string());
    return out;
  }
  fs::path base, root;
};

// The look file saved as a composite preset. The tests only rely on `presets show` reporting
// "blur" for it.
const std::string kBlurLook = "4\n3\n4278190335\n4294967295\n3\n1\n0\n-1\n";

TEST_F(PresetsCommand, SaveListShowRenderAndDeleteAComposite) {
  const std::string look = WriteTempFile("presets_blur.look", kBlurLook);
  RunResult r = Quillfire("presets save composite 'Red glow' " + look);
  ASSERT_EQ(r.status, 0) << r.err;
  // Composite presets are stored in a Composite subfolder, in a file named exactly after the
  // preset, space included.
  EXPECT_TRUE(fs::is_regular_file(root / "Composite" / "Red glow"));
  // The editor's own last look never shows in the list.
  std::ofstream(root / "Composite" / "_LATEST") << "2\n0\n1\n0\n4294967295\n0\n0\n-1\n-1\n";
  // Only "Red glow" may be listed, which proves the _LATEST file written beside it is skipped.
  r = Quillfire("presets list composite");
  EXPECT_EQ(r.out, "Red glow\n");
  r = Quillfire("presets show composite 'Red glow'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"blur\""), std::string::npos) << r.out;

  const std::string shapes = WriteTempFile("presets_square.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"><rect x="10" y="10" width="20" height="20"/></svg>)");
  const std::string png = testing::TempDir() + "quillfire_cli_preset.png";
  // render --preset takes just the name, with no kind, and finds the composite saved above.
  r = Quillfire("render --preset 'Red glow' " + shapes + " -o " + png);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Exists(png));

  // A taken name is replaced only when asked to.
  r = Quillfire("presets save composite 'Red glow' " + look);
  // Saving over a taken name without --replace fails with status 1, and the message asks about
  // replacing.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Name already used Replace existing File?\n");
  r = Quillfire("presets save composite 'Red glow' " + look + " --replace");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "") << "a replacement asked for is no error";
  // After the replacement the list still holds exactly one entry.
  r = Quillfire("presets list composite");
  EXPECT_EQ(r.out, "Red glow\n");

  // Once deleted, the name is gone for every command. Showing it, deleting it again and rendering
  // with it each fail with status 1 and a single line of error.
  r = Quillfire("presets delete composite 'Red glow'");
  EXPECT_EQ(r.status, 0) << r.err;
  for (const std::string& args : {std::string("presets show composite 'Red glow'"),
                                  std::string("presets delete composite 'Red glow'"),
                                  "render --preset 'Red glow' " + shapes + " -o " + png}) {
    r = Quillfire(args);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(Lines(r.err), 1) << args << ": " << r.err;
  }
}

TEST_F(PresetsCommand, RampsShowTheirDefaultAndRefuseToDeleteIt) {
  // Even in a fresh, empty root a Default ramp is listed. Its stops are shown as position:#rrggbb
  // in their stored order (0, 1, 0.5), not sorted by position.
  RunResult r = Quillfire("presets list contour-gradient");
  EXPECT_EQ(r.out, "Default\n");
  r = Quillfire("presets show contour-gradient Default");
  EXPECT_EQ(r.out, "0:#ff8000,1:#ffffff,0.5:#ffff00\n");
  r = Quillfire("presets delete contour-gradient Default");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Cannot delete default colors\n");
  // A ramp file that `presets show` is expected to print back as 0:#000000,1:#ff0000.
  const std::string ramp = WriteTempFile("presets_ramp", "2\n0\n0 0 0\n1\n255 0 0\n");
  ASSERT_EQ(Quillfire("presets save contour-gradient dusk " + ramp).status, 0);
  // A contour-gradient name in use is never replaced.
  r = Quillfire("presets save contour-gradient dusk " + ramp + " --replace");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Name already used\n");
  r = Quillfire("presets show contour-gradient dusk");
  EXPECT_EQ(r.out, "0:#000000,1:#ff0000\n");
  // The same ramp file is refused for the marble kind, with status 1 and one error line.
  r = Quillfire("presets save marble stone " + ramp);
  EXPECT_EQ(r.status, 1) << "a ramp is no marble preset";
  EXPECT_EQ(Lines(r.err), 1);
}

// A contour gradient without --ramp paints with the ramp its dialog starts
// with: the "Default" preset, else the built-in ramp.
TEST_F(PresetsCommand, ContourGradientWithoutRampTakesTheDefaultPresetOrTheBuiltInRamp) {
  const std::string shapes = WriteTempFile("presets_gradient_square.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"><rect x="10" y="10" width="20" height="20"/></svg>)");
  const std::string png = testing::TempDir() + "quillfire_cli_default_ramp.png";
  const std::string given = testing::TempDir() + "quillfire_cli_given_ramp.png";
  // The loop never removes the Default file it writes, so the case without one has to come first.
  // The fixture gives each test a fresh root, so no Default exists before that first case.
  const struct {
    const char* defaultFile;  // the "Default" preset, or null for none
    const char* sameAs;       // the --ramp that paints the same picture
  } cases[] = {
      {nullptr, "0:#ff8000,1:#ffffff,0.5:#ffff00"},
      {"3\n0\n16 32 48\n0.4\n200 0 100\n1\n0 255 0\n", "0:#102030,0.4:#c80064,1:#00ff00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sameAs);
    if (c.defaultFile) {
      fs::create_directories(root / "ContourGradient");
      // Only the second case writes a Default preset, in the ContourGradient folder. The first
      // case relies on the built-in ramp, which matches what the previous test showed for Default.
      std::ofstream(root / "ContourGradient" / "Default") << c.defaultFile;
    }
    std::remove(png.c_str());
    RunResult r = Quillfire("render --effect contour-gradient " + shapes + " -o " + png);
    ASSERT_EQ(r.status, 0) << r.err;
    r = Quillfire("render --effect contour-gradient --ramp " + std::string(c.sameAs) + " " + shapes +
                  " -o " + given);
    ASSERT_EQ(r.status, 0) << r.err;
    // The two PNG files are compared whole, byte for byte. Rendering without --ramp must equal
    // rendering with the matching explicit ramp.
    EXPECT_EQ(Slurp(png), Slurp(given));
  }
}

// Ramp and marble presets saved from values on the command line: the ramp as
// render --ramp takes it, the marble parameters as render --effect marble
// --set takes them, over the built-in marble values.
TEST_F(PresetsCommand, RampAndMarblePresetsSaveFromTheCommandLine) {
  // `shown` is the exact output expected from show. The preset name may come before or after the
  // options, and an option may take its value after "=". A marble preset shows four lines, and
  // anything not given keeps the built-in value. For example, "vein" sets turbulence 2 and angle
  // -1 but keeps speed 0.5.
  const struct {
    std::string save, show, shown;
  } saved[] = {
      {"contour-gradient dusk --ramp 0:#000000,0.25:#ff8000,1:#ffffff", "contour-gradient dusk",
       "0:#000000,0.25:#ff8000,1:#ffffff\n"},
      {"contour-gradient --ramp=1:#102030,0:#405060 'dusk 2'", "contour-gradient 'dusk 2'", "1:#102030,0:#405060\n"},
      {"marble vein --set turbulence=2 --set angle=-1 --ramp 0:#102030,1:#405060", "marble vein",
       "turbulence 2\nspeed 0.5\nangle -1\nramp 0:#102030,1:#405060\n"},
      {"marble --set=speed=3 plain", "marble plain", "turbulence 0.5\nspeed 3\nangle 0.5\nramp 0:#800000,1:#800000,0.5:#ff0000\n"},
      {"marble reddish --ramp 0:#ff0000,1:#000000", "marble reddish",
       "turbulence 0.5\nspeed 0.5\nangle 0.5\nramp 0:#ff0000,1:#000000\n"},
  };
  for (const auto& c : saved) {
    RunResult r = Quillfire("presets save " + c.save);
    ASSERT_EQ(r.status, 0) << c.save << ": " << r.err;
    r = Quillfire("presets show " + c.show);
    EXPECT_EQ(r.out, c.shown) << c.save;
  }
  // A marble name in use is replaced with --replace, from values too.
  RunResult r = Quillfire("presets save marble vein --set speed=1");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Quillfire("presets save marble vein --set speed=1 --replace").status, 0);
  EXPECT_EQ(Quillfire("presets show marble vein").out,
            "turbulence 0.5\nspeed 1\nangle 0.5\nramp 0:#800000,1:#800000,0.5:#ff0000\n");

  // The snapshot is taken after the saves above, so each refused save below must leave the tree
  // exactly as it was, with no file created.
  const std::set<std::string> before = Tree();
  // This file is used only to show that a ramp file and --ramp together are refused.
  const std::string file = WriteTempFile("presets_values_ramp", "2\n0\n0 0 0\n1\n255 0 0\n");
  const struct {
    std::string args;
    int status;
    const char* says;
  } refused[] = {
      {"save contour-gradient x", 2, "FILE"},
      {"save contour-gradient x --set speed=1", 2, "--set"},
      {"save contour-gradient x --ramp 0:#000000", 2, "stops"},
      {"save contour-gradient x --ramp 0:#000000,2:#ffffff", 2, "position"},
      {"save contour-gradient x --ramp 0:#000000,1:nocolour", 2, "colour"},
      {"save contour-gradient x --ramp", 2, "needs a value"},
      {"save contour-gradient x " + file + " --ramp 0:#000000,1:#ffffff", 2, "not both"},
      {"save composite x --ramp 0:#000000,1:#ffffff", 2, "FILE"},
      {"save marble x --set speed", 2, "FIELD=VALUE"},
      {"save marble x --set speed=30", 1, "0..10"},
      {"save marble x --set colour=#ffffff", 1, "turbulence, speed, angle"},
      {"show marble vein --set speed=1", 2, "save"},
  };
  // In this table, malformed or conflicting arguments give status 2, while a marble value out of
  // range or an unknown marble field gives status 1. Each refusal writes one line that contains
  // the expected phrase.
  for (const auto& c : refused) {
    r = Quillfire("presets " + c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(Lines(r.err), 1) << c.args << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
  }
  EXPECT_EQ(Tree(), before);
}

TEST_F(PresetsCommand, HostileNamesAreRefusedAndNothingIsCreatedOutside) {
  const std::string look = WriteTempFile("presets_hostile.look", kBlurLook);
  fs::create_directories(root / "Composite");
  // The victim file sits in root, one level above Composite, which is where "../victim" would
  // point.
  std::ofstream(root / "victim") << "keep";
  const std::set<std::string> before = Tree();
  // The names carry shell quoting, as the other commands here do. They cover a parent reference,
  // an absolute path, a leading dot, a separator, a command substitution that yields "a", a
  // newline and "b", an empty name, a 300-character name, and a bare "..".
  const std::string names[] = {"'../victim'", "/etc/passwd", ".hidden", "a/b", "\"$(printf 'a\\nb')\"", "''",
                               "'" + std::string(300, 'n') + "'", ".."};
  for (const std::string& name : names) {
    for (const std::string& action : {"save composite " + name + " " + look,
                                      "show composite " + name, "delete composite " + name}) {
      // Save, show and delete each fail with status 1 and name the preset name as the problem. The
      // Tree comparison then shows that nothing under base, the victim file included, was created
      // or removed.
      RunResult r = Quillfire("presets " + action);
      EXPECT_EQ(r.status, 1) << action;
      EXPECT_EQ(Lines(r.err), 1) << action << ": " << r.err;
      EXPECT_NE(r.err.find("preset name"), std::string::npos) << action << ": " << r.err;
    }
  }
  EXPECT_EQ(Tree(), before);
}

}  // namespace
