// What a draw procedure paints is recorded as the dialog's display list;
// icons and strings come from the plug-in's resources.
#include <cstring>

#include "dialog_manager_fixture.h"

namespace {

using T = DialogManagerTest;
using Kind = DrawOp::Kind;

// Filled by InstallPainter from the plug-in's icon resource and drawn by PaintEverything; a global
// because both are plain functions, so the test must destroy it at the end.
HostIcon gIcon = nullptr;
// Counts calls to PaintEverything across the dialog's life; being global, the test resets it to
// zero before running.
int gDraws = 0;

// Paints a little of everything: a swatch, its frame, an oval, a line, a
// triangle, a 2 x 2 picture whose rows lie 12 bytes apart, and the icon.
void PaintEverything(HostDialog dialog, HostDrawer d) {
  // Draw procedures get no test object, so the fixture is reached through the static pointer that
  // the constructor set.
  T& t = T::Current();
  ++gDraws;
  // The test expects the display list to begin with the colour set below, so this default drawing
  // adds no entry to the recorded list.
  t.dialogs->DefaultDraw(dialog, d);
  HostRect bounds{};
  t.drawer->GetBoundsRect(d, &bounds);
  EXPECT_EQ(bounds.right, 400);
  EXPECT_EQ(bounds.bottom, 300);
  // The green channel differs from the others so that display[0] can show each channel is carried
  // through on its own.
  const HostRGBColor red{0xFFFF, 0x0101, 0};
  t.drawer->SetRGBColor(d, &red);
  // Used by the fill, the frame and the oval alike; its right edge, 297, is read back from
  // display[1].
  const HostRect swatch{260, 140, 297, 177};
  t.drawer->FillRect(d, &swatch);
  t.drawer->FrameRect(d, &swatch);
  t.drawer->FrameOval(d, &swatch);
  const HostPointI from{1, 2}, to{30, 40};
  t.drawer->DrawLine(d, &from, &to);
  const HostPointI triangle[3] = {{0, 0}, {10, 0}, {5, 8}};
  t.drawer->FillPolygon(d, triangle, 3);
  // Two rows of 12 bytes; each byte holds its own index, so the bytes the picture keeps can be
  // read straight off the recorded pixels.
  std::uint8_t pixels[24];
  for (int i = 0; i < 24; ++i) pixels[i] = static_cast<std::uint8_t>(i);
  const HostPointI at{50, 60};
  // A 2 x 2 picture at 4 bytes a pixel takes 8 bytes of each 12-byte row, so bytes 8-11 and 20-23
  // are padding and are not recorded.
  t.drawer->DrawPicture(d, &at, pixels, 2, 2, 12);
  // Pictures beyond 4096 pixels a side, or rows shorter than the width, are refused.
  EXPECT_EQ(t.drawer->DrawPicture(d, &at, pixels, 4097, 1, 4097 * 4), kHostBadParameterErr);
  // A row of 7 bytes is shorter than 2 pixels of 4 bytes each; refused calls add nothing, which
  // keeps the list at 8 entries.
  EXPECT_EQ(t.drawer->DrawPicture(d, &at, pixels, 2, 2, 7), kHostBadParameterErr);
  // A polygon needs at least one point; zero is refused before anything is recorded.
  EXPECT_EQ(t.drawer->FramePolygon(d, triangle, 0), kHostBadParameterErr);
  // Drawn at the same point as the picture; its recorded size comes from the icon resource, 3 by
  // 2.
  t.drawer->DrawIcon(d, gIcon, &at);
}

// Serves as the dialog's init procedure; it returns SetDrawProc's error so that a failed install
// makes Modal fail.
HostErr InstallPainter(HostDialog dialog) {
  T& t = T::Current();
  EXPECT_EQ(t.icons->GetFromResource(t.plugin, kTestIcon, &gIcon), kHostNoErr);
  return t.dialogs->SetDrawProc(dialog, PaintEverything);
}

TEST_F(DialogManagerTest, DrawingIsRecordedAsTheDisplayList) {
  gDraws = 0;
  // The check box click changes the dialog and causes the second drawing; the OK click ends it.
  front.events = {Click(kCheck), Click(kOk)};
  Run(InstallPainter);
  ASSERT_EQ(front.opened.size(), 1u);
  const std::vector<Kind> kinds = {Kind::kColor, Kind::kFillRect, Kind::kFrameRect, Kind::kFrameOval,
                                   Kind::kLine,  Kind::kFillPolygon, Kind::kPicture, Kind::kIcon};
  // opened[0] is the size of the display list at the moment the front end saw the dialog open, so
  // 8 shows the painter had already run.
  EXPECT_EQ(front.opened[0], kinds.size()) << "drawn once before it opened";
  EXPECT_EQ(gDraws, 2) << "and again after the check box changed";
  // display keeps only the last list seen; 8 rather than 16 after two drawings shows each drawing
  // replaces the list.
  ASSERT_EQ(front.display.size(), kinds.size()) << "each drawing starts a new list";
  for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(front.display[i].kind, kinds[i]) << i;
  EXPECT_EQ(front.display[0].colour.red, 0xFFFF);
  EXPECT_EQ(front.display[0].colour.green, 0x0101);
  EXPECT_EQ(front.display[1].rect.right, 297);
  EXPECT_EQ(front.display[4].points[1].y, 40);
  EXPECT_EQ(front.display[5].points.size(), 3u);
  const DrawOp& picture = front.display[6];
  EXPECT_EQ(picture.rect.left, 50);
  // The bottom is at.y 60 plus the height 2.
  EXPECT_EQ(picture.rect.bottom, 62);
  // The rows' padding is left behind: bytes 0-7 and 12-19.
  const std::vector<std::uint8_t> packed = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16, 17, 18, 19};
  EXPECT_EQ(picture.pixels, packed);
  const DrawOp& icon = front.display[7];
  EXPECT_EQ(icon.iconId, kTestIcon);
  // The resource icon is 3 wide and 2 high, so the recorded rect spans those sizes from its
  // drawing point.
  EXPECT_EQ(icon.rect.right - icon.rect.left, 3);
  EXPECT_EQ(icon.rect.bottom - icon.rect.top, 2);
  // gIcon outlives the dialog, so it is destroyed here rather than by the painter.
  EXPECT_EQ(icons->DestroyIcon(gIcon), kHostNoErr);
}

TEST_F(DialogManagerTest, WithoutADrawProcedureNothingIsRecorded) {
  front.events = {Click(kCheck), Click(kOk)};
  // No init procedure, so no draw procedure is ever installed.
  Run(nullptr);
  ASSERT_EQ(front.opened.size(), 1u);
  // Even the redraw after the check box click records nothing.
  EXPECT_EQ(front.opened[0], 0u);
  EXPECT_TRUE(front.display.empty());
}

TEST_F(DialogManagerTest, IconsComeFromThePluginsResources) {
  HostIcon icon = nullptr;
  std::int32_t width = 0, height = 0;
  ASSERT_EQ(icons->GetFromResource(plugin, kTestIcon, &icon), kHostNoErr);
  EXPECT_EQ(icons->GetSize(icon, &width, &height), kHostNoErr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_EQ(icons->DestroyIcon(icon), kHostNoErr);
  // After DestroyIcon the handle is dead: asking its size and destroying it again are both
  // refused.
  EXPECT_EQ(icons->GetSize(icon, &width, &height), kHostBadParameterErr);
  EXPECT_EQ(icons->DestroyIcon(icon), kHostBadParameterErr);
  // Only kTestIcon exists among the plug-in's icons, so the next id is refused.
  EXPECT_EQ(icons->GetFromResource(plugin, kTestIcon + 1, &icon), kHostBadParameterErr);
}

TEST_F(DialogManagerTest, StringsComeFromThePluginsStringLists) {
  struct Case {
    std::int32_t list, index, maxLength;
    HostErr error;
    const char* text;
  } cases[] = {
      {kTestStrings, 1, kStringBufferSize, kHostNoErr, "Blur"},
      {kTestStrings, 0, kStringBufferSize, kHostNoErr, "Contour Gradient"},
      {kTestStrings, 0, 8, kHostNoErr, "Contour"},
      {kTestStrings, 0, 1, kHostNoErr, ""},
      {kTestStrings, 0, 0, kHostBadParameterErr, "untouched"},
      {kTestStrings, 2, kStringBufferSize, kHostBadParameterErr, "untouched"},
      {kTestStrings + 1, 0, kStringBufferSize, kHostBadParameterErr, "untouched"},
  };
  // Each case starts from a buffer holding "untouched", so a refused call is shown to leave it
  // unwritten. Indices count from 0; maxLength counts the terminator, so 8 gives "Contour" (7
  // characters plus NUL) and 1 gives an empty string.
  for (const Case& c : cases) {
    char buffer[kStringBufferSize];
    std::strcpy(buffer, "untouched");
    EXPECT_EQ(strings->GetIndexString(plugin, c.list, c.index, buffer, c.maxLength), c.error) << c.index;
    EXPECT_STREQ(buffer, c.text) << c.list << "/" << c.index << " in " << c.maxLength;
  }
}

// Each suite is acquired and released at its own version; one version higher must not be found.
TEST_F(DialogManagerTest, EveryDialogSuiteIsHandedOutByTheBasicSuite) {
  struct Case {
    const char* name;
    std::int32_t version;
  } cases[] = {{kDialogSuiteName, kDialogSuiteVersion},
               {kItemSuiteName, kItemSuiteVersion},
               {kListSuiteName, kListSuiteVersion},
               {kEntrySuiteName, kEntrySuiteVersion},
               {kHierarchyListSuiteName, kHierarchyListSuiteVersion},
               {kListEntrySuiteName, kListEntrySuiteVersion},
               {kDrawerSuiteName, kDrawerSuiteVersion},
               {kTrackerSuiteName, kTrackerSuiteVersion},
               {kNotifierSuiteName, kNotifierSuiteVersion},
               {kDialogBasicSuiteName, kDialogBasicSuiteVersion},
               {kIconSuiteName, kIconSuiteVersion},
               {kSystemSuiteName, kSystemSuiteVersion}};
  const BasicSuite* basic = app.Basic();
  for (const Case& c : cases) {
    const void* table = nullptr;
    EXPECT_EQ(basic->AcquireSuite(c.name, c.version, &table), kHostNoErr) << c.name;
    EXPECT_NE(table, nullptr) << c.name;
    EXPECT_EQ(basic->ReleaseSuite(c.name, c.version), kHostNoErr) << c.name;
    EXPECT_EQ(basic->AcquireSuite(c.name, c.version + 1, &table), kHostSuiteNotFoundErr) << c.name;
  }
}

}  // namespace
