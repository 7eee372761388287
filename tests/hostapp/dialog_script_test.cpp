// Dialogs answered by a dialog script: the plug-in's dialogs through the
// dialog suites, and the host's own message boxes and colour chooser.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "host/dialog_suites.h"
#include "hostapp/dialogs/host_dialogs.h"
#include "hostapp/dialogs/script_front_end.h"
#include "hostapp/host_application.h"

namespace {

using nlohmann::json;

// These item ids appear again as bare numbers inside the JSON scripts below (1005, 1006, 1010,
// 1003, 1032), so changing one here means changing every script that names it.
constexpr std::int32_t kTestDialog = 500;
constexpr std::int32_t kNameField = 1005;
// Text events sent to it are rejected; one failure case checks this by finding 1006 in the error
// line.
constexpr std::int32_t kLockedField = 1006;  // disabled by the initialisation
constexpr std::int32_t kAmountSlider = 1010;
constexpr std::int32_t kBox = 1003;
constexpr std::int32_t kChoices = 1032;
// Its resource rectangle 10, 90, 110, 140 appears in the trace as the pixel rectangle 20, 180,
// 220, 280, with every coordinate doubled; the scripted mouse point (40, 200) lies inside that.
constexpr std::int32_t kCanvas = 1040;  // a custom control the dialog paints

// Suite tables filled by the fixture's SetUp. The dialog procedures below are plain functions with
// no fixture to reach, so they read the suites from here.
const DialogSuite* gDialog = nullptr;
const ItemSuite* gItem = nullptr;
const ListSuite* gList = nullptr;
const EntrySuite* gEntry = nullptr;
const DrawerSuite* gDrawer = nullptr;
const TrackerSuite* gTracker = nullptr;
const SystemSuite* gSystem = nullptr;
const MessageSuite* gMessage = nullptr;

// Builds one item resource. Only sliders get a maximum, 1000, so the scripted values 250.5 and 300
// lie in range; an untouched slider reports 0, as the case expecting 500 shows.
DialogItemResource Item(std::int32_t id, DialogItemKind kind, const char* label, HostRect rect) {
  DialogItemResource item;
  item.id = id;
  item.kind = kind;
  item.label = label;
  item.rect = rect;
  if (kind == DialogItemKind::kSlider) item.maximum = 1000;
  return item;
}

// The dialog the tests open: two text fields, a slider, a check box, a list, the painted canvas,
// then Cancel and OK. The scripts refer to Cancel and OK as items 2 and 1.
DialogResource TestResource() {
  DialogResource r;
  r.id = kTestDialog;
  r.caption = "Script Test";
  r.width = 250;
  r.height = 170;
  r.items = {Item(kNameField, DialogItemKind::kTextField, "", {10, 10, 110, 24}),
             Item(kLockedField, DialogItemKind::kTextField, "", {10, 30, 110, 44}),
             Item(kAmountSlider, DialogItemKind::kSlider, "", {10, 50, 110, 64}),
             Item(kBox, DialogItemKind::kCheckBox, "Box", {10, 70, 110, 84}),
             Item(kChoices, DialogItemKind::kList, "", {120, 10, 240, 80}),
             Item(kCanvas, DialogItemKind::kGroupBox, "", {10, 90, 110, 140}),
             Item(kDialogCancelItem, DialogItemKind::kButton, "Cancel", {140, 150, 190, 164}),
             Item(kDialogOkItem, DialogItemKind::kDefaultButton, "OK", {200, 150, 240, 164})};
  return r;
}

// What the test dialog's procedures saw, reached through the dialog's user data.
struct Recorder {
  // When false, InitTestDialog gives OK a notify procedure that does nothing, so clicking OK
  // leaves the dialog open.
  bool okEndsDialog = true;
  bool chooseOnMouseUp = false;  // mouse up opens the colour chooser
  // One entry per call of TrackCanvas, with the time and the action at the same index.
  std::vector<std::int64_t> mouseTimes;
  std::vector<std::int32_t> mouseActions;
  // Handed to the chooser, which overwrites it on a pick. The low byte is red, so the chooser
  // opens showing "#112233"; a pick clears the top byte, giving 0x000080FF after "#FF8000".
  std::uint32_t colour = 0xFF332211;
  // Written by the chooser: true when confirmed, false on Cancel or an unreadable answer.
  bool picked = false;
};

// Recovers the Recorder that RunTestDialog passed to Modal as user data; every procedure of the
// test dialog depends on it.
Recorder* RecorderOf(HostDialog d) {
  void* data = nullptr;
  EXPECT_EQ(gDialog->GetUserData(d, &data), kHostNoErr);
  return static_cast<Recorder*>(data);
}

// Looks an item up by id; a failed lookup counts as a test failure and returns null.
HostItem ItemOf(HostDialog d, std::int32_t id) {
  HostItem item = nullptr;
  EXPECT_EQ(gDialog->GetItem(d, id, &item), kHostNoErr);
  return item;
}

// Draw procedure: default drawing first, then the canvas filled red. The trace's display list
// holds exactly the colour and fillRect operations, so the default drawing adds nothing to it.
void DrawCanvas(HostDialog d, HostDrawer drawer) {
  gDialog->DefaultDraw(d, drawer);
  HostRect bounds{};
  gItem->GetBounds(ItemOf(d, kCanvas), &bounds);
  const HostRGBColor red{65535, 0, 0};
  gDrawer->SetRGBColor(drawer, &red);
  gDrawer->FillRect(drawer, &bounds);
}

// Track procedure: logs each mouse event's time and action. On mouse up, when asked, it opens the
// colour chooser on the dialog's window, so the chooser runs nested inside the still open Test
// dialog.
bool TrackCanvas(HostDialog d, HostTracker tracker) {
  Recorder* r = RecorderOf(d);
  std::int64_t time = 0;
  std::int32_t action = 0;
  gTracker->GetTime(tracker, &time);
  gTracker->GetAction(tracker, &action);
  r->mouseTimes.push_back(time);
  r->mouseActions.push_back(action);
  if (action == kMouseUp && r->chooseOnMouseUp) {
    HostWindow window = nullptr;
    gDialog->GetWindow(d, &window);
    EXPECT_EQ(gSystem->ChooseColor(window, &r->colour, &r->picked), kHostNoErr);
  }
  return true;
}

// OK that does not end the dialog.
void IgnoreOk(HostItem, HostNotifier) {}

// Runs as Modal opens the dialog. It fills the list, disables the locked field and installs the
// draw and track procedures; when asked, it also stops OK from ending the dialog.
HostErr InitTestDialog(HostDialog d) {
  Recorder* r = RecorderOf(d);
  HostList list = nullptr;
  gItem->GetList(ItemOf(d, kChoices), &list);
  // Each entry is inserted at the current count, so the list ends as Blur, Noise, Stars at indices
  // 0, 1 and 2; the scripts' selection [[2]] is Stars.
  for (const char* text : {"Blur", "Noise", "Stars"}) {
    std::int32_t count = 0;
    gList->NumberOfEntries(list, &count);
    HostEntry entry = nullptr;
    gList->InsertEntry(list, count, &entry);
    gEntry->SetText(entry, text);
  }
  gItem->Enable(ItemOf(d, kLockedField), false);
  gDialog->SetDrawProc(d, DrawCanvas);
  gDialog->SetTrackProc(d, TrackCanvas);
  if (!r->okEndsDialog) gItem->SetNotifyProc(ItemOf(d, kDialogOkItem), IgnoreOk);
  return kHostNoErr;
}

// Parses the trace as one JSON document per line. A file that cannot be opened gives an empty
// list, and a malformed line throws from json::parse.
std::vector<json> ReadTrace(const std::string& path) {
  std::vector<json> lines;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  return lines;
}

// Returns the state of the item with this id from a state's items array, or null if there is none;
// the callers dereference it without checking.
const json* FindItemState(const json& state, std::int32_t id) {
  for (const json& item : state["items"])
    if (item["id"] == id) return &item;
  return nullptr;
}

class DialogScriptTest : public ::testing::Test {
 protected:
  // Registers the plug-in with the test dialog's resource before anything opens it, then fills the
  // suite globals.
  void SetUp() override {
    plugin = app.AddPlugin("script test", nullptr);
    PluginResources resources;
    resources.dialogs.push_back(TestResource());
    ASSERT_TRUE(app.SetPluginResources(plugin, std::move(resources)));
    Acquire(kDialogSuiteName, kDialogSuiteVersion, &gDialog);
    Acquire(kItemSuiteName, kItemSuiteVersion, &gItem);
    Acquire(kListSuiteName, kListSuiteVersion, &gList);
    Acquire(kEntrySuiteName, kEntrySuiteVersion, &gEntry);
    Acquire(kDrawerSuiteName, kDrawerSuiteVersion, &gDrawer);
    Acquire(kTrackerSuiteName, kTrackerSuiteVersion, &gTracker);
    Acquire(kSystemSuiteName, kSystemSuiteVersion, &gSystem);
    Acquire(kMessageSuiteName, kMessageSuiteVersion, &gMessage);
    // Records every message the host hands to its handler and answers false. The message-box cases
    // check that this list stays empty while a script front end answers.
    app.SetMessageHandler([this](const HostMessage& m) {
      handled.push_back(m);
      return false;
    });
  }
  // The app is declared first and destroyed last, after the front end, so its pointer to the front
  // end is cleared before the unique_ptr frees it.
  void TearDown() override { app.SetDialogFrontEnd(nullptr); }

  template <class Suite>
  void Acquire(const char* name, int version, const Suite** slot) {
    const void* table = nullptr;
    ASSERT_EQ(app.Basic()->AcquireSuite(name, version, &table), kHostNoErr) << name;
    *slot = static_cast<const Suite*>(table);
  }

  // Drives the host's dialogs by the script from now on.
  ScriptFrontEnd& UseScript(const std::string& text) {
    DialogScript script;
    std::string error;
    EXPECT_TRUE(ReadDialogScript(text, &script, &error)) << error;
    // Replacing the previous front end lets a loop of cases run one script each within a single
    // test.
    front = std::make_unique<ScriptFrontEnd>(std::move(script));
    app.SetDialogFrontEnd(front.get());
    return *front;
  }

  // Writes the trace to a fresh file; its path.
  std::string TraceTo(const char* name) {
    // Call only after UseScript, since it writes through the current front end. gtest's TempDir
    // already ends in a separator, so the name is appended directly.
    const std::string path = ::testing::TempDir() + name;
    std::string error;
    EXPECT_TRUE(front->WriteTraceTo(path, &error)) << error;
    return path;
  }

  // Opens the test dialog modally under the name "Test", which is what script answers match.
  // Returns the id of the item that ended it, or -1 if Modal never sets it.
  std::int32_t RunTestDialog(Recorder* recorder) {
    std::int32_t ended = -1;
    EXPECT_EQ(gDialog->Modal(plugin, "Test", kTestDialog, 0, InitTestDialog, recorder, &ended), kHostNoErr);
    return ended;
  }

  HostApplication app;
  HostPluginRef plugin = nullptr;
  std::unique_ptr<ScriptFrontEnd> front;
  std::vector<HostMessage> handled;
};

TEST_F(DialogScriptTest, UnansweredDialogIsConfirmedAsOpened) {
  // With an empty script the front end still confirms the dialog by one click on OK, traced
  // between the opened and closed lines.
  ScriptFrontEnd& script = UseScript("[]");
  const std::string trace = TraceTo("confirmed.jsonl");
  Recorder recorder;
  EXPECT_EQ(RunTestDialog(&recorder), kDialogOkItem);
  EXPECT_TRUE(script.Finish());
  const std::vector<json> lines = ReadTrace(trace);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["trace"], "opened");
  EXPECT_EQ(lines[1]["event"]["type"], "click");
  EXPECT_EQ(lines[1]["event"]["item"], kDialogOkItem);
  EXPECT_EQ(lines[2]["trace"], "closed");
  EXPECT_EQ(lines[2]["endItem"], kDialogOkItem);
  // The closing state is the opening one, ended.
  json opened = lines[0]["state"], closed = lines[2]["state"];
  EXPECT_EQ(closed["ended"], true);
  // Only the ended flag and the end item may differ between the two states; the items and the
  // display must match.
  closed.erase("ended");
  closed.erase("endItem");
  opened.erase("ended");
  EXPECT_EQ(opened, closed);
}

TEST_F(DialogScriptTest, EventsAndExpectationsThenTheEnding) {
  // The slider is set to 250.5 and expected at 250.50004, and this passes, whereas 301 against 300
  // fails in the trace case, so value expectations allow a small difference. The check box is
  // expected both as boolean true and as value 1.
  ScriptFrontEnd& script = UseScript(R"([{"dialog": "Test",
    "events": [{"type": "text", "item": 1005, "text": "12"},
               {"type": "set", "item": 1010, "value": 250.5, "dragging": true},
               {"type": "click", "item": 1003},
               {"type": "select", "item": 1032, "entries": [[2]]}],
    "expect": [{"item": 1005, "text": "12"}, {"item": 1010, "value": 250.50004},
               {"item": 1003, "boolean": true, "value": 1}, {"item": 1006, "enabled": false},
               {"item": 1032, "selected": [[2]]}, {"item": 2, "text": "Cancel", "visible": true}],
    "end": "OK"}])");
  const std::string trace = TraceTo("events.jsonl");
  Recorder recorder;
  EXPECT_EQ(RunTestDialog(&recorder), kDialogOkItem);
  EXPECT_TRUE(script.Finish()) << ::testing::PrintToString(script.Errors());
  const std::vector<json> lines = ReadTrace(trace);
  ASSERT_FALSE(lines.empty());
  // The last trace line is the closing one; its state keeps every event's effect after the dialog
  // ended with OK.
  const json& closed = lines.back()["state"];
  EXPECT_EQ((*FindItemState(closed, kNameField))["text"], "12");
  EXPECT_EQ((*FindItemState(closed, kAmountSlider))["value"], 250.5);
  EXPECT_EQ((*FindItemState(closed, kBox))["boolean"], true);
  EXPECT_EQ((*FindItemState(closed, kChoices))["entries"][2]["selected"], true);
}

TEST_F(DialogScriptTest, FailuresEndTheDialogAsCancelWithOneLine) {
  // Each failed step yields exactly one single-line error and ends the dialog as Cancel. The
  // exception is a failure after the ending, where the dialog keeps the item that ended it.
  struct Case {
    const char* script;
    std::int32_t endItem;
    const char* error;  // the whole line, or its start when `partial`
    bool partial;
    const char* detail;  // in the line, after the start
  } cases[] = {
      {R"([{"dialog": "Test", "events": [{"type": "text", "item": 1005, "text": "12"}],
           "expect": [{"item": 1005, "text": "13"}]}])",
       kDialogCancelItem, "dialog Test, item 1005: expected text \"13\", found text \"12\"", false, ""},
      {R"([{"dialog": "Test", "expect": [{"item": 1010, "value": 500}]}])", kDialogCancelItem,
       "dialog Test, item 1010: expected value 500, found value 0", false, ""},
      {R"([{"dialog": "Test", "expect": [{"item": 1032, "selected": [[0]]}]}])", kDialogCancelItem,
       "dialog Test, item 1032: expected selected [[0]], found selected []", false, ""},
      {R"([{"dialog": "Test", "expect": [{"item": 1005, "selected": []}]}])", kDialogCancelItem,
       "dialog Test, item 1005: expected selected [], found no list", false, ""},
      {R"([{"dialog": "Test", "expect": [{"item": 77, "visible": true}]}])", kDialogCancelItem,
       "dialog Test, item 77: expected an item, found none", false, ""},
      // Unknown and disabled items: the loop's reason follows the place.
      {R"([{"dialog": "Test", "events": [{"type": "click", "item": 77}, {"type": "click", "item": 1}]}])",
       kDialogCancelItem, "dialog Test, events[0]: ", true, "77"},
      {R"([{"dialog": "Test", "events": [{"type": "text", "item": 1006, "text": "x"}]}])",
       kDialogCancelItem, "dialog Test, events[0]: ", true, "1006"},
      // Events after the one that ended the dialog.
      {R"([{"dialog": "Test", "events": [{"type": "click", "item": 1}, {"type": "click", "item": 1003}]}])",
       kDialogOkItem, "dialog Test, events[1]: event for a closed dialog (it ended with item 1)", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptFrontEnd& script = UseScript(c.script);
    Recorder recorder;
    EXPECT_EQ(RunTestDialog(&recorder), c.endItem);
    EXPECT_FALSE(script.Finish());
    ASSERT_EQ(script.Errors().size(), 1u) << ::testing::PrintToString(script.Errors());
    const std::string& line = script.Errors()[0];
    // Partial cases fix only the start, naming the dialog and the event index, and require the
    // item id somewhere after it, leaving the wording of the reason free.
    if (c.partial) {
      // rfind with position 0 returns 0 only when the line starts with the expected text.
      EXPECT_EQ(line.rfind(c.error, 0), 0u) << line;
      EXPECT_NE(line.find(c.detail, std::strlen(c.error)), std::string::npos) << line;
    } else {
      EXPECT_EQ(line, c.error);
    }
    // Errors are kept to one line each.
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
}

TEST_F(DialogScriptTest, AnswersAreTakenInOrderByName) {
  // Each opened dialog takes the first unused answer with its own name. The leading "Other" answer
  // is therefore skipped, stays unused, and is the one error Finish reports.
  ScriptFrontEnd& script = UseScript(R"([
    {"dialog": "Other"},
    {"dialog": "Test", "end": "Cancel"},
    {"dialog": "Test", "events": [{"type": "text", "item": 1005, "text": "second"}],
     "expect": [{"item": 1005, "text": "second"}]}])");
  Recorder recorder;
  EXPECT_EQ(RunTestDialog(&recorder), kDialogCancelItem);
  EXPECT_EQ(RunTestDialog(&recorder), kDialogOkItem);
  EXPECT_EQ(RunTestDialog(&recorder), kDialogOkItem);  // no answer left: confirmed
  EXPECT_FALSE(script.Finish());
  EXPECT_EQ(script.Errors(),
            std::vector<std::string>{"script[0]: no dialog \"Other\" opened to take this answer"});
}

TEST_F(DialogScriptTest, EventTimesComeFromTheScriptOrItsClock) {
  UseScript(R"([{"dialog": "Test", "events": [
    {"type": "mouse", "x": 40, "y": 200, "action": "down"},
    {"type": "mouse", "x": 40, "y": 200, "action": "up"},
    {"type": "mouse", "x": 40, "y": 200, "action": "down", "time": 5000},
    {"type": "mouse", "x": 40, "y": 200, "action": "up", "time": 5200},
    {"type": "mouse", "x": 41, "y": 200, "action": "drag"}]}])");
  Recorder recorder;
  EXPECT_EQ(RunTestDialog(&recorder), kDialogOkItem);
  // Events without a time get one from the script's clock: 1000, then 2000. The explicit 5000 and
  // 5200 are used as given, and the untimed drag that follows gets 6200, 1000 past the last time.
  EXPECT_EQ(recorder.mouseTimes, (std::vector<std::int64_t>{1000, 2000, 5000, 5200, 6200}));
  EXPECT_EQ(recorder.mouseActions,
            (std::vector<std::int32_t>{kMouseDown, kMouseUp, kMouseDown, kMouseUp, kMouseDrag}));
  EXPECT_TRUE(front->Finish());
}

// A dialog that OK does not end still ends: once the script's ending is
// sent, the front end has nothing more and the loop ends it as Cancel.
TEST_F(DialogScriptTest, ScriptCannotHangADialog) {
  ScriptFrontEnd& script = UseScript(R"([{"dialog": "Test", "events": [{"type": "click", "item": 1}]}])");
  Recorder recorder;
  recorder.okEndsDialog = false;
  // Clicking OK does nothing here, yet Modal returns Cancel instead of waiting. Finish still
  // succeeds because the script ran as written.
  EXPECT_EQ(RunTestDialog(&recorder), kDialogCancelItem);
  EXPECT_TRUE(script.Finish());
}

TEST_F(DialogScriptTest, ColourChooserOpenedFromADialog) {
  ScriptFrontEnd& script = UseScript(R"([
    {"dialog": "Test", "events": [{"type": "mouse", "x": 40, "y": 200, "action": "up"}]},
    {"dialog": "Color", "events": [{"type": "text", "item": 3, "text": "#FF8000"}],
     "expect": [{"item": 3, "text": "#FF8000"}]}])");
  const std::string trace = TraceTo("nested.jsonl");
  Recorder recorder;
  recorder.chooseOnMouseUp = true;
  // The Test dialog's mouse up opens the chooser from TrackCanvas; that nested dialog takes the
  // second answer, named Color, before Test closes.
  EXPECT_EQ(RunTestDialog(&recorder), kDialogOkItem);
  EXPECT_TRUE(script.Finish()) << ::testing::PrintToString(script.Errors());
  EXPECT_TRUE(recorder.picked);
  EXPECT_EQ(recorder.colour, 0x000080FFu);  // red ff, green 80, blue 00
  // The chooser opened on the swatch's colour, and closed, while the dialog ran.
  std::vector<std::string> order;
  for (const json& line : ReadTrace(trace)) {
    if (line["trace"] != "opened" && line["trace"] != "closed") continue;
    const json& state = line["state"];
    order.push_back(line["trace"].get<std::string>() + " " + state["dialog"].get<std::string>());
    if (state["dialog"] == "Color" && line["trace"] == "opened") {
      // kColourFieldItem is the chooser's text field, item 3 in the scripts. It opens showing the
      // starting colour 0xFF332211 as "#112233", red first.
      EXPECT_EQ((*FindItemState(state, kColourFieldItem))["text"], "#112233");
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"opened Test", "opened Color", "closed Color", "closed Test"}));
}

TEST_F(DialogScriptTest, ColourChooserAnsweredByScript) {
  struct Case {
    const char* script;
    bool picked;
    std::uint32_t colour;
    std::size_t errors;
  } cases[] = {
      {R"([{"dialog": "Color", "events": [{"type": "text", "item": 3, "text": "#ff0000"}]}])", true, 0x0000FF, 0},
      {R"([{"dialog": "Color", "events": [{"type": "text", "item": 3, "text": "#00ff00"}], "end": "Cancel"}])",
       false, 0x7F332211, 0},
      {R"([{"dialog": "Color"}])", true, 0x332211, 0},  // confirmed as opened: the low three bytes
      {R"([{"dialog": "Color", "events": [{"type": "text", "item": 3, "text": "red"}]}])", false, 0x7F332211, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptFrontEnd& script = UseScript(c.script);
    std::uint32_t colour = 0x7F332211;
    // Starts opposite to the expected result, so an output that is never written shows up.
    bool picked = !c.picked;
    ASSERT_EQ(gSystem->ChooseColor(nullptr, &colour, &picked), kHostNoErr);
    EXPECT_EQ(picked, c.picked);
    EXPECT_EQ(colour, c.colour);
    // A confirmed answer keeps only the low three bytes, and Cancel or unreadable text leaves the
    // colour untouched. Only the unreadable text is an error; the error count is checked, not
    // Finish's result.
    script.Finish();
    EXPECT_EQ(script.Errors().size(), c.errors) << ::testing::PrintToString(script.Errors());
  }
}

TEST_F(DialogScriptTest, MessageBoxesAnsweredByScript) {
  const char* question = "Name already used\nReplace existing File?";
  struct Case {
    std::int32_t kind;
    const char* caption;
    const char* text;
    std::int32_t buttons;
    const char* script;
    bool confirmed;
    // A null caption is shown as "Message", which is also the name the script must use to answer
    // it.
    const char* shownCaption;
  } cases[] = {
      {kErrorMessage, "Error", "Could not read it", kOkButton,
       R"([{"dialog": "Error", "expect": [{"item": 3, "text": "Could not read it"}, {"item": 1, "visible": true}]}])",
       true, "Error"},
      {kWarningMessage, "Warning", "Render aborted", kOkButton, R"([{"dialog": "Warning"}])", true, "Warning"},
      {kPlainMessage, nullptr, question, kOkCancelButtons,
       R"([{"dialog": "Message", "expect": [{"item": 2, "text": "Cancel"}, {"item": 3, "text": "Name already used\nReplace existing File?"}]}])",
       true, "Message"},
      {kPlainMessage, nullptr, question, kOkCancelButtons, R"([{"dialog": "Message", "end": "Cancel"}])", false,
       "Message"},
      {kPlainMessage, "xxx", "Could not write preset file", kOkButton, R"([{"dialog": "Message"}])", true, "xxx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptFrontEnd& script = UseScript(c.script);
    const std::string trace = TraceTo("message.jsonl");
    // Starts opposite to the expected answer, so an output that is never written shows up.
    bool confirmed = !c.confirmed;
    ASSERT_EQ(gMessage->ShowMessage(c.kind, c.caption, c.text, c.buttons, &confirmed), kHostNoErr);
    EXPECT_EQ(confirmed, c.confirmed);
    EXPECT_TRUE(script.Finish()) << ::testing::PrintToString(script.Errors());
    // While a script front end answers, the host's message handler is never called.
    EXPECT_TRUE(handled.empty());
    const std::vector<json> lines = ReadTrace(trace);
    ASSERT_FALSE(lines.empty());
    const json& state = lines[0]["state"];
    EXPECT_EQ(state["caption"], c.shownCaption);
    // Every item of the box lies inside it and no two overlap.
    for (const json& a : state["items"]) {
      EXPECT_GE(a["rect"][0], 0);
      EXPECT_GE(a["rect"][1], 0);
      EXPECT_LE(a["rect"][2], state["width"]);
      EXPECT_LE(a["rect"][3], state["height"]);
      for (const json& b : state["items"]) {
        if (&a == &b) continue;
        // Rectangles are left, top, right, bottom. Two are apart when one ends at or before the
        // other begins on either axis, so shared edges are allowed.
        const bool apart = a["rect"][2] <= b["rect"][0] || b["rect"][2] <= a["rect"][0] ||
                           a["rect"][3] <= b["rect"][1] || b["rect"][3] <= a["rect"][1];
        EXPECT_TRUE(apart) << a << " " << b;
      }
    }
  }
}

// Without a front end of its own the host keeps answering messages through
// its handler (the command line prints them).
TEST_F(DialogScriptTest, MessagesWithoutAFrontEndGoToTheHandler) {
  bool confirmed = true;
  ASSERT_EQ(gMessage->ShowMessage(kPlainMessage, nullptr, "Replace?", kOkCancelButtons, &confirmed), kHostNoErr);
  // The handler answered false, so an OK/Cancel message comes back unconfirmed; the true set above
  // would remain only if the output were never written.
  EXPECT_FALSE(confirmed);
  ASSERT_EQ(handled.size(), 1u);
  EXPECT_EQ(handled[0].text, "Replace?");
  EXPECT_EQ(handled[0].buttons, kOkCancelButtons);
}

TEST_F(DialogScriptTest, BeepsAreCountedAndTraced) {
  ScriptFrontEnd& script = UseScript("[]");
  const std::string trace = TraceTo("beep.jsonl");
  EXPECT_EQ(gSystem->Beep(), kHostNoErr);
  EXPECT_EQ(gSystem->Beep(), kHostNoErr);
  EXPECT_EQ(script.Beeps(), 2);
  const std::vector<json> lines = ReadTrace(trace);
  ASSERT_EQ(lines.size(), 2u);
  // Each beep is counted and adds a trace line holding nothing but its kind.
  EXPECT_EQ(lines[1], json({{"trace", "beep"}}));
  std::int32_t ms = 0;
  // With the script front end in place, the double-click time reads as 500.
  EXPECT_EQ(gSystem->GetDoubleClickTime(&ms), kHostNoErr);
  EXPECT_EQ(ms, 500);
}

TEST_F(DialogScriptTest, TraceShowsStatesEventsAndDrawing) {
  // The first answer clicks an item that does not exist; it is rejected and the dialog closes as
  // Cancel. The second sets the slider to 300 at time 40 and then expects 301, which fails.
  UseScript(R"([{"dialog": "Test", "events": [{"type": "click", "item": 77}]},
                {"dialog": "Test", "events": [{"type": "set", "item": 1010, "value": 300, "time": 40}],
                 "expect": [{"item": 1010, "value": 301}]}])");
  const std::string trace = TraceTo("trace.jsonl");
  Recorder recorder;
  RunTestDialog(&recorder);
  RunTestDialog(&recorder);
  std::vector<std::string> kinds;
  const std::vector<json> lines = ReadTrace(trace);
  for (const json& line : lines) kinds.push_back(line["trace"]);
  EXPECT_EQ(kinds, (std::vector<std::string>{"opened", "event", "rejected", "event", "closed",  //
                                             "opened", "event", "failed", "event", "closed"}));
  // The canvas's painting: the colour, then its rectangle in pixels.
  const json& display = lines[0]["state"]["display"];
  ASSERT_EQ(display.size(), 2u);
  EXPECT_EQ(display[0], json({{"op", "color"}, {"rgb", {65535, 0, 0}}}));
  // The canvas's resource rectangle 10, 90, 110, 140 with every coordinate doubled.
  EXPECT_EQ(display[1], json({{"op", "fillRect"}, {"rect", {20, 180, 220, 280}}}));
  EXPECT_EQ(lines[2]["event"]["item"], 77);
  EXPECT_EQ(lines[3]["event"]["type"], "close");  // the failure closes the dialog
  EXPECT_EQ(lines[4]["endItem"], kDialogCancelItem);
  EXPECT_EQ(lines[6]["event"]["time"], 40);
  EXPECT_EQ(lines[7]["why"], "dialog Test, item 1010: expected value 301, found value 300");
  // The closing event after the failure takes its time from the clock: 40 plus 1000.
  EXPECT_EQ(lines[8]["event"]["time"], 1040);

  std::string error;
  // A path inside a folder that does not exist is refused, and the error says the file cannot be
  // created.
  EXPECT_FALSE(front->WriteTraceTo(::testing::TempDir() + "no such folder/trace.jsonl", &error));
  EXPECT_NE(error.find("cannot be created"), std::string::npos) << error;
}

}  // namespace
