// Presets on disk: where they live, the names they may have, saving,
// replacing, loading with fallbacks and deleting.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/effect_list.h"
#include "host/preset_folder.h"
#include "host/preset_store.h"
#include "plugin_fixture.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh folder under the temp directory, named by the process id, and
// QUILLFIRE_PRESETS points the preset root at "root" inside it, so every save, load and delete
// lands there and Tree can compare the whole folder before and after.
class Presets : public PluginFixture {
 protected:
  void SetUp() override {
    PluginFixture::SetUp();
    base = fs::temp_directory_path() / ("qf_presets_" + std::to_string(::getpid()));
    // Clears whatever an earlier run of the same process id left, so a test starts from an empty
    // folder.
    fs::remove_all(base);
    fs::create_directories(base);
    root = base / "root";
    // Set before any preset call, since PresetsRoot reads the environment on each call; root
    // itself is not made here, so saves must create it.
    setenv("QUILLFIRE_PRESETS", root.c_str(), 1);
  }
  void TearDown() override {
    // Unset so the override does not reach the next test's fixture or tests that read the root
    // without it.
    unsetenv("QUILLFIRE_PRESETS");
    fs::remove_all(base);
  }
  // Every path under the test's folder.
  std::set<std::string> Tree() {
    std::set<std::string> out;
    // Paths as strings in a set make the comparison independent of the order the directory is
    // walked in.
    for (auto& e : fs::recursive_directory_iterator(base)) out.insert(e.path().string());
    return out;
  }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Creates the parent folders so a test can plant files in kind folders the preset code has not
  // made yet.
  static void Put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Returns a one-element effect list owned by the caller, who frees it with DeleteEffectList.
  static CEffectSettings* OneBlur(float width) {
    auto* blur = new (std::nothrow) CBlurSettings;
    blur->width = width;
    return blur;
  }

  fs::path base, root;
};

// HOME is saved because the cases overwrite it, and is put back after the loop.
TEST_F(Presets, RootFollowsTheEnvironment) {
  const char* home = std::getenv("HOME");
  const std::string savedHome = home ? home : "";
  struct Case {
    const char* presets;
    const char* xdg;
    const char* home;
    std::string root;
  } cases[] = {
      {"/p/q", "/x", "/h", "/p/q"},
      {nullptr, "/x", "/h", "/x/quillfire/Tinderloft"},
      {nullptr, nullptr, "/h", "/h/.local/share/quillfire/Tinderloft"},
      {"", "relative", "/h", "/h/.local/share/quillfire/Tinderloft"},
      {nullptr, nullptr, nullptr, ""},
  };
  // A null value unsets the variable, so a case can tell an absent variable from an empty one.
  auto set = [](const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  };
  for (const Case& c : cases) {
    set("QUILLFIRE_PRESETS", c.presets);
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // The order traced by the cases: a non-empty QUILLFIRE_PRESETS wins; else XDG_DATA_HOME plus
    // "/quillfire/Tinderloft"; an empty override or a relative XDG path is passed over for HOME
    // plus "/.local/share/quillfire/Tinderloft"; with none set the root is empty.
    EXPECT_EQ(PresetsRoot(), c.root);
    // With an empty root the kind folder is empty too, not "/Marble".
    EXPECT_EQ(PresetFolder(kMarbleKind), c.root.empty() ? "" : c.root + "/Marble");
  }
  unsetenv("XDG_DATA_HOME");
  set("HOME", home ? savedHome.c_str() : nullptr);
}

// Hostile names are refused with a message by every operation, and nothing
// is created, read or deleted outside the kind folder.
TEST_F(Presets, HostileNamesAreRefusedEverywhere) {
  // Valid ramp files sit where the hostile names would reach if used as paths, so a read that got
  // through would succeed and a delete would change Tree.
  Put(root / "x", "2\n0\n1 2 3\n1\n4 5 6\n");                 // what "../x" would reach
  Put(root / "ContourGradient" / ".hidden", "2\n0\n1 2 3\n1\n4 5 6\n");
  Put(root / "ContourGradient" / "a" / "b", "2\n0\n1 2 3\n1\n4 5 6\n");
  const std::set<std::string> before = Tree();
  // The three-argument constructor keeps the embedded NUL byte; 256 and 300 bytes are over the 255
  // accepted at the end of the test.
  const std::string names[] = {"../x",   "/etc/passwd", ".hidden", "a/b", std::string("a\0b", 3),
                               "a\nb",   "tab\there",   "..",      ".",   "",
                               std::string(300, 'n'), std::string(256, 'n')};
  for (const std::string& name : names) {
    // Long names are traced by their size so the output stays readable.
    SCOPED_TRACE(name.size() > 20 ? std::to_string(name.size()) + " bytes" : name);
    EXPECT_NE(PresetNameProblem(name), nullptr);
    messages.clear();
    EXPECT_EQ(SaveRampPreset(name, BuiltInRamp()), PresetSave::kBadName);
    ASSERT_EQ(messages.size(), 1u);
    // The message shown on save is exactly the text PresetNameProblem returns.
    EXPECT_EQ(messages[0].text, PresetNameProblem(name));
    EXPECT_FALSE(DeletePreset(kContourGradientKind, name));
    RampPreset ramp;
    EXPECT_FALSE(ReadPresetFile(kContourGradientKind, name,
                                [&](std::FILE* f) { return ReadRampPreset(f, &ramp); }));
    // No special ramp file exists in the fresh folder, so the fallback goes all the way to the
    // built-in ramp.
    EXPECT_EQ(LoadRampPreset(name, &ramp), PresetSource::kBuiltIn);
  }
  EXPECT_EQ(Tree(), before);
  // The longest name that is taken.
  EXPECT_EQ(SaveRampPreset(std::string(255, 'n'), BuiltInRamp()), PresetSave::kSaved);
}

// A link in the folder is neither listed nor read, and saving over it
// replaces the link, not the file it points to.
TEST_F(Presets, LinksAreNotFollowed) {
  // The outside file is a valid ramp, so following the link would make listing and loading
  // succeed.
  Put(base / "outside", "2\n0\n1 2 3\n1\n4 5 6\n");
  fs::create_directories(root / "ContourGradient");
  fs::create_symlink(base / "outside", root / "ContourGradient" / "link");
  EXPECT_TRUE(ListPresets(kContourGradientKind).empty());
  RampPreset ramp;
  EXPECT_EQ(LoadRampPreset("link", &ramp), PresetSource::kBuiltIn);
  // The answer is OK, so a taken name is replaced.
  answer = true;
  // Saving "x" first creates the Marble folder that the link is placed in.
  EXPECT_EQ(SaveMarblePreset("x", BuiltInMarble()), PresetSave::kSaved);
  fs::create_symlink(base / "outside", root / "Marble" / "m");
  // The link counts as a taken name, so the save reports a replacement.
  EXPECT_EQ(SaveMarblePreset("m", BuiltInMarble()), PresetSave::kReplaced);
  EXPECT_EQ(Slurp(base / "outside"), "2\n0\n1 2 3\n1\n4 5 6\n");
  // The save replaced the link entry itself with a regular file, while the outside file kept its
  // text.
  EXPECT_FALSE(fs::is_symlink(root / "Marble" / "m"));
  EXPECT_TRUE(DeletePreset(kMarbleKind, "m"));
  EXPECT_TRUE(fs::exists(base / "outside"));
}

// A new preset gets the permissions the umask gives any new file; a
// replaced one keeps its own.
TEST_F(Presets, SavedFilesGetTheUsualPermissionsAndReplacedOnesKeepTheirs) {
  // Keeps the permission and special bits, dropping the file type bits.
  auto mode = [](const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
  };
  answer = true;
  // With umask 022 a new file's mode is 0666 & ~022 = 0644; the old mask is restored at the end.
  const mode_t mask = umask(022);
  EXPECT_EQ(SaveMarblePreset("fresh", BuiltInMarble()), PresetSave::kSaved);
  EXPECT_EQ(mode(root / "Marble" / "fresh"), 0644u);
  ASSERT_EQ(chmod((root / "Marble" / "fresh").c_str(), 0600), 0);
  EXPECT_EQ(SaveMarblePreset("fresh", BuiltInMarble()), PresetSave::kReplaced);
  EXPECT_EQ(mode(root / "Marble" / "fresh"), 0600u);
  ASSERT_EQ(chmod((root / "Marble" / "fresh").c_str(), 0664), 0);
  // Special files written for the first time are new files too and get 0644 from the same umask.
  EXPECT_TRUE(WriteSpecialMarble(BuiltInMarble()));
  EXPECT_TRUE(WriteSpecialRamp(BuiltInRamp()));
  EXPECT_EQ(mode(root / "ContourGradient" / "Default"), 0644u);
  EXPECT_EQ(SaveMarblePreset("fresh", BuiltInMarble()), PresetSave::kReplaced);
  // The mode set by chmod survives the replacement, as 0600 did above.
  EXPECT_EQ(mode(root / "Marble" / "fresh"), 0664u);
  umask(mask);
}

// Three kinds answer a taken name three ways: composite asks whether to replace and obeys the
// answer, marble shows "Name already used" with OK and Cancel, and ramp refuses with OK alone.
TEST_F(Presets, TakenNamesAskOrRefuseByKind) {
  CBackgroundSettings background;
  CEffectSettings* list = OneBlur(3);
  ASSERT_EQ(SaveCompositePreset("look", 0, background, list), PresetSave::kSaved);
  const std::string first = Slurp(root / "Composite" / "look");
  DeleteEffectList(&list);
  list = OneBlur(9);
  answer = false;
  // Cancel leaves the file as it was, compared byte for byte below.
  EXPECT_EQ(SaveCompositePreset("look", 1, background, list), PresetSave::kNotSaved);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Name already used\nReplace existing File?");
  EXPECT_EQ(messages[0].buttons, kOkCancelButtons);
  EXPECT_EQ(Slurp(root / "Composite" / "look"), first);
  answer = true;
  EXPECT_EQ(SaveCompositePreset("look", 1, background, list), PresetSave::kReplaced);
  EXPECT_NE(Slurp(root / "Composite" / "look"), first);
  // Replacing does not add a second entry to the list.
  EXPECT_EQ(ListPresets(kCompositeKind), std::vector<std::string>{"look"});
  DeleteEffectList(&list);

  // The answer is still OK from above, so the marble replacement goes through.
  messages.clear();
  ASSERT_EQ(SaveMarblePreset("m", BuiltInMarble()), PresetSave::kSaved);
  EXPECT_EQ(SaveMarblePreset("m", BuiltInMarble()), PresetSave::kReplaced);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Name already used");
  EXPECT_EQ(messages[0].buttons, kOkCancelButtons);

  messages.clear();
  ASSERT_EQ(SaveRampPreset("r", BuiltInRamp()), PresetSave::kSaved);
  EXPECT_EQ(SaveRampPreset("r", BuiltInRamp()), PresetSave::kNotSaved);  // even when OK is the answer
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Name already used");
  EXPECT_EQ(messages[0].buttons, kOkButton);
}

TEST_F(Presets, UnwritableFolderSaysSoUnderItsCaption) {
  // A plain file where a folder is needed makes creating the preset folders fail.
  Put(base / "file", "not a folder");
  setenv("QUILLFIRE_PRESETS", (base / "file" / "root").c_str(), 1);
  EXPECT_EQ(SaveRampPreset("r", BuiltInRamp()), PresetSave::kWriteFailed);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, "Could not write preset file");
  EXPECT_EQ(messages[0].caption, "xxx");
}

TEST_F(Presets, CompositePresetsLoadInBothLayouts) {
  // The older layout: the flag, a ramp stop whose colour is the background's,
  // then the effect list.
  Put(root / "Composite" / "old", "1\n0.5\n10 20 30\n-1\n");
  CBackgroundSettings background;
  // Non-default values show that the older layout resets the kind to 0 and frees and nulls both
  // effect lists.
  background.kind = 2;
  background.effects = OneBlur(4);
  CEffectSettings* list = OneBlur(1);
  std::int32_t flag = 0;
  ASSERT_TRUE(LoadCompositePreset("old", &flag, &background, &list));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(background.kind, 0);
  // The alpha byte is masked off; 10, 20, 30 fill the bytes from the low end: 0x0A, 0x14, 0x1E
  // give 0x1E140A.
  EXPECT_EQ(background.color & 0xFFFFFF, 0x1E140Au);
  EXPECT_EQ(background.effects, nullptr);
  EXPECT_EQ(list, nullptr);
  // A missing or broken file changes nothing.
  list = OneBlur(2);
  // Says two stops but holds only one position line.
  Put(root / "Composite" / "broken", "2\n1\n");
  EXPECT_FALSE(LoadCompositePreset("missing", &flag, &background, &list));
  EXPECT_FALSE(LoadCompositePreset("broken", &flag, &background, &list));
  ASSERT_TRUE(list);
  EXPECT_EQ(static_cast<CBlurSettings*>(list)->width, 2);
  // The flag keeps the 1 from the earlier load.
  EXPECT_EQ(flag, 1);
  // The current layout, as saved.
  background.color = 0xFF0000FF;
  ASSERT_EQ(SaveCompositePreset("now", 0, background, list), PresetSave::kSaved);
  DeleteEffectList(&list);
  background.color = 0;
  ASSERT_TRUE(LoadCompositePreset("now", &flag, &background, &list));
  EXPECT_EQ(flag, 0);
  // The current layout keeps the whole colour, alpha included.
  EXPECT_EQ(background.color, 0xFF0000FFu);
  ASSERT_TRUE(list);
  EXPECT_EQ(static_cast<CBlurSettings*>(list)->width, 2);
  DeleteEffectList(&list);
}

TEST_F(Presets, RampsAndMarblesFallBackToTheirSpecialFileThenTheBuiltIns) {
  // One stop is too few, as the format test shows, so both files are refused and loading falls
  // back.
  Put(root / "ContourGradient" / "one", "1\n0.5\n1 2 3\n");
  Put(root / "Marble" / "one", "0.1\n0.2\n0.3\n1\n0.5\n1 2 3\n");
  RampPreset ramp;
  EXPECT_EQ(LoadRampPreset("one", &ramp), PresetSource::kBuiltIn);
  EXPECT_EQ(ramp.count, 3);
  EXPECT_EQ(ramp.colours[0], 0xFF0080FFu);  // orange at 0
  MarblePreset marble;
  EXPECT_EQ(LoadMarblePreset("one", &marble), PresetSource::kBuiltIn);
  EXPECT_EQ(marble.turbulence, 0.5f);
  EXPECT_EQ(marble.ramp.colours[2], 0xFF0000FFu);  // bright red at 0.5

  RampPreset two;
  two.count = 2;
  two.positions[1] = 1;
  two.colours[0] = 0xFF030201;
  two.colours[1] = 0xFF060504;
  // Once a special ramp file exists, the same bad file falls back to it instead of the built-ins.
  ASSERT_TRUE(WriteSpecialRamp(two));
  EXPECT_EQ(LoadRampPreset("one", &ramp), PresetSource::kSpecial);
  EXPECT_EQ(ramp.count, 2);
  EXPECT_EQ(ramp.colours[1], 0xFF060504u);
  ASSERT_EQ(SaveRampPreset("two", two), PresetSave::kSaved);
  EXPECT_EQ(LoadRampPreset("two", &ramp), PresetSource::kNamed);
}

TEST_F(Presets, DeletingRefusesSpecialFilesAndRestoresThem) {
  for (const char* special : {kDefaultRamp, kLatestMarble}) {
    const char* kind = special == kDefaultRamp ? kContourGradientKind : kMarbleKind;
    messages.clear();
    EXPECT_FALSE(DeletePreset(kind, special));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Cannot delete default colors");
  }
  ASSERT_EQ(SaveRampPreset("r", BuiltInRamp()), PresetSave::kSaved);
  // Saving a named ramp does not write the Default file.
  EXPECT_FALSE(fs::exists(root / "ContourGradient" / "Default"));
  EXPECT_TRUE(DeletePreset(kContourGradientKind, "r"));
  EXPECT_FALSE(fs::exists(root / "ContourGradient" / "r"));
  // The list falls back to "Default", written with the built-in ramp.
  RampPreset ramp;
  // Deleting the last ramp leaves Default on disk, so it loads as a named preset with the built-in
  // ramp's three stops.
  EXPECT_EQ(LoadRampPreset(kDefaultRamp, &ramp), PresetSource::kNamed);
  EXPECT_EQ(ramp.count, 3);
  EXPECT_FALSE(DeletePreset(kContourGradientKind, "r")) << "already gone";
  // The composite kind has no special refusal.
  Put(root / "Composite" / "_LATEST", "2\n0\n1\n0\n4294967295\n0\n0\n-1\n-1\n");
  EXPECT_TRUE(DeletePreset(kCompositeKind, "_LATEST"));
}

TEST(RampPresetFormat, WritesAndRefusesBadFiles) {
  char buffer[512];
  // fmemopen writes into the stack buffer; fclose flushes it and ends the text with a NUL byte,
  // which EXPECT_STREQ needs.
  std::FILE* f = fmemopen(buffer, sizeof buffer, "w");
  RampPreset ramp = BuiltInRamp();
  ramp.positions[2] = 0.25f;
  ASSERT_TRUE(WriteRampPreset(f, ramp));
  std::fclose(f);
  // The stop count, then per stop a position line and an "r g b" line, in stored order, so 0.25
  // comes third; whole numbers print without decimals.
  EXPECT_STREQ(buffer, "3\n0\n255 128 0\n1\n255 255 255\n0.25\n255 255 0\n");
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"2\n0\n1 2 3\n1\n4 5 6\n", true},
      {"1\n0\n1 2 3\n", false},
      {"65\n0\n1 2 3\n", false},
      {"-3\n", false},
      {"2\n0\n1 2 256\n1\n4 5 6\n", false},
      {"2\n0\n1 -2 3\n1\n4 5 6\n", false},
      {"2\nnan\n1 2 3\n1\n4 5 6\n", false},
      {"2\n0\n1 2 3\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    // The length includes the terminator; the cast only fits fmemopen's signature, since "r" mode
    // does not write.
    std::FILE* in = fmemopen(const_cast<char*>(c.text), std::strlen(c.text) + 1, "r");
    RampPreset read;
    read.count = 7;
    EXPECT_EQ(ReadRampPreset(in, &read), c.ok) << c.text;
    if (c.ok) {
      // "4 5 6" becomes 0xFF060504: red in the low byte and an opaque alpha added.
      EXPECT_EQ(read.colours[1], 0xFF060504u);
    }
    std::fclose(in);
  }
}

}  // namespace
