/*
 * Exercises the tag suite through the fixture's `tag` pointer. Tags are set, read, replaced,
 * removed and counted on one path object, and a second path is checked not to see them. Bad names,
 * values and art are checked to be rejected, and a tag's art is checked to become unusable once
 * its parent group is disposed.
 */
#include <string>

#include "host_fixture.h"

using TagSuiteTest = HostFixture;

TEST_F(TagSuiteTest, SetReadReplaceRemoveAndCount) {
  HostArt a = New(kPathArt);
  HostArt b = New(kPathArt);
  // Starting at -1 makes the zero check fail if CountTags leaves the count unwritten.
  std::int32_t n = -1;
  ASSERT_EQ(tag->CountTags(a, &n), kHostNoErr);
  EXPECT_EQ(n, 0);
  const char* type = nullptr;
  const char* value = nullptr;
  EXPECT_EQ(tag->GetTag(a, "__TW_OBJTAGS__", &type, &value), kHostNoSuchTagErr);
  EXPECT_EQ(value, nullptr);

  ASSERT_EQ(tag->SetTag(a, "__TW_OBJTAGS__", kStringTagType, "neon\n"), kHostNoErr);
  // An empty value is accepted, unlike the empty name rejected below.
  ASSERT_EQ(tag->SetTag(a, "other", kStringTagType, ""), kHostNoErr);
  ASSERT_EQ(tag->CountTags(a, &n), kHostNoErr);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(tag->GetTag(a, "__TW_OBJTAGS__", &type, &value), kHostNoErr);
  EXPECT_EQ(std::string(type), "string");
  EXPECT_EQ(std::string(value), "neon\n");
  EXPECT_EQ(tag->GetTag(b, "__TW_OBJTAGS__", &type, &value), kHostNoSuchTagErr) << "tags belong to one object";

  ASSERT_EQ(tag->SetTag(a, "__TW_OBJTAGS__", kStringTagType, "glow\nneon\n"), kHostNoErr);
  ASSERT_EQ(tag->CountTags(a, &n), kHostNoErr);
  EXPECT_EQ(n, 2) << "setting a tag again replaces it";
  ASSERT_EQ(tag->GetTag(a, "__TW_OBJTAGS__", &type, &value), kHostNoErr);
  EXPECT_EQ(std::string(value), "glow\nneon\n");

  ASSERT_EQ(tag->RemoveTag(a, "__TW_OBJTAGS__"), kHostNoErr);
  EXPECT_EQ(tag->GetTag(a, "__TW_OBJTAGS__", &type, &value), kHostNoSuchTagErr);
  // A second removal reports the tag missing; the count then drops from 2 to 1, leaving "other".
  EXPECT_EQ(tag->RemoveTag(a, "__TW_OBJTAGS__"), kHostNoSuchTagErr);
  ASSERT_EQ(tag->CountTags(a, &n), kHostNoErr);
  EXPECT_EQ(n, 1);

  // The empty name, the null value and the null art are each refused.
  EXPECT_EQ(tag->SetTag(a, "", kStringTagType, "x"), kHostBadParameterErr);
  EXPECT_EQ(tag->SetTag(a, "x", kStringTagType, nullptr), kHostBadParameterErr);
  EXPECT_EQ(tag->SetTag(nullptr, "x", kStringTagType, "x"), kHostBadParameterErr);
}

TEST_F(TagSuiteTest, TagsGoWithDisposedArt) {
  HostArt g = New(kGroupArt);
  HostArt p = New(kPathArt, kPlaceInsideOnTop, g);
  ASSERT_EQ(tag->SetTag(p, "t", kStringTagType, "v"), kHostNoErr);
  // Disposing the group takes its child p with it, so p is no longer an art the suite accepts.
  ASSERT_EQ(art->DisposeArt(g), kHostNoErr);
  std::int32_t n = 0;
  EXPECT_EQ(tag->CountTags(p, &n), kHostBadParameterErr);
}
