/*
 * Tests the basic suites the host gives plugins. Suites are acquired and released by exact name
 * and version, and the host counts acquisitions. IsEqual compares strings exactly. Memory blocks
 * are recorded under a name until freed. A plugin's access record leads back to its library
 * handle. Menu items and groups are made from length-prefixed text and looked up by group name.
 * Each test works on the tables the fixture acquires (basic, blocks, access, menu, art) and checks
 * the host's own records through `app`.
 */
#include <cstring>
#include <string>

#include "host_fixture.h"

using BasicSuiteTest = HostFixture;

TEST_F(BasicSuiteTest, AcquiresByNameAndVersionAndCountsReleases) {
  int held = app.AcquiredSuites();
  EXPECT_EQ(held, 13);  // the fixture's acquisitions
  const void* table = nullptr;
  EXPECT_EQ(basic->AcquireSuite(kArtSuiteName, kArtSuiteVersion, &table), kHostNoErr);
  // Acquiring gives the very table the fixture already holds, not a copy.
  EXPECT_EQ(table, art);
  EXPECT_EQ(app.AcquiredSuites(), held + 1);
  // Two releases after one acquisition leave one fewer than before, so the fixture's own
  // acquisitions count in the same tally.
  EXPECT_EQ(basic->ReleaseSuite(kArtSuiteName, kArtSuiteVersion), kHostNoErr);
  EXPECT_EQ(basic->ReleaseSuite(kArtSuiteName, kArtSuiteVersion), kHostNoErr);
  EXPECT_EQ(app.AcquiredSuites(), held - 1);
  // Released once more than acquired.
  EXPECT_EQ(basic->ReleaseSuite(kArtSuiteName, kArtSuiteVersion), kHostBadParameterErr);
}

// Matching is exact: another version, a shortened name, another letter case and an empty name all
// fail.
TEST_F(BasicSuiteTest, UnknownNamesAndVersionsAreNotFound) {
  struct Case {
    const char* name;
    int version;
  } cases[] = {{kArtSuiteName, kArtSuiteVersion + 1}, {kArtSuiteName, 0}, {"AI Art Suit", kArtSuiteVersion},
               {"ai art suite", kArtSuiteVersion},    {"", 1}};
  for (const Case& c : cases) {
    // The slot is preset to a known pointer so that any write on failure would show.
    const void* table = &c;
    EXPECT_EQ(basic->AcquireSuite(c.name, c.version, &table), kHostSuiteNotFoundErr) << c.name;
    EXPECT_EQ(table, &c) << "a failed acquisition leaves the slot alone";
    EXPECT_EQ(basic->ReleaseSuite(c.name, c.version), kHostSuiteNotFoundErr);
  }
}

// Comparison is case- and space-sensitive, two empty strings are equal, and a null string equals
// nothing.
TEST_F(BasicSuiteTest, StringEquality) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {{"Do Action", "Do Action", true}, {"Do Action", "do action", false},
               {"Do Action", "Do Action ", false}, {"", "", true}, {"x", nullptr, false}};
  for (const Case& c : cases) EXPECT_EQ(basic->IsEqual(c.a, c.b), c.equal) << c.a;
}

TEST_F(BasicSuiteTest, BlocksAreRecordedUnderTheirNames) {
  void* block = nullptr;
  ASSERT_EQ(blocks->AllocateBlock(40, "globals", &block), kHostNoErr);
  ASSERT_NE(block, nullptr);
  // Writing all 40 bytes checks that the block is really that large.
  std::memset(block, 0xab, 40);
  ASSERT_EQ(app.Blocks().count(block), 1u);
  EXPECT_EQ(app.Blocks()[block], "globals");
  EXPECT_EQ(blocks->FreeBlock(block), kHostNoErr);
  EXPECT_TRUE(app.Blocks().empty());
  int local = 0;
  // Only pointers the host allocated may be freed; freeing null is accepted and does nothing.
  EXPECT_EQ(blocks->FreeBlock(&local), kHostBadParameterErr) << "not a block of the host";
  EXPECT_EQ(blocks->FreeBlock(nullptr), kHostNoErr);
}

TEST_F(BasicSuiteTest, AccessGivesThePluginsLibrary) {
  int library = 0;
  // The host keeps the library pointer given here, and GetAccessLibrary returns exactly it.
  HostPluginRef plugin = app.AddPlugin("Quillfire", &library);
  HostAccessRef record = nullptr;
  ASSERT_EQ(access->GetPluginAccess(plugin, &record), kHostNoErr);
  HostLibraryHandle handle = nullptr;
  ASSERT_EQ(access->GetAccessLibrary(record, &handle), kHostNoErr);
  EXPECT_EQ(handle, &library);
  EXPECT_EQ(access->GetPluginAccess(nullptr, &record), kHostBadParameterErr);
}

TEST_F(BasicSuiteTest, MenusTakeLengthPrefixedTextAndGroups) {
  HostPluginRef plugin = app.AddPlugin("Quillfire", nullptr);
  // Menu text is length-prefixed: the leading byte gives the count of the letters that follow, and
  // the item keeps only those letters.
  const unsigned char text[] = "\x09Quillfire";
  HostMenuItem parent = nullptr;
  ASSERT_EQ(menu->AddMenuItem(plugin, "Hello menu", "Effects", text, kMenuItemWantsUpdate, &parent), kHostNoErr);
  EXPECT_EQ(parent->text, "Quillfire");
  EXPECT_EQ(parent->groupName, "Effects");

  HostMenuGroup sub = nullptr;
  // The submenu group hangs under the item just made. Asking again by the same name, even with
  // other options and another parent group, returns that group.
  ASSERT_EQ(menu->AddMenuGroupAsSubMenu("Quillfire", 0, parent, &sub), kHostNoErr);
  EXPECT_EQ(sub->parentItem, parent);
  HostMenuGroup near = nullptr;
  ASSERT_EQ(menu->AddMenuGroup("Quillfire", kMenuGroupSortedAlpha, "Effects", &near), kHostNoErr);
  EXPECT_EQ(near, sub) << "the same name names the same group";

  // The literal is split so the escape ends after two hex digits instead of swallowing the B that
  // follows.
  const unsigned char blur[] = "\x07" "Blur...";
  HostMenuItem item = nullptr;
  ASSERT_EQ(menu->AddMenuItem(plugin, "Hello menu", "Quillfire", blur, 1, &item), kHostNoErr);
  EXPECT_EQ(item->text, "Blur...");
  // New items start enabled, and Disable and Enable only flip this flag.
  EXPECT_TRUE(item->enabled);
  EXPECT_EQ(menu->DisableMenuItem(item), kHostNoErr);
  EXPECT_FALSE(item->enabled);
  EXPECT_EQ(menu->EnableMenuItem(item), kHostNoErr);
  EXPECT_TRUE(item->enabled);

  HostMenuItem none = nullptr;
  // An unknown group name is refused and the out handle stays null; a null item is refused too.
  EXPECT_EQ(menu->AddMenuItem(plugin, "Hello menu", "No such group", blur, 1, &none), kHostBadParameterErr);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(menu->AddMenuGroup("Other", 1, "No such group", &near), kHostBadParameterErr);
  EXPECT_EQ(menu->EnableMenuItem(nullptr), kHostBadParameterErr);
}
