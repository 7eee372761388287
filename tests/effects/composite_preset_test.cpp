#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/composite_preset.h"
#include "effects/effect_list.h"
#include "effects/shadow_settings.h"
#include "effects/star_settings.h"
#include "text_file.h"

namespace {

struct Preset {
  std::int32_t deleteOriginal = -7;
  CBackgroundSettings background;
  CEffectSettings* list = nullptr;
  bool ok = false;
  ~Preset() { DeleteEffectList(&list); }
};

void Read(const std::string& text, Preset* p) {
  p->ok = ReadText(text, [&](std::FILE* f) {
    return ReadCompositePreset(f, &p->deleteOriginal, &p->background, &p->list);
  });
}

std::string Written(const Preset& p) {
  bool ok = false;
  std::string text = WrittenText(
      [&](std::FILE* f) { return WriteCompositePreset(f, p.deleteOriginal, p.background, p.list); },
      &ok);
  EXPECT_TRUE(ok);
  return text;
}

TEST(CompositePreset, CurrentLayoutRoundTrips) {
  Preset p;
  p.deleteOriginal = 1;
  p.background.kind = 2;
  p.background.color = 0xFF102030u;
  p.background.boundaryWidth = 12;
  p.background.boundaryHeight = 7;
  p.background.effects = new (std::nothrow) CStarSettings;
  p.list = new (std::nothrow) CBlurSettings;
  p.list->next = new (std::nothrow) CShadowSettings;
  const std::string text = Written(p);
  EXPECT_EQ(text.substr(0, 4), "2\n1\n");  // version, flag, then the background record

  Preset back;
  Read(text, &back);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.deleteOriginal, 1);
  EXPECT_EQ(back.background.kind, 2);
  EXPECT_EQ(back.background.color, 0xFF102030u);
  EXPECT_EQ(back.background.boundaryWidth, 12);
  EXPECT_EQ(back.background.boundaryHeight, 7);
  ASSERT_NE(back.background.effects, nullptr);
  EXPECT_EQ(back.background.effects->GetTypeID(), kStarEffect);
  ASSERT_NE(back.list, nullptr);
  EXPECT_EQ(back.list->GetTypeID(), kBlurEffect);
  ASSERT_NE(back.list->next, nullptr);
  EXPECT_EQ(back.list->next->GetTypeID(), kShadowEffect);
  EXPECT_EQ(Written(back), text);
}

TEST(CompositePreset, OlderLayoutGivesASolidBackgroundOfItsColour) {
  Preset p;
  p.background.kind = 2;  // replaced, effects and all
  p.background.effects = new (std::nothrow) CStarSettings;
  // Flag 1, a ramp stop (position, red, green, blue), then a list of a blur.
  Read("1\n0.5\n10 20 30\n4\n3\n4278190335\n4294967295\n10\n1\n0\n-1\n", &p);
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.deleteOriginal, 1);
  EXPECT_EQ(p.background.kind, 0);
  EXPECT_EQ(p.background.color, 0xFF1E140Au);  // alpha 255, blue 30, green 20, red 10
  EXPECT_EQ(p.background.effects, nullptr);
  ASSERT_NE(p.list, nullptr);
  EXPECT_EQ(p.list->GetTypeID(), kBlurEffect);
  EXPECT_EQ(static_cast<CBlurSettings*>(p.list)->width, 10);
  // Written back, it takes the current layout.
  EXPECT_EQ(Written(p).substr(0, 6), "2\n1\n1\n");
}

TEST(CompositePreset, MalformedInputIsReported) {
  const char* cases[] = {
      "",                           // nothing
      "2\n",                        // no flag
      "2\n0\n1\n0\n",               // background record cut short
      "2\n0\n1\n0\n4294967295\n0\n0\n-1\n4\n3\n",  // effect list cut short
      "2\n0\n1\n0\n4294967295\n0\n0\n-1\n",        // no effect list at all
      "0\n0.5\n10 20\n",            // older: colour cut short
      "0\n0.5\n10 20 300\n-1\n",    // older: colour byte out of range
      "0\nx\n",                     // older: position not a number
  };
  for (const char* text : cases) {
    Preset p;
    Read(text, &p);
    EXPECT_FALSE(p.ok) << text;
  }
}

}  // namespace
