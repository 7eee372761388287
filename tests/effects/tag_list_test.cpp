// Tag lists: records one after another up to the end of the file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "effects/effect_list.h"
#include "effects/tag_list.h"
#include "support/alloc_fault.h"
#include "text_file.h"

namespace {

// Writes the whole chain starting at `first` through a temporary file and returns the text.
std::string TagListText(const CTagSettings* first) {
  return WrittenText([&](std::FILE* f) { return WriteTagList(f, first); });
}

// Returns the head of the chain read from `text`; empty text yields no tags, so TagCount gives 0.
CTagSettings* ReadTags(const std::string& text) {
  return ReadText(text, [](std::FILE* f) { return ReadTagList(f); });
}

int TagCount(const CTagSettings* t) {
  int n = 0;
  for (; t; t = t->nextTag) ++n;
  return n;
}

// Two tags; the second carries a two-effect look.
CTagSettings* MakeTags() {
  // The first tag keeps its default fields, which the write test checks as the leading record.
  auto* first = new (std::nothrow) CTagSettings;
  auto* second = new (std::nothrow) CTagSettings;
  std::strcpy(second->name, "glow");
  second->layer = 3;
  second->merge = 0;
  second->effects = NewEffectSettings(kBlurEffect);
  second->effects->next = NewEffectSettings(kOutlineEffect);
  first->nextTag = second;
  return first;
}

TEST(TagList, TagsAreWrittenOneAfterAnotherAndReadToTheEnd) {
  CTagSettings* tags = MakeTags();
  std::string text = TagListText(tags);
  // The first 17 characters are the default first tag's record: "2\n", "0\n", "default\n", "1\n"
  // and "-1\n" are 2 + 2 + 8 + 2 + 3 characters.
  EXPECT_EQ(text.substr(0, 17), "2\n0\ndefault\n1\n-1\n");
  CTagSettings* back = ReadTags(text);
  ASSERT_EQ(TagCount(back), 2);
  EXPECT_STREQ(back->nextTag->name, "glow");
  EXPECT_EQ(back->nextTag->layer, 3);
  EXPECT_EQ(back->nextTag->merge, 0);
  EXPECT_EQ(back->nextTag->effects->next->GetTypeID(), kOutlineEffect);
  // Writing the read list again must give the same text, so every written field round-trips.
  EXPECT_EQ(TagListText(back), text);
  DeleteTagList(&back);
  DeleteTagList(&tags);
  // DeleteTagList also nulls the caller's pointer.
  EXPECT_EQ(tags, nullptr);
}

TEST(TagList, ReadingStopsAtTheEndOrAtADamagedTag) {
  const std::string tag = "2\n1\nt\n1\n-1\n";
  struct Case {
    std::string text;
    int count;
  };
  // Each case pairs an input with how many tags are read before reading stops.
  const Case cases[] = {
      {"", 0},
      {tag, 1},
      {tag + tag + "\n\n", 2},        // trailing white space
      {tag + "garbage", 1},           // no progress possible: stops
      {tag + "2\n1\nt\n1\n3\n", 1},   // last tag's list cut short
  };
  for (const Case& c : cases) {
    CTagSettings* tags = ReadTags(c.text);
    EXPECT_EQ(TagCount(tags), c.count) << c.text;
    DeleteTagList(&tags);
  }
}

TEST(TagList, CopiesAreIndependentAndSurviveAllocationFailures) {
  CTagSettings* tags = MakeTags();
  const std::string text = TagListText(tags);
  CTagSettings* copy = CopyTagList(tags);
  ASSERT_EQ(TagCount(copy), 2);
  // The copy owns its own effect list, so deleting it leaves the original's text unchanged.
  EXPECT_NE(copy->nextTag->effects, tags->nextTag->effects);
  DeleteTagList(&copy);
  EXPECT_EQ(TagListText(tags), text);

  // Each run frees whatever CopyTagList returned; the lambda reports whether the result matches
  // the original's text.
  WalkAllocationFailures([&] {
    CTagSettings* c = CopyTagList(tags);
    bool same = TagListText(c) == text;
    DeleteTagList(&c);
    return same;
  });
  WalkAllocationFailures([&] {
    CTagSettings* read = ReadTags(text);
    bool same = TagListText(read) == text;
    DeleteTagList(&read);
    return same;
  });
  DeleteTagList(&tags);
}

}  // namespace
