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
    base = fs::temp_directory_path() / ("qf_cli_presets_" + std::to_string(::getpid()));
    fs::remove_all(base);
    root = base / "root";
    fs::create_directories(root);
    setenv("QUILLFIRE_PRESETS", root.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QUILLFIRE_PRESETS");
    fs::remove_all(base);
  }
  std::set<std::string> Tree() {
    std::set<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(base)) out.insert(e.path().string());
    return out;
  }
  fs::path base, root;
};

const std::string kBlurLook = "4\n3\n4278190335\n4294967295\n3\n1\n0\n-1\n";

TEST_F(PresetsCommand, SaveListShowRenderAndDeleteAComposite) {
  const std::string look = WriteTempFile("presets_blur.look", kBlurLook);
  RunResult r = Quillfire("presets save composite 'Red glow' " + look);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_regular_file(root / "Composite" / "Red glow"));
  // The editor's own last look never shows in the list.
  std::ofstream(root / "Composite" / "_LATEST") << "2\n0\n1\n0\n4294967295\n0\n0\n-1\n-1\n";
  r = Quillfire("presets list composite");
  EXPECT_EQ(r.out, "Red glow\n");
  r = Quillfire("presets show composite 'Red glow'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"blur\""), std::string::npos) << r.out;

  const std::string shapes = WriteTempFile("presets_square.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50"><rect x="10" y="10" width="20" height="20"/></svg>)");
  const std::string png = testing::TempDir() + "quillfire_cli_preset.png";
  r = Quillfire("render --preset 'Red glow' " + shapes + " -o " + png);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Exists(png));

  // A taken name is replaced only when asked to.
  r = Quillfire("presets save composite 'Red glow' " + look);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Name already used Replace existing File?\n");
  r = Quillfire("presets save composite 'Red glow' " + look + " --replace");
  EXPECT_EQ(r.status, 0) << r.err;
  r = Quillfire("presets list composite");
  EXPECT_EQ(r.out, "Red glow\n");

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
  RunResult r = Quillfire("presets list contour-gradient");
  EXPECT_EQ(r.out, "Default\n");
  r = Quillfire("presets show contour-gradient Default");
  EXPECT_EQ(r.out, "0:#ff8000,1:#ffffff,0.5:#ffff00\n");
  r = Quillfire("presets delete contour-gradient Default");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Cannot delete default colors\n");
  const std::string ramp = WriteTempFile("presets_ramp", "2\n0\n0 0 0\n1\n255 0 0\n");
  ASSERT_EQ(Quillfire("presets save contour-gradient dusk " + ramp).status, 0);
  // A contour-gradient name in use is never replaced.
  r = Quillfire("presets save contour-gradient dusk " + ramp + " --replace");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error: Name already used\n");
  r = Quillfire("presets show contour-gradient dusk");
  EXPECT_EQ(r.out, "0:#000000,1:#ff0000\n");
  r = Quillfire("presets save marble stone " + ramp);
  EXPECT_EQ(r.status, 1) << "a ramp is no marble preset";
  EXPECT_EQ(Lines(r.err), 1);
}

TEST_F(PresetsCommand, HostileNamesAreRefusedAndNothingIsCreatedOutside) {
  const std::string look = WriteTempFile("presets_hostile.look", kBlurLook);
  fs::create_directories(root / "Composite");
  std::ofstream(root / "victim") << "keep";
  const std::set<std::string> before = Tree();
  const std::string names[] = {"'../victim'", "/etc/passwd", ".hidden", "a/b", "\"$(printf 'a\\nb')\"", "''",
                               "'" + std::string(300, 'n') + "'", ".."};
  for (const std::string& name : names) {
    for (const std::string& action : {"save composite " + name + " " + look,
                                      "show composite " + name, "delete composite " + name}) {
      RunResult r = Quillfire("presets " + action);
      EXPECT_EQ(r.status, 1) << action;
      EXPECT_EQ(Lines(r.err), 1) << action << ": " << r.err;
      EXPECT_NE(r.err.find("preset name"), std::string::npos) << action << ": " << r.err;
    }
  }
  EXPECT_EQ(Tree(), before);
}

}  // namespace
