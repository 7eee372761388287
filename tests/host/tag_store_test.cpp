// The document's tags and the tags of its objects, through the suites, and
// their way through an SVG file.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_list.h"
#include "effects/raster_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_settings.h"
#include "host/art_conversion.h"
#include "host/object_tags.h"
#include "host/tag_store.h"
#include "host/tag_text.h"
#include "new_fault.h"
#include "plugin_fixture.h"
#include "support/alloc_fault.h"

namespace {

// A tag named `name` whose look is one blur of the width.
CTagSettings* MakeTag(const char* name, int layer, int merge, float blurWidth) {
  auto* tag = new (std::nothrow) CTagSettings;
  std::snprintf(tag->name, sizeof tag->name, "%s", name);
  tag->layer = layer;
  tag->merge = merge;
  auto* blur = new (std::nothrow) CBlurSettings;
  blur->width = blurWidth;
  tag->effects = blur;
  return tag;
}

class TagStore : public PluginFixture {
 protected:
  void Store(const char* name, int layer = 0, int merge = 1, float blurWidth = 4) {
    CTagSettings* tag = MakeTag(name, layer, merge, blurWidth);
    EXPECT_TRUE(StoreTag(*tag));
    delete tag;
  }
  // The loaded tag, checked to be one; null when none is stored.
  CTagSettings* Load(const char* name) {
    CEffectSettings* list = LoadTag(name);
    if (!list) return nullptr;
    EXPECT_EQ(list->GetTypeID(), kTagEffect);
    EXPECT_EQ(list->next, nullptr);
    return static_cast<CTagSettings*>(list);
  }
  // Sets the object's list of names as the document would hold it.
  void SetNames(HostArt art, const char* value) {
    ASSERT_EQ(Suites().tag->SetTag(art, kObjectTagsName, kStringTagType, value), kHostNoErr);
  }
  std::string RawNames(HostArt art) {
    const char* type = nullptr;
    const char* value = nullptr;
    if (Suites().tag->GetTag(art, kObjectTagsName, &type, &value) != kHostNoErr) return "<none>";
    return value;
  }
  TagNames Names(HostArt art) {
    TagNames names;
    EXPECT_TRUE(GetObjectTagNames(art, &names));
    return names;
  }
  HostArt Square(float x) {
    return NewPath({Corner(x, 0), Corner(x + 10, 0), Corner(x + 10, 10), Corner(x, 10)}, true);
  }
  // The selected-art set of exactly these objects.
  HostArtSet SetOf(const std::vector<HostArt>& objects) {
    Doc()->ForEachArt([&](HostArtObject* a) { Doc()->Select(a, false); });
    for (HostArt a : objects) Doc()->Select(a, true);
    return GetSelectedArtSet();
  }
  void Dispose(HostArtSet set) { Suites().artSet->DisposeArtSet(&set); }
};

TEST_F(TagStore, StoredTagLoadsBackWithItsLookLayerAndMerge) {
  EXPECT_TRUE(TagNameFree("glow"));
  EXPECT_EQ(LoadTag("glow"), nullptr);
  Store("glow", 3, 0, 7);
  EXPECT_FALSE(TagNameFree("glow"));
  CTagSettings* tag = Load("glow");
  ASSERT_TRUE(tag);
  EXPECT_STREQ(tag->name, "glow");
  EXPECT_EQ(tag->layer, 3);
  EXPECT_EQ(tag->merge, 0);
  ASSERT_TRUE(tag->effects);
  ASSERT_EQ(tag->effects->GetTypeID(), kBlurEffect);
  EXPECT_FLOAT_EQ(static_cast<CBlurSettings*>(tag->effects)->width, 7);
  delete tag;

  // Storing under the same name replaces the tag and keeps one entry.
  Store("glow", 1, 1, 2);
  tag = Load("glow");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->layer, 1);
  EXPECT_EQ(ListTagNames(), (std::vector<std::string>{"glow"}));
  delete tag;
}

TEST_F(TagStore, StoredTextIsTheOneElementListWrittenByTheListWriter) {
  CTagSettings* tag = MakeTag("a", 2, 1, 3);
  Store("a", 2, 1, 3);
  std::string stored, made;
  ASSERT_TRUE(LoadTagText("a", &stored));
  ASSERT_TRUE(TagToText(*tag, &made));
  EXPECT_EQ(stored, made);
  EXPECT_EQ(stored.rfind("10\n", 0), 0u) << "begins with the tag's type id";
  EXPECT_EQ(stored.substr(stored.size() - 3), "-1\n") << "ends with the list's end";
  // A tag chained into a list is written alone.
  CTagSettings* other = MakeTag("b", 0, 0, 1);
  tag->next = other;
  ASSERT_TRUE(TagToText(*tag, &made));
  EXPECT_EQ(stored, made);
  DeleteEffectList(reinterpret_cast<CEffectSettings**>(&tag));
}

TEST_F(TagStore, ListDeleteAndClear) {
  EXPECT_TRUE(ListTagNames().empty());
  Store("one");
  Store("two");
  Store("three");
  EXPECT_EQ(ListTagNames(), (std::vector<std::string>{"one", "two", "three"}));
  DeleteTagEntry("two");
  DeleteTagEntry("missing");
  EXPECT_EQ(ListTagNames(), (std::vector<std::string>{"one", "three"}));
  EXPECT_TRUE(TagNameFree("two"));
  ClearTags();
  EXPECT_TRUE(ListTagNames().empty());
  EXPECT_EQ(LoadTag("one"), nullptr);
}

// The entries are the document's: whatever they hold, a load gives a tag or
// nothing.
TEST_F(TagStore, DamagedEntriesLoadAsNothing) {
  HostDictionary tags = GetTagDictionary();
  ASSERT_TRUE(tags);
  const DictionarySuite* d = Suites().dictionary;
  struct Case {
    const char* key;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"words", "hello\n"},
      {"blur_not_tag", "0\n1\n4.0\n"},  // a list whose first element is no tag
      {"cut", "10\n2\n"},               // a tag record cut short
      {"terminator", "-1\n"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(d->SetStringEntry(tags, d->Key(c.key), c.text), kHostNoErr);
    CEffectSettings* list = LoadTag(c.key);
    EXPECT_TRUE(!list || list->GetTypeID() == kTagEffect) << c.key;
    DeleteEffectList(&list);
  }
  CEffectSettings* list = LoadTag("blur_not_tag");
  EXPECT_EQ(list, nullptr);
  // An entry that is a dictionary rather than text is no tag either.
  HostDictionary inner = nullptr;
  ASSERT_EQ(d->CreateDictionary(&inner), kHostNoErr);
  ASSERT_EQ(d->SetDictEntry(tags, d->Key("dict"), inner), kHostNoErr);
  d->Release(inner);
  EXPECT_EQ(LoadTag("dict"), nullptr);
  d->Release(tags);
}

// A tag's look is the document's: values beyond their ranges (a star of
// size 1e12 would take hours to draw) load as the nearest end of the range,
// nested lists included, so the tag still renders.
TEST_F(TagStore, StoredLooksOutOfRangeLoadInRange) {
  HostDictionary tags = GetTagDictionary();
  ASSERT_TRUE(tags);
  const DictionarySuite* d = Suites().dictionary;
  const std::string star = "13\n1\n0.5\n1e12\n6\n2000000000\n0.5\n4294967295\n";
  const std::string text = "10\n2\n0\nsky\n1\n" + star + "6\n1\nbranch\n" + star + "-1\n-1\n-1\n";
  ASSERT_EQ(d->SetStringEntry(tags, d->Key("sky"), text.c_str()), kHostNoErr);
  d->Release(tags);
  CTagSettings* tag = Load("sky");
  ASSERT_TRUE(tag);
  ASSERT_TRUE(tag->effects && tag->effects->next);
  auto* stars = static_cast<CStarSettings*>(tag->effects);
  auto* nested = static_cast<CStarSettings*>(static_cast<CBranchSettings*>(tag->effects->next)->children);
  ASSERT_TRUE(nested);
  for (CStarSettings* s : {stars, nested}) {
    EXPECT_FLOAT_EQ(s->starSize, 1000);
    EXPECT_EQ(s->rayLength, 1000);
    EXPECT_FLOAT_EQ(s->density, 0.5f);
  }
  delete tag;
}

TEST_F(TagStore, SanitizedNames) {
  struct Case {
    const char* in;
    bool ok;
    const char* out;
  } cases[] = {
      {"", false, ""},
      {"glow_2", true, "glow_2"},
      {"neon glow", true, "neon_glow"},
      {"a-b.c/d\n", true, "a_b_c_d_"},
      {"caf\xc3\xa9", true, "caf__"},  // each byte of a non-ASCII letter
  };
  for (const Case& c : cases) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", c.in);
    EXPECT_EQ(SanitizeTagName(name), c.ok) << c.in;
    EXPECT_STREQ(name, c.out) << c.in;
  }
}

TEST_F(TagStore, UniqueDefaultNames) {
  CTagSettings tag;
  MakeUniqueDefaultName(&tag, 0);
  EXPECT_STREQ(tag.name, "default") << "no tags stored: the bare base";
  Store("default");
  Store("default_1");
  Store("raster_1");
  MakeUniqueDefaultName(&tag, 0);
  EXPECT_STREQ(tag.name, "default_2");
  MakeUniqueDefaultName(&tag, 1);
  EXPECT_STREQ(tag.name, "raster") << "raster_1 does not take the bare base";
  Store("raster");
  MakeUniqueDefaultName(&tag, 1);
  EXPECT_STREQ(tag.name, "raster_2");

  // Every candidate taken: the thousandth suffix is the answer.
  std::vector<std::string> all{"default"};
  for (int i = 1; i <= 1000; ++i) all.push_back(std::string("default_").append(std::to_string(i)));
  std::vector<const char*> taken;
  for (const std::string& s : all) taken.push_back(s.c_str());
  tag.MakeUniqueDefaultName(0, taken.data(), static_cast<int>(taken.size()));
  EXPECT_STREQ(tag.name, "default_1000");
  tag.MakeUniqueDefaultName(0, taken.data(), 999);  // default .. default_998
  EXPECT_STREQ(tag.name, "default_999");
}

TEST_F(TagStore, ObjectNamesParsedFromTheirLines) {
  struct Case {
    const char* value;
    TagNames names;
  } cases[] = {
      {"", {}},
      {"glow\n", {"glow"}},
      {"glow\nneon\n", {"glow", "neon"}},
      {"glow", {"glow"}},                 // no final line break
      {"  glow extra words\nneon\n", {"glow", "neon"}},
      {"\n\nglow\n", {"glow"}},           // white space before a word spans lines
      {"a\r\nb\n", {"a", "b"}},
  };
  HostArt a = Square(0);
  for (const Case& c : cases) {
    SetNames(a, c.value);
    EXPECT_EQ(Names(a), c.names) << c.value;
  }
  HostArt untagged = Square(20);
  TagNames names{"stale"};
  EXPECT_FALSE(GetObjectTagNames(untagged, &names));
  EXPECT_TRUE(names.empty());

  std::string many;
  for (int i = 0; i < kMaxObjectTagNames + 10; ++i) many.append("t").append(std::to_string(i)).append("\n");
  SetNames(a, many.c_str());
  EXPECT_EQ(Names(a).size(), static_cast<std::size_t>(kMaxObjectTagNames));
}

// Object lists longer than the old bound of 64 names keep every name when
// written back. A full list takes no further name, and a list longer than
// can be read is never written back: no stored name is ever dropped.
TEST_F(TagStore, LongObjectListsKeepEveryNameOrAreLeftAlone) {
  Store("live");
  const struct {
    int count;
    bool takesAName, readable;
  } cases[] = {
      {100, true, true},
      {kMaxObjectTagNames, false, true},
      {kMaxObjectTagNames + 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::string value;
    for (int i = 0; i < c.count; ++i) value.append("t").append(std::to_string(i)).append("\n");
    HostArt a = Square(0);
    SetNames(a, value.c_str());
    EXPECT_EQ(AddObjectTag(a, "live"), c.takesAName);
    EXPECT_TRUE(RawNames(a) == (c.takesAName ? value + "live\n" : value));
    // The same number of names, the first one "live" and every other stale.
    const std::string names = "live\n" + value.substr(3);
    SetNames(a, names.c_str());
    EXPECT_EQ(RemoveObjectTag(a, "t1"), c.readable);
    const std::string withoutT1 = "live\n" + value.substr(6);
    EXPECT_TRUE(RawNames(a) == (c.readable ? withoutT1 : names));
    PurgeObjectTags(a);
    EXPECT_TRUE(RawNames(a) == (c.readable ? "live\n" : names));
  }
}

// Making the new text may run out of memory (the standard containers throw
// then): the tag stored before is kept, and nothing escapes.
TEST_F(TagStore, StoreThatRunsOutOfMemoryKeepsTheStoredTag) {
  Store("glow", 3, 0, 7);
  CTagSettings* replacement = MakeTag("glow", 5, 1, 2);
  int points = 0;
  for (long n = 1; n < 1000; ++n) {
    ArmNewFault(n);
    bool stored = false;
    try {
      stored = StoreTag(*replacement);
    } catch (...) {
      ADD_FAILURE() << "an exception left StoreTag with allocation " << n << " failing";
    }
    const bool fired = NewFaultFired();
    ArmNewFault(0);
    CTagSettings* tag = Load("glow");
    ASSERT_TRUE(tag) << "allocation " << n;
    if (!fired) {
      EXPECT_TRUE(stored);
      EXPECT_EQ(tag->layer, 5);
      delete tag;
      break;
    }
    ++points;
    EXPECT_FALSE(stored) << "allocation " << n;
    EXPECT_EQ(tag->layer, 3) << "allocation " << n;
    delete tag;
  }
  EXPECT_GT(points, 0);
  delete replacement;
}

TEST_F(TagStore, AddRemoveClearAndPurgeObjectNames) {
  HostArt a = Square(0);
  AddObjectTag(a, "glow");
  EXPECT_EQ(RawNames(a), "glow\n");
  AddObjectTag(a, "neon");
  AddObjectTag(a, "glow");  // moves to the end, once
  EXPECT_EQ(RawNames(a), "neon\nglow\n");
  SetNames(a, "x\nneon\nx\n");
  RemoveObjectTag(a, "x");
  EXPECT_EQ(RawNames(a), "neon\n");
  RemoveObjectTag(a, "neon");
  EXPECT_EQ(RawNames(a), "");
  ClearObjectTags(a);
  EXPECT_EQ(RawNames(a), "<none>");
  RemoveObjectTag(a, "neon");
  EXPECT_EQ(RawNames(a), "<none>") << "removing from no list makes none";

  // A stale name (its tag deleted) is purged; live ones stay in order.
  Store("live");
  Store("also");
  Store("gone");
  SetNames(a, "live\ngone\nalso\n");
  DeleteTagEntry("gone");
  PurgeObjectTags(a);
  EXPECT_EQ(RawNames(a), "live\nalso\n");
}

TEST_F(TagStore, CommonSelectionTagOnMixedSelections) {
  Store("glow", 2);
  Store("neon");
  HostArt a = Square(0), b = Square(20), c = Square(40);
  struct Case {
    const char* a;  // null: no list
    const char* b;
    const char* c;
    bool common;
    const char* tag;  // the name of the tag returned, null for none
  } cases[] = {
      {nullptr, nullptr, nullptr, true, nullptr},   // nothing tagged
      {nullptr, "glow\n", "neon\n", true, nullptr}, // the first has no list
      {"glow\n", "glow\n", "glow\n", true, "glow"},
      {"glow\n", "neon\nglow\n", "glow\n", true, "glow"},  // more names elsewhere
      {"glow\n", "glow\n", nullptr, false, nullptr},       // one untagged
      {"glow\n", "neon\n", "glow\n", false, nullptr},      // another tag
      {"glow\nneon\n", "glow\n", "glow\nneon\n", false, nullptr},
      {"", "glow\n", "", true, nullptr},                   // empty first list
      {"gone\n", "gone\n", "gone\n", true, nullptr},       // a tag no longer stored
  };
  for (const Case& k : cases) {
    const std::pair<HostArt, const char*> objects[] = {{a, k.a}, {b, k.b}, {c, k.c}};
    for (const auto& [art, value] : objects) {
      if (value) SetNames(art, value);
      else ClearObjectTags(art);
    }
    HostArtSet set = SetOf({a, b, c});
    ASSERT_TRUE(set);
    CEffectSettings* tag = reinterpret_cast<CEffectSettings*>(1);
    EXPECT_EQ(CommonSelectionTag(set, &tag), k.common) << k.a << " " << k.b << " " << k.c;
    if (k.tag) {
      ASSERT_TRUE(tag);
      EXPECT_STREQ(static_cast<CTagSettings*>(tag)->name, k.tag);
    } else {
      EXPECT_EQ(tag, nullptr);
    }
    DeleteEffectList(&tag);
    Dispose(set);
  }
}

TEST_F(TagStore, ApplyTagToSetLeavesTheOneName) {
  HostArt a = Square(0), b = Square(20), other = Square(40);
  SetNames(a, "old\nolder\n");
  HostArtSet set = SetOf({a, b});
  ApplyTagToSet(set, "glow");
  Dispose(set);
  EXPECT_EQ(RawNames(a), "glow\n");
  EXPECT_EQ(RawNames(b), "glow\n");
  EXPECT_EQ(RawNames(other), "<none>");
}

TEST_F(TagStore, TagsSurviveSavingAndReopening) {
  Open(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
  <rect id="r1" x="0" y="0" width="10" height="10"/>
  <rect id="r2" x="20" y="0" width="10" height="10"/>
  <rect id="r3" x="40" y="0" width="10" height="10"/>
</svg>)");
  Store("glow", 3, 0, 6);
  Store("neon", 1, 1, 2);
  AddObjectTag(ById("r1"), "glow");
  AddObjectTag(ById("r2"), "neon");
  std::string before;
  ASSERT_TRUE(LoadTagText("glow", &before));

  std::string svg, error;
  ASSERT_TRUE(WriteSvg(Doc(), &svg, &error)) << error;
  Open(svg);
  EXPECT_EQ(ListTagNames(), (std::vector<std::string>{"glow", "neon"}));
  std::string after;
  ASSERT_TRUE(LoadTagText("glow", &after));
  EXPECT_EQ(after, before);
  CTagSettings* tag = Load("glow");
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->layer, 3);
  EXPECT_EQ(tag->merge, 0);
  delete tag;
  EXPECT_EQ(Names(ById("r1")), TagNames{"glow"});
  EXPECT_EQ(Names(ById("r2")), TagNames{"neon"});
  TagNames none;
  EXPECT_FALSE(GetObjectTagNames(ById("r3"), &none));

  // Unassigning and deleting survive as well.
  ClearObjectTags(ById("r1"));
  DeleteTagEntry("glow");
  ASSERT_TRUE(WriteSvg(Doc(), &svg, &error)) << error;
  Open(svg);
  EXPECT_EQ(ListTagNames(), (std::vector<std::string>{"neon"}));
  EXPECT_FALSE(GetObjectTagNames(ById("r1"), &none));
}

TEST_F(TagStore, AllocationFailuresInLoad) {
  Store("walk", 1, 1, 3);
  const int points = WalkAllocationFailures([&] {
    CEffectSettings* list = LoadTag("walk");
    const bool complete = list && static_cast<CTagSettings*>(list)->effects;
    DeleteEffectList(&list);
    return complete;
  });
  EXPECT_GT(points, 1);
}

}  // namespace
