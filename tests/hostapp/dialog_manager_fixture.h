// A host application with a plug-in whose resources are made in code, every
// dialog suite acquired through the basic suite, and a front end that feeds a
// list of events and records what it sees. The plug-in's procedures are plain
// functions; they reach the running test through DialogManagerTest::Current().
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "host/dialog_suites.h"
#include "hostapp/dialogs/dialog_front_end.h"
#include "hostapp/host_application.h"

// Ids of the test dialog's items.
enum TestItem : std::int32_t {
  // These ids match the items that TestResources adds to the dialog resource; kTree is not among
  // them.
  kOk = 1,
  kCancel = 2,
  kCheck = 10,
  kRadioA1 = 11,
  kRadioA2 = 12,
  kRadioB = 13,
  kSlider = 20,
  kNumber = 21,
  kText = 22,
  kList = 30,
  kCombo = 31,
  kSwatch = 40,
  kLabel = 41,
  kTree = 50,  // created at run time
};

// The id of the one dialog resource, passed to Modal by Run.
constexpr std::int32_t kTestDialog = 200;
constexpr std::int32_t kTestIcon = 300;
// The id of a string list; strings are keyed by this id together with an index counting from 0.
constexpr std::int32_t kTestStrings = 16000;

// Each helper fills only the fields that its event kind uses and leaves the rest at their
// defaults.
inline DialogEvent Click(std::int32_t item) {
  DialogEvent e;
  e.kind = DialogEvent::Kind::kClick;
  e.item = item;
  return e;
}
// intermediate marks a value set while still being changed, as a slider's drag would give.
inline DialogEvent Value(std::int32_t item, double value, bool intermediate = false) {
  DialogEvent e;
  e.kind = DialogEvent::Kind::kSetValue;
  e.item = item;
  e.value = value;
  e.intermediate = intermediate;
  return e;
}
inline DialogEvent Text(std::int32_t item, std::string text) {
  DialogEvent e;
  e.kind = DialogEvent::Kind::kSetText;
  e.item = item;
  e.text = std::move(text);
  return e;
}
// Each entry is a path of indices, one per nesting level: {1, 0} is the first child of the second
// top entry. The time reaches the entry track procedure; TakeEntryOne records it, as in "click
// zero down at 5".
inline DialogEvent Select(std::int32_t item, std::vector<std::vector<std::int32_t>> entries, std::int64_t time = 0) {
  DialogEvent e;
  e.kind = DialogEvent::Kind::kSelectEntries;
  e.item = item;
  e.entries = std::move(entries);
  e.time = time;
  return e;
}
inline DialogEvent Mouse(HostPointI point, std::int32_t action, std::int32_t modifiers = 0, std::int64_t time = 0) {
  DialogEvent e;
  e.kind = DialogEvent::Kind::kMouse;
  e.point = point;
  e.action = action;
  e.modifiers = modifiers;
  e.time = time;
  return e;
}
inline DialogEvent Close() {
  DialogEvent e;
  e.kind = DialogEvent::Kind::kClose;
  return e;
}

// What an item showed when its dialog closed.
struct ItemSnapshot {
  // Copied from the item's state in Closed.
  bool visible = false, enabled = false, boolean = false;
  float value = 0;
  std::string text;
  std::vector<bool> selected;  // the top list's entries
};

// Feeds the events in order, to whichever dialog asks, and records the calls
// it receives as lines of `log`.
class EventListFrontEnd : public DialogFrontEnd {
 public:
  // Records the display list's size rather than the list itself, so a draw procedure that ran
  // before opening shows up as a nonzero count.
  void Opened(const HostDialogObject& dialog) override {
    log.push_back("opened " + dialog.name);
    opened.push_back(dialog.display.size());
  }
  // Events are handed out once each in list order; when they run out it answers false. Tests that
  // reuse the front end assign a fresh one so that next returns to 0.
  bool NextEvent(const HostDialogObject&, DialogEvent* event) override {
    if (next == events.size()) return false;
    *event = events[next++];
    return true;
  }
  // Only the reason is kept; tests count these or expect none.
  void Rejected(const HostDialogObject&, const DialogEvent&, const std::string& why) override {
    rejections.push_back(why);
  }
  // Copies the whole list, so display always holds the latest drawing rather than an accumulation.
  void Changed(const HostDialogObject& dialog) override {
    log.push_back("changed");
    display = dialog.display;
  }
  // items is cleared first, so only the last closed dialog's items remain.
  void Closed(const HostDialogObject& dialog, std::int32_t endItem) override {
    log.push_back("closed " + std::to_string(endItem));
    display = dialog.display;
    items.clear();
    for (const auto& item : dialog.items) {
      ItemSnapshot s{item->visible, item->enabled, item->boolean, item->value, item->text, {}};
      // Only the item's top list is read, so entries of child lists never appear in selected.
      if (item->list)
        for (const auto& entry : item->list->entries) s.selected.push_back(entry->selected);
      items[item->id] = s;
    }
  }

  // Set by each test before Run; they are shared by every dialog that asks.
  std::vector<DialogEvent> events;
  std::size_t next = 0;
  std::vector<std::string> log;
  std::vector<std::string> rejections;
  std::vector<std::size_t> opened;  // display list sizes at opening
  DisplayList display;              // the last display list seen
  std::map<std::int32_t, ItemSnapshot> items;
};

class DialogManagerTest : public ::testing::Test {
 public:
  // current_ is set before anything else, and the plug-in, its resources and the front end are in
  // place before the suites are acquired.
  DialogManagerTest() {
    current_ = this;
    plugin = app.AddPlugin("dialog test", nullptr);
    app.SetPluginResources(plugin, TestResources());
    app.SetDialogFrontEnd(&front);
    const BasicSuite* basic = app.Basic();
    // slot has the type of the member it points at, so the table is cast to that member's suite
    // type; EXPECT_EQ records a failed acquire without stopping the constructor.
    auto get = [basic](const char* name, std::int32_t version, auto** slot) {
      const void* table = nullptr;
      EXPECT_EQ(basic->AcquireSuite(name, version, &table), kHostNoErr) << name;
      *slot = static_cast<std::remove_pointer_t<decltype(slot)>>(table);
    };
    get(kDialogSuiteName, kDialogSuiteVersion, &dialogs);
    get(kItemSuiteName, kItemSuiteVersion, &items);
    get(kListSuiteName, kListSuiteVersion, &lists);
    get(kEntrySuiteName, kEntrySuiteVersion, &entries);
    get(kHierarchyListSuiteName, kHierarchyListSuiteVersion, &trees);
    get(kListEntrySuiteName, kListEntrySuiteVersion, &treeEntries);
    get(kDrawerSuiteName, kDrawerSuiteVersion, &drawer);
    get(kTrackerSuiteName, kTrackerSuiteVersion, &tracker);
    get(kNotifierSuiteName, kNotifierSuiteVersion, &notifier);
    get(kDialogBasicSuiteName, kDialogBasicSuiteVersion, &strings);
    get(kIconSuiteName, kIconSuiteVersion, &icons);
  }
  // Current() is only valid while a test object lives.
  ~DialogManagerTest() override { current_ = nullptr; }

  static DialogManagerTest& Current() { return *current_; }

  // A 200 x 150 dialog: radios A1 and A2 share group "a" while B stands alone in "b"; the slider
  // runs 0-1000 and the number 0-100; two strings; one 3 x 2 icon.
  static PluginResources TestResources() {
    PluginResources r;
    DialogResource d;
    d.id = kTestDialog;
    d.caption = "Test";
    d.width = 200;
    d.height = 150;
    auto add = [&d](std::int32_t id, DialogItemKind kind, const char* label, HostRect rect, const char* group = "",
                    float minimum = 0, float maximum = 0) {
      d.items.push_back({id, kind, label, rect, group, minimum, maximum, 0});
    };
    add(kOk, DialogItemKind::kDefaultButton, "OK", {140, 120, 190, 140});
    add(kCancel, DialogItemKind::kButton, "Cancel", {80, 120, 130, 140});
    add(kCheck, DialogItemKind::kCheckBox, "Check", {10, 10, 60, 20});
    add(kRadioA1, DialogItemKind::kRadio, "A1", {10, 25, 40, 35}, "a");
    add(kRadioA2, DialogItemKind::kRadio, "A2", {45, 25, 75, 35}, "a");
    add(kRadioB, DialogItemKind::kRadio, "B", {80, 25, 110, 35}, "b");
    add(kSlider, DialogItemKind::kSlider, "", {10, 40, 110, 50}, "", 0, 1000);
    add(kNumber, DialogItemKind::kIntegerField, "", {120, 40, 150, 50}, "", 0, 100);
    add(kText, DialogItemKind::kTextField, "", {10, 55, 110, 65});
    add(kList, DialogItemKind::kList, "", {10, 70, 60, 110});
    add(kCombo, DialogItemKind::kComboBox, "", {70, 70, 120, 80});
    add(kSwatch, DialogItemKind::kGroupBox, "", {130, 70, 150, 90});
    add(kLabel, DialogItemKind::kStaticText, "Label", {130, 95, 190, 105});
    r.dialogs.push_back(d);
    r.strings[{kTestStrings, 0}] = "Contour Gradient";
    r.strings[{kTestStrings, 1}] = "Blur";
    // 3 x 2 pixels at 4 bytes each gives 24 bytes, all 0x80.
    r.icons.push_back({kTestIcon, 3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 0x80)});
    return r;
  }

  // Runs the test dialog; fails the test when Modal does not succeed.
  std::int32_t Run(DialogInitProc init) {
    // Stays -1 if Modal does not write the ending item.
    std::int32_t ended = -1;
    EXPECT_EQ(dialogs->Modal(plugin, "test", kTestDialog, 0, init, nullptr, &ended), kHostNoErr);
    return ended;
  }

  // Returns null when the lookup fails, with the failure already recorded against the id.
  HostItem Item(HostDialog dialog, std::int32_t id) {
    HostItem item = nullptr;
    EXPECT_EQ(dialogs->GetItem(dialog, id, &item), kHostNoErr) << id;
    return item;
  }

  HostApplication app;
  HostPluginRef plugin = nullptr;
  EventListFrontEnd front;
  std::vector<std::string> calls;  // what the procedures saw, in order
  const DialogSuite* dialogs = nullptr;
  const ItemSuite* items = nullptr;
  const ListSuite* lists = nullptr;
  const EntrySuite* entries = nullptr;
  const HierarchyListSuite* trees = nullptr;
  const ListEntrySuite* treeEntries = nullptr;
  const DrawerSuite* drawer = nullptr;
  const TrackerSuite* tracker = nullptr;
  const NotifierSuite* notifier = nullptr;
  const DialogBasicSuite* strings = nullptr;
  const IconSuite* icons = nullptr;

 private:
  // Read by Current(); inline lets the header define it without a separate source file.
  static inline DialogManagerTest* current_ = nullptr;
};
