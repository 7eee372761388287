// The plug-in's own resource file on the dialog manager: every dialog it
// holds opens laid out in pixels and is confirmed by the built-in front end.
#include <gtest/gtest.h>

#include <string>

#include "host/dialog_suites.h"
#include "hostapp/dialogs/confirming_front_end.h"
#include "hostapp/host_application.h"

namespace {

// The built-in front end, checking each dialog against its resource as it opens.
class CheckingFrontEnd : public ConfirmingFrontEnd {
 public:
  // Runs the base class's handling first, so the dialog is still confirmed as the built-in front
  // end would confirm it. It then compares the opened dialog with the resource set just before
  // Modal. Sizes and item rectangles in the resource are in dialog units, so each must come out
  // multiplied by kPixelsPerDialogUnit; for example, a width of 100 is expected as 100 *
  // kPixelsPerDialogUnit.
  void Opened(const HostDialogObject& dialog) override {
    ConfirmingFrontEnd::Opened(dialog);
    ASSERT_TRUE(resource);
    EXPECT_EQ(dialog.width, resource->width * kPixelsPerDialogUnit) << resource->id;
    EXPECT_EQ(dialog.height, resource->height * kPixelsPerDialogUnit) << resource->id;
    // A count mismatch stops the checks for this dialog here, so the loop below never indexes past
    // the end of either vector.
    ASSERT_EQ(dialog.items.size(), resource->items.size()) << resource->id;
    for (std::size_t i = 0; i < dialog.items.size(); ++i) {
      const HostRect& r = resource->items[i].rect;
      const HostRect& b = dialog.items[i]->bounds;
      EXPECT_EQ(b.left, r.left * kPixelsPerDialogUnit) << resource->id << " item " << i;
      EXPECT_EQ(b.bottom, r.bottom * kPixelsPerDialogUnit) << resource->id << " item " << i;
      // Only list and combo box items are expected to carry a list; an item of any other kind must
      // have none.
      EXPECT_EQ(dialog.items[i]->list != nullptr, resource->items[i].kind == DialogItemKind::kList ||
                                                      resource->items[i].kind == DialogItemKind::kComboBox)
          << resource->id << " item " << i;
    }
    // Reached only when no ASSERT above failed, because a failing ASSERT returns early; the count
    // is later compared with the number of dialogs in the file.
    ++opened;
  }
  const DialogResource* resource = nullptr;
  int opened = 0;
};

// Fetches the dialog suite's table through the basic suite. If the suite cannot be acquired, the
// EXPECT records the failure and the table returned is null.
const DialogSuite* DialogSuiteOf(HostApplication& app) {
  const void* table = nullptr;
  EXPECT_EQ(app.Basic()->AcquireSuite(kDialogSuiteName, kDialogSuiteVersion, &table), kHostNoErr);
  return static_cast<const DialogSuite*>(table);
}

TEST(DialogManagerResourcesTest, EveryDialogOfThePluginsFileOpensAndIsConfirmed) {
  HostApplication app;
  HostPluginRef plugin = app.AddPlugin("Quillfire", nullptr);
  std::string error;
  ASSERT_TRUE(app.LoadPluginResources(plugin, QF_RESOURCES_FILE, &error)) << error;
  const PluginResources* resources = app.PluginResourcesOf(plugin);
  ASSERT_TRUE(resources);
  ASSERT_FALSE(resources->dialogs.empty());
  CheckingFrontEnd front;
  app.SetDialogFrontEnd(&front);
  const DialogSuite* dialogs = DialogSuiteOf(app);
  for (const DialogResource& d : resources->dialogs) {
    front.resource = &d;
    std::int32_t ended = -1;
    // No init procedure is given, so each dialog runs with its items' default reactions only.
    ASSERT_EQ(dialogs->Modal(plugin, d.caption.c_str(), d.id, 0, nullptr, nullptr, &ended), kHostNoErr) << d.id;
    // The confirming front end ends the dialog with the OK item only when the resource holds a
    // button or default button with that id; otherwise the dialog ends as Cancel.
    bool hasOk = false;
    for (const DialogItemResource& item : d.items)
      hasOk = hasOk || (item.id == kDialogOkItem && (item.kind == DialogItemKind::kButton ||
                                                      item.kind == DialogItemKind::kDefaultButton));
    EXPECT_EQ(ended, hasOk ? kDialogOkItem : kDialogCancelItem) << d.id;
  }
  EXPECT_EQ(front.opened, static_cast<int>(resources->dialogs.size()));
}

TEST(DialogManagerResourcesTest, APluginWhoseResourcesCannotBeReadHasNoDialogs) {
  HostApplication app;
  HostPluginRef plugin = app.AddPlugin("Quillfire", nullptr);
  std::string error;
  // A path that does not exist must fail to load, give a non-empty one-line message and leave the
  // plug-in with no resources at all.
  EXPECT_FALSE(app.LoadPluginResources(plugin, std::string(QF_RESOURCES_FILE) + ".missing", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(app.PluginResourcesOf(plugin), nullptr);
  std::int32_t ended = -1;
  // With nothing loaded, even a dialog id is refused as a bad parameter, and ended keeps its
  // initial -1.
  EXPECT_EQ(DialogSuiteOf(app)->Modal(plugin, "Preset Name", 105, 0, nullptr, nullptr, &ended), kHostBadParameterErr);
  EXPECT_EQ(ended, -1);
}

}  // namespace
