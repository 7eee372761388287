// Effect lists and tag lists: text form, nesting, copies, classification and
// the behaviour of the readers on damaged input and failed allocations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/text_io.h"
#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_list.h"
#include "effects/highlight_settings.h"
#include "effects/lens_flare_settings.h"
#include "effects/noise_settings.h"
#include "effects/outline_settings.h"
#include "effects/raster_settings.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "effects/tag_list.h"
#include "support/alloc_fault.h"
#include "text_file.h"

namespace {

std::string ListText(const CEffectSettings* list) {
  return WrittenText([&](std::FILE* f) { return WriteEffectList(f, list); });
}

CEffectSettings* ReadList(const std::string& text) {
  return ReadText(text, [](std::FILE* f) { return ReadEffectList(f); });
}

// Owns a list for the length of a test.
struct ListHolder {
  CEffectSettings* list = nullptr;
  ~ListHolder() { DeleteEffectList(&list); }
};

int ListLength(const CEffectSettings* list) {
  int n = 0;
  for (; list; list = list->next) ++n;
  return n;
}

// Builds a list of the type ids (default objects), in order.
CEffectSettings* MakeList(std::initializer_list<int> ids) {
  CEffectSettings* head = nullptr;
  CEffectSettings** tail = &head;
  for (int id : ids) {
    *tail = NewEffectSettings(id);
    tail = &(*tail)->next;
  }
  return head;
}

// One object written as a list of its own (with a branch's children).
std::string ElementText(const CEffectSettings* s) {
  return WrittenText([&](std::FILE* f) {
    return WriteIntLine(f, s->GetTypeID()) && s->Write(f) &&
           (!s->IsBranch() || WriteEffectList(f, static_cast<const CBranchSettings*>(s)->children)) &&
           WriteIntLine(f, -1);
  });
}

// One object of every class that can be a list element, a branch holding a
// tag holding a list, so that every record and nesting kind is written.
CEffectSettings* MakeEveryKindList() {
  CEffectSettings* list = MakeList({0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 12, 13, 15});
  auto* branch = new (std::nothrow) CBranchSettings;
  auto* tag = new (std::nothrow) CTagSettings;
  tag->effects = MakeList({4, 2});
  branch->children = tag;
  tag->next = MakeList({13});
  CEffectSettings* last = list;
  while (last->next) last = last->next;
  last->next = branch;
  return list;
}

TEST(EffectList, EmptyListIsTheTerminatorAlone) {
  EXPECT_EQ(ListText(nullptr), "-1\n");
  EXPECT_EQ(ReadList("-1\n"), nullptr);
  EXPECT_EQ(ReadList(""), nullptr);
}

TEST(EffectList, BranchChildrenFollowTheBranchRecord) {
  ListHolder h;
  h.list = MakeList({3, 6, 2});
  auto* branch = static_cast<CBranchSettings*>(h.list->next);
  branch->children = MakeList({4});
  const std::string expected =
      "3\n1\n4278190335\n3\n1\n"          // outline
      "6\n1\nbranch\n"                    // branch record
      "4\n3\n4294901760\n4294967295\n10\n1\n0\n-1\n"  // its children
      "2\n1\n4278255615\n0.500000\n0\n"   // noise
      "-1\n";
  EXPECT_EQ(ListText(h.list), expected);

  ListHolder back;
  back.list = ReadList(expected);
  ASSERT_EQ(ListLength(back.list), 3);
  ASSERT_TRUE(back.list->next->IsBranch());
  const CEffectSettings* children = static_cast<CBranchSettings*>(back.list->next)->children;
  ASSERT_EQ(ListLength(children), 1);
  EXPECT_EQ(children->GetTypeID(), kBlurEffect);
  EXPECT_EQ(back.list->next->next->GetTypeID(), kNoiseEffect);
}

TEST(EffectList, EveryKindRoundTripsWithItsNesting) {
  ListHolder h;
  h.list = MakeEveryKindList();
  std::string text = ListText(h.list);
  ListHolder back;
  back.list = ReadList(text);
  EXPECT_EQ(ListLength(back.list), ListLength(h.list));
  EXPECT_EQ(ListText(back.list), text);
}

TEST(EffectList, ReadingEndsAtABackgroundAnUnknownIdOrTheEndOfInput) {
  const std::string outline = "3\n1\n4278190335\n3\n1\n";
  const std::string background = "14\n1\n0\n4294967295\n0\n0\n-1\n";
  struct Case {
    std::string text;
    int length;
  };
  const Case cases[] = {
      {outline + background + outline + "-1\n", 1},
      {outline + "99\n" + outline + "-1\n", 1},
      {outline + "-7\n" + outline + "-1\n", 1},
      {outline + outline, 2},                     // no terminator
      {outline + outline + "3\n1\n42\n", 2},      // last record cut short
      {outline + "x\n", 1},                       // not a number
  };
  for (const Case& c : cases) {
    ListHolder h;
    h.list = ReadList(c.text);
    EXPECT_EQ(ListLength(h.list), c.length) << c.text;
  }
}

TEST(EffectList, AnUnknownIdInANestedListEndsOnlyThatList) {
  // The branch's child list ends at 99; the outer list goes on with the
  // following tokens, which here are a noise record and the terminator.
  ListHolder h;
  h.list = ReadList("6\n1\nb\n3\n1\n255\n3\n1\n99\n2\n1\n5\n0.5\n0\n-1\n");
  ASSERT_EQ(ListLength(h.list), 2);
  EXPECT_EQ(ListLength(static_cast<CBranchSettings*>(h.list)->children), 1);
  EXPECT_EQ(h.list->next->GetTypeID(), kNoiseEffect);
}

// Branches nested n deep, each holding the next.
std::string NestedBranches(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "6\n1\nb\n";
  for (int i = 0; i <= n; ++i) text += "-1\n";
  return text;
}

int BranchDepth(const CEffectSettings* list) {
  int depth = 0;
  for (; list && list->IsBranch(); list = static_cast<const CBranchSettings*>(list)->children) ++depth;
  return depth;
}

TEST(EffectList, NestingIsBounded) {
  ListHolder within;
  within.list = ReadList(NestedBranches(kMaxEffectListNesting - 1));
  EXPECT_EQ(BranchDepth(within.list), kMaxEffectListNesting - 1);

  // One level too deep: the innermost list is refused, so no enclosing record
  // is complete and nothing is read; deep input costs no deep recursion.
  ListHolder beyond;
  beyond.list = ReadList(NestedBranches(kMaxEffectListNesting));
  EXPECT_EQ(beyond.list, nullptr);
  ListHolder far;
  far.list = ReadList(NestedBranches(100000));
  EXPECT_EQ(far.list, nullptr);
}

TEST(EffectList, CopyListMakesNewObjectsInOrder) {
  ListHolder h;
  h.list = MakeList({4, 2, 13});
  static_cast<CBlurSettings*>(h.list)->width = 17;
  CEffectSettings* copy = h.list->CopyList();
  ASSERT_EQ(ListLength(copy), 3);
  const CEffectSettings* s = h.list;
  for (const CEffectSettings* c = copy; c; c = c->next, s = s->next) {
    EXPECT_NE(c, s);
    EXPECT_EQ(c->GetTypeID(), s->GetTypeID());
  }
  EXPECT_EQ(static_cast<CBlurSettings*>(copy)->width, 17);
  DeleteEffectList(&copy);
  EXPECT_EQ(copy, nullptr);
  EXPECT_EQ(ListText(h.list).substr(0, 5), "4\n3\n4");  // the source is intact
  EXPECT_EQ(ListLength(h.list), 3);
}

TEST(EffectList, CopiesOfContainersOwnIndependentLists) {
  ListHolder source;
  source.list = MakeEveryKindList();
  // Every object, containers included, copies into an unlinked object with
  // the source's record.
  for (const CEffectSettings* s = source.list; s; s = s->next) {
    CEffectSettings* copy = s->Copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->next, nullptr) << EffectName(s->GetTypeID());
    EXPECT_EQ(ListText(copy), ElementText(s)) << EffectName(s->GetTypeID());
    DeleteEffectList(&copy);
  }
  // Destroying a copy leaves the source's nested lists intact.
  std::string before = ListText(source.list);
  CEffectSettings* copy = source.list->CopyList();
  DeleteEffectList(&copy);
  EXPECT_EQ(ListText(source.list), before);

  CBackgroundSettings background;
  background.effects = MakeList({3});
  CEffectSettings* bcopy = background.Copy();
  ASSERT_TRUE(bcopy);
  EXPECT_NE(static_cast<CBackgroundSettings*>(bcopy)->effects, background.effects);
  delete bcopy;
  EXPECT_EQ(background.effects->GetTypeID(), kOutlineEffect);
}

TEST(EffectList, AdditiveImageAndRenderedAlpha) {
  struct Case {
    std::initializer_list<int> ids;
    int additive;
  };
  const Case cases[] = {{{}, 1}, {{5, 9}, 1}, {{9}, 1}, {{5, 9, 3}, 0}, {{2}, 0}};
  for (const Case& c : cases) {
    ListHolder h;
    h.list = MakeList(c.ids);
    EXPECT_EQ(IsAdditiveImage(h.list), c.additive) << ListLength(h.list);
  }

  ListHolder h;
  h.list = MakeList({4, 8});
  static_cast<CBlurSettings*>(h.list)->blendAlpha = 0;
  EXPECT_EQ(HasRenderedAlpha(h.list), 1);
  static_cast<CShadowSettings*>(h.list->next)->blendAlpha = 0;
  EXPECT_EQ(HasRenderedAlpha(h.list), 0);
  EXPECT_EQ(HasRenderedAlpha(nullptr), 0);
}

// An effect whose rendering does not exist yet.
class CUnrenderable : public CEffectSettings {
 public:
  int GetTypeID() const override { return kStarEffect; }
  CEffectSettings* Copy() const override { return new (std::nothrow) CUnrenderable(*this); }
};

TEST(EffectList, FirstUnrenderableEffectIsTheFirstThatCannotRender) {
  ListHolder h;
  h.list = MakeList({12, 6, 10});
  EXPECT_EQ(FirstUnrenderableEffect(h.list), nullptr);  // containers render nothing
  h.list->next->next->next = new (std::nothrow) CUnrenderable;
  h.list->next->next->next->next = new (std::nothrow) CUnrenderable;
  EXPECT_EQ(FirstUnrenderableEffect(h.list), h.list->next->next->next);

  // Without a renderer, Render hands back no pixels.
  BITMAPINFOHEADER header;
  std::memset(&header, 0xAB, sizeof header);
  std::uint8_t dummy = 0;
  std::uint8_t* bits = &dummy;
  CCurveGroup* group = nullptr;
  CUnrenderable().Render(&group, &header, &bits);
  EXPECT_EQ(bits, nullptr);
  EXPECT_EQ(header.biWidth, 0);

  EXPECT_STREQ(EffectName(kShadowEffect), "Drop Shadow");
  EXPECT_STREQ(EffectName(kContourGradientEffect), "Contour Gradient");
  EXPECT_STREQ(EffectName(kBranchEffect), "Branch");
  EXPECT_STREQ(EffectName(16), "");
  EXPECT_STREQ(EffectName(-1), "");
}

TEST(EffectList, CopyAndReadSurviveEveryAllocationFailure) {
  ListHolder source;
  source.list = MakeEveryKindList();
  const std::string text = ListText(source.list);

  int points = WalkAllocationFailures([&] {
    CEffectSettings* copy = source.list->CopyList();
    bool same = ListText(copy) == text;
    DeleteEffectList(&copy);
    return same;
  });
  EXPECT_GT(points, 10);

  for (CEffectSettings* s = source.list; s; s = s->next) {
    WalkAllocationFailures([&] {
      CEffectSettings* copy = s->Copy();
      bool ok = copy && ListText(copy) == ElementText(s);
      delete copy;
      return ok;
    });
  }

  points = WalkAllocationFailures([&] {
    CEffectSettings* read = ReadList(text);
    bool same = ListText(read) == text;
    DeleteEffectList(&read);
    return same;
  });
  EXPECT_GT(points, 10);
}

}  // namespace
