// The plug-in's dialogs on the real host application: the plug-in's resource
// file loaded, every suite acquired, and the dialogs answered by a dialog
// script. A recorder between the host and the script keeps what the tests
// look at: which dialogs opened, and each dialog's items and drawing as it
// closed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/plugin_suites.h"
#include "hostapp/dialogs/dialog_json.h"
#include "hostapp/dialogs/script_front_end.h"
#include "hostapp/host_application.h"

// An item as the dialog showed it when it closed.
struct SeenItem {
  bool visible = false;
  bool boolean = false;
  std::string text;
  bool textSelected = false;
};

// A dialog as it opened or closed.
struct SeenDialog {
  std::int32_t endItem = 0;
  std::map<std::int32_t, SeenItem> items;
  DisplayList display;
};

// Hands every call on to the script and records what passes.
class RecordingFrontEnd : public DialogFrontEnd {
 public:
  explicit RecordingFrontEnd(DialogScript script) : script_(std::move(script)) {}

  void Opened(const HostDialogObject& dialog) override {
    opened.emplace_back(dialog.name, Snapshot(dialog, 0));
    script_.Opened(dialog);
  }
  bool NextEvent(const HostDialogObject& dialog, DialogEvent* event) override {
    return script_.NextEvent(dialog, event);
  }
  void Rejected(const HostDialogObject& dialog, const DialogEvent& event,
                const std::string& why) override {
    script_.Rejected(dialog, event, why);
  }
  void Changed(const HostDialogObject& dialog) override { script_.Changed(dialog); }
  void Closed(const HostDialogObject& dialog, std::int32_t endItem) override {
    closed.emplace_back(dialog.name, Snapshot(dialog, endItem));
    script_.Closed(dialog, endItem);
  }
  void Beeped() override {
    ++beeps;
    script_.Beeped();
  }

  // True when the script was met: no rejected event, failed expectation or
  // unused answer.
  bool Finish() { return script_.Finish(); }
  const std::vector<std::string>& Errors() const { return script_.Errors(); }

  // How often a dialog of that name opened.
  int Opens(const std::string& name) const {
    int n = 0;
    for (const auto& o : opened) n += o.first == name;
    return n;
  }
  // The last dialog of that name to open or to close; fails the test when
  // none did.
  const SeenDialog& LastOpened(const std::string& name) const { return Last(opened, name); }
  const SeenDialog& LastClosed(const std::string& name) const { return Last(closed, name); }

  using Seen = std::vector<std::pair<std::string, SeenDialog>>;
  Seen opened;
  Seen closed;
  int beeps = 0;  // the host's beeps heard

 private:
  static SeenDialog Snapshot(const HostDialogObject& dialog, std::int32_t endItem) {
    SeenDialog seen;
    seen.endItem = endItem;
    for (const auto& item : dialog.items) {
      seen.items[item->id] = SeenItem{item->visible, item->boolean, item->text, item->textSelected};
    }
    seen.display = dialog.display;
    return seen;
  }
  static const SeenDialog& Last(const Seen& seen, const std::string& name) {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
      if (it->first == name) return it->second;
    }
    ADD_FAILURE() << "no dialog " << name << " seen";
    static const SeenDialog kNone;
    return kNone;
  }

  ScriptFrontEnd script_;
};

class DialogScriptTest : public ::testing::Test {
 protected:
  DialogScriptTest() {
    plugin = app.AddPlugin("Quillfire", nullptr);
    loaded = app.LoadPluginResources(plugin, QF_RESOURCES_FILE, &loadError);
    scope = std::make_unique<SuiteScope>(app.Basic());
  }
  ~DialogScriptTest() override {
    app.SetDialogFrontEnd(nullptr);
    scope.reset();
  }

  void SetUp() override {
    ASSERT_TRUE(loaded) << loadError;
    ASSERT_EQ(scope->Error(), kHostNoErr);
  }

  // The script answers the dialogs from now on (replacing any earlier one).
  RecordingFrontEnd& Answer(const std::string& json) {
    DialogScript script;
    std::string error;
    EXPECT_TRUE(ReadDialogScript(json, &script, &error)) << error << "\n" << json;
    front = std::make_unique<RecordingFrontEnd>(std::move(script));
    app.SetDialogFrontEnd(front.get());
    return *front;
  }

  // Every answer was used and met.
  void ExpectScriptMet() {
    ASSERT_TRUE(front);
    const bool met = front->Finish();
    std::string lines;
    for (const std::string& e : front->Errors()) lines += e + "\n";
    EXPECT_TRUE(met) << lines;
  }

  // An item's rectangle in dialog pixels, from the plug-in's resources.
  HostRect ItemPixels(std::int32_t dialogId, std::int32_t itemId) const {
    const PluginResources* resources = app.PluginResourcesOf(plugin);
    const DialogResource* dialog = resources ? resources->FindDialog(dialogId) : nullptr;
    if (dialog) {
      for (const DialogItemResource& item : dialog->items) {
        if (item.id == itemId) {
          const HostRect& r = item.rect;
          return HostRect{r.left * kPixelsPerDialogUnit, r.top * kPixelsPerDialogUnit,
                          r.right * kPixelsPerDialogUnit, r.bottom * kPixelsPerDialogUnit};
        }
      }
    }
    ADD_FAILURE() << "no item " << itemId << " in dialog " << dialogId;
    return HostRect{};
  }

  // The colour the display list fills `rect` with last; false when it does
  // not fill it.
  static bool FillColourOf(const DisplayList& display, const HostRect& rect, HostRGBColor* colour) {
    HostRGBColor current{};
    bool found = false;
    for (const DrawOp& op : display) {
      if (op.kind == DrawOp::Kind::kColor) current = op.colour;
      if (op.kind == DrawOp::Kind::kFillRect && op.rect.left == rect.left &&
          op.rect.top == rect.top && op.rect.right == rect.right && op.rect.bottom == rect.bottom) {
        *colour = current;
        found = true;
      }
    }
    return found;
  }

  HostApplication app;
  HostPluginRef plugin = nullptr;
  bool loaded = false;
  std::string loadError;
  std::unique_ptr<SuiteScope> scope;
  std::unique_ptr<RecordingFrontEnd> front;
};
