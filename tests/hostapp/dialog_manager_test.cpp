// The modal loop: the order of the plug-in's procedures, the items' own
// reactions to events, events that cannot apply, and the bounds that keep a
// front end or a plug-in from holding the loop.
#include "dialog_manager_fixture.h"

namespace {

using T = DialogManagerTest;

// Turns the tracker's action into the word the logs compare against; any other action gives "?".
std::string ActionName(std::int32_t action) {
  return action == kMouseDown ? "down" : action == kMouseDrag ? "drag" : action == kMouseUp ? "up" : "?";
}

// Procedures that record each call they receive.
void LoggingDraw(HostDialog dialog, HostDrawer d) {
  // Records the call and still draws the default look, so the items appear as they would without a
  // draw procedure.
  T::Current().calls.push_back("draw");
  T::Current().dialogs->DefaultDraw(dialog, d);
}
// Logs the point, action, modifiers and time on one line, for example "track 270,150 down mod 4 at
// 1000". It returns true, so every mouse event that reaches it counts as taken.
bool LoggingTrack(HostDialog, HostTracker t) {
  T& test = T::Current();
  HostPointI p{};
  std::int32_t action = 0, modifiers = 0;
  std::int64_t time = 0;
  test.tracker->GetPoint(t, &p);
  test.tracker->GetAction(t, &action);
  test.tracker->GetModifiers(t, &modifiers);
  test.tracker->GetTime(t, &time);
  test.calls.push_back("track " + std::to_string(p.x) + "," + std::to_string(p.y) + " " + ActionName(action) +
                       " mod " + std::to_string(modifiers) + " at " + std::to_string(time));
  return true;
}
// Logs "notify <id>", adds " dragging" for an intermediate change, and adds the value cut to int
// when the item has a float value. DefaultNotify is then still called, so the item's own reaction
// happens after the log, for example OK ending the dialog.
void LoggingNotify(HostItem item, HostNotifier n) {
  T& test = T::Current();
  HostItem from = nullptr;
  std::int32_t id = 0, type = -1;
  test.notifier->GetItem(n, &from);
  test.notifier->GetType(n, &type);
  test.items->GetID(from, &id);
  // The notifier must name the same item the procedure was installed on.
  EXPECT_EQ(from, item);
  std::string line = "notify " + std::to_string(id);
  if (type == kNotifyIntermediateChanged) line += " dragging";
  float value = 0;
  // An item without a float value returns an error here and logs no value, which is why OK appears
  // as plain "notify 1".
  if (test.items->GetFloatValue(item, &value) == kHostNoErr) line += " = " + std::to_string(static_cast<int>(value));
  test.calls.push_back(line);
  test.items->DefaultNotify(item, n);
}
// Installs the logging draw and track procedures on the dialog, and the logging notify procedure
// on each listed item.
HostErr LoggingInit(HostDialog dialog) {
  T& test = T::Current();
  test.calls.push_back("init");
  test.dialogs->SetDrawProc(dialog, LoggingDraw);
  test.dialogs->SetTrackProc(dialog, LoggingTrack);
  for (std::int32_t id : {kOk, kCancel, kCheck, kRadioA1, kRadioA2, kRadioB, kSlider, kNumber, kText})
    test.items->SetNotifyProc(test.Item(dialog, id), LoggingNotify);
  return kHostNoErr;
}

TEST_F(DialogManagerTest, ProceduresRunInitDrawNotifyTrackInOrder) {
  front.events = {Click(kCheck), Mouse({270, 150}, kMouseDown, kAltKey, 1000), Mouse({272, 151}, kMouseUp, 0, 1040),
                  Click(kOk)};
  // The check box's change notifies with value 1 and redraws. The two mouse events go to the
  // dialog's track procedure with their modifiers and times. OK notifies last and ends the dialog.
  // The front end sees one change for each of the four events taken.
  EXPECT_EQ(Run(LoggingInit), kOk);
  const std::vector<std::string> expected = {
      "init", "draw", "notify 10 = 1", "draw",  // the check box's change redraws the dialog
      "track 270,150 down mod 4 at 1000", "track 272,151 up mod 0 at 1040", "notify 1"};
  EXPECT_EQ(calls, expected);
  const std::vector<std::string> seen = {"opened test", "changed", "changed", "changed", "changed", "closed 1"};
  EXPECT_EQ(front.log, seen);
}

// The swatch's own track procedure takes presses and redraws at once on
// release, as a swatch does after its colour chooser.
bool SwatchTrack(HostItem item, HostTracker t) {
  // Claims a press by returning true on mouse down. A drag returns false, so the drag passes on to
  // the dialog's track procedure. On release it invalidates and updates the dialog, which draws at
  // once, before the next event.
  T& test = T::Current();
  std::int32_t action = 0;
  test.tracker->GetAction(t, &action);
  test.calls.push_back("swatch " + ActionName(action));
  if (action != kMouseUp) return action == kMouseDown;
  HostDialog dialog = nullptr;
  test.items->GetDialog(item, &dialog);
  test.dialogs->Invalidate(dialog);
  test.dialogs->Update(dialog);
  return true;
}
HostErr SwatchInit(HostDialog dialog) {
  T& test = T::Current();
  test.dialogs->SetDrawProc(dialog, LoggingDraw);
  test.dialogs->SetTrackProc(dialog, LoggingTrack);
  test.items->SetTrackProc(test.Item(dialog, kSwatch), SwatchTrack);
  return kHostNoErr;
}

TEST_F(DialogManagerTest, AnItemsTrackProcedureComesBeforeTheDialogs) {
  // The swatch spans (260, 140) to (300, 180), edges included.
  front.events = {Mouse({300, 180}, kMouseDown), Mouse({280, 150}, kMouseDrag), Mouse({260, 140}, kMouseUp),
                  Mouse({301, 150}, kMouseDown), Click(kOk)};
  // (300, 180) is on the swatch's corner and still reaches the swatch. (301, 150) lies one pixel
  // outside, so that press goes straight to the dialog's track procedure without the swatch
  // hearing it.
  Run(SwatchInit);
  const std::vector<std::string> expected = {"draw", "swatch down", "swatch drag", "track 280,150 drag mod 0 at 0",
                                             "swatch up", "draw", "track 301,150 down mod 0 at 0"};
  EXPECT_EQ(calls, expected);
}

TEST_F(DialogManagerTest, OkAndCancelEndTheDialogByDefault) {
  // Each case runs on a fresh front end. Cancel, closing the window and running out of events all
  // end as kCancel.
  struct Case {
    const char* what;
    std::vector<DialogEvent> events;
    std::int32_t ended;
  } cases[] = {
      {"OK", {Click(kOk)}, kOk},
      {"Cancel", {Click(kCancel)}, kCancel},
      {"the window closed", {Close()}, kCancel},
      {"no events at all", {}, kCancel},
      {"a check box, then OK", {Click(kCheck), Click(kOk)}, kOk},
  };
  for (const Case& c : cases) {
    front = EventListFrontEnd();
    front.events = c.events;
    EXPECT_EQ(Run(nullptr), c.ended) << c.what;
    // next counts the events consumed, so this checks that the dialog ended only after reading
    // each queued event.
    EXPECT_EQ(front.next, c.events.size()) << c.what << ": every event was taken";
  }
}

TEST_F(DialogManagerTest, WithoutAFrontEndEveryDialogIsConfirmedWithOk) {
  // With no front end set, the dialog is confirmed on its own, and OK's notify is the last call
  // the plug-in hears.
  app.SetDialogFrontEnd(nullptr);
  EXPECT_EQ(Run(LoggingInit), kOk);
  EXPECT_EQ(calls.back(), "notify 1");
}

TEST_F(DialogManagerTest, RadiosAreExclusiveWithinTheirGroup) {
  // RadioB is set first. The click on A2 then clears A1 within its group, while B, in another
  // group, keeps its value.
  front.events = {Value(kRadioB, 1), Click(kRadioA1), Click(kRadioA2), Click(kOk)};
  Run(nullptr);
  EXPECT_FALSE(front.items[kRadioA1].boolean);
  EXPECT_TRUE(front.items[kRadioA2].boolean);
  EXPECT_TRUE(front.items[kRadioB].boolean) << "another group keeps its radio";
}

TEST_F(DialogManagerTest, CheckBoxesToggleOnClicks) {
  // Three clicks starting from off leave the check box on.
  front.events = {Click(kCheck), Click(kCheck), Click(kCheck), Click(kOk)};
  Run(nullptr);
  EXPECT_TRUE(front.items[kCheck].boolean);
}

TEST_F(DialogManagerTest, SlidersClampAndTellDraggingFromLettingGo) {
  // 1500 is clamped to the slider's top of 1000, and -5 is clamped to 0. 250.5 logs as 250 because
  // LoggingNotify casts the value to int. The events passed true are the ones logged as dragging.
  front.events = {Value(kSlider, 1500, true), Value(kSlider, -5), Value(kSlider, 250.5, true), Click(kOk)};
  Run(LoggingInit);
  const std::vector<std::string> expected = {"init",         "draw", "notify 20 dragging = 1000",      "draw",
                                             "notify 20 = 0", "draw", "notify 20 dragging = 250", "draw",
                                             "notify 1"};
  EXPECT_EQ(calls, expected);
}

TEST_F(DialogManagerTest, IntegerFieldsKeepTextAndValueTogether) {
  // The number field takes the leading integer of typed text, so " +17 px" gives 17, but it keeps
  // the text exactly as typed. Text with no number keeps the old value. A typed 250 is clamped to
  // 100 with its text left alone. A value that is set is rounded and clamped, and it rewrites the
  // text, so 63.6 gives "64" and -3 gives "0".
  struct Case {
    const char* what;
    std::vector<DialogEvent> events;
    float value;
    std::string text;
  } cases[] = {
      {"a number typed", {Text(kNumber, "42")}, 42, "42"},
      {"a number with text after it", {Text(kNumber, " +17 px")}, 17, " +17 px"},
      {"a text without a number keeps the value", {Text(kNumber, "42"), Text(kNumber, "abc")}, 42, "abc"},
      {"a number beyond the range", {Text(kNumber, "250")}, 100, "250"},
      {"a value set", {Value(kNumber, 63.6)}, 64, "64"},
      {"a value beyond the range", {Value(kNumber, -3)}, 0, "0"},
  };
  for (const Case& c : cases) {
    front = EventListFrontEnd();
    front.events = c.events;
    front.events.push_back(Click(kOk));
    Run(nullptr);
    EXPECT_EQ(front.items[kNumber].value, c.value) << c.what;
    EXPECT_EQ(front.items[kNumber].text, c.text) << c.what;
  }
}

// The item suite on a running dialog: ranges, text, values of the wrong kind.
HostErr CheckItemValues(HostDialog dialog) {
  // Runs as the init procedure, so every call is made on a live dialog before any event arrives.
  T& t = T::Current();
  HostItem slider = t.Item(dialog, kSlider), number = t.Item(dialog, kNumber), text = t.Item(dialog, kText);
  HostItem check = t.Item(dialog, kCheck), label = t.Item(dialog, kLabel);
  float lo = -1, hi = -1, value = -1;
  EXPECT_EQ(t.items->GetFloatRange(slider, &lo, &hi), kHostNoErr);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 1000);
  EXPECT_EQ(t.items->SetFloatValue(slider, 800), kHostNoErr);
  // The value 800 lies outside the new range 10 to 20, so it is clamped to 20.
  EXPECT_EQ(t.items->SetFloatRange(slider, 10, 20), kHostNoErr);
  EXPECT_EQ(t.items->GetFloatValue(slider, &value), kHostNoErr);
  EXPECT_EQ(value, 20) << "a new range clamps the value";
  // A range whose low end is above its high end is refused, and so is a NaN value.
  EXPECT_EQ(t.items->SetFloatRange(slider, 5, 1), kHostBadParameterErr);
  EXPECT_EQ(t.items->SetFloatValue(slider, std::nanf("")), kHostBadParameterErr);
  EXPECT_EQ(t.items->SetIntValue(number, 77), kHostNoErr);
  // GetText copies at most maxLength - 1 characters plus a terminator. A maxLength of 0 leaves no
  // room for anything and is refused.
  char buffer[8];
  EXPECT_EQ(t.items->GetText(number, buffer, sizeof buffer), kHostNoErr);
  EXPECT_STREQ(buffer, "77");
  EXPECT_EQ(t.items->SetText(text, "a long name"), kHostNoErr);
  EXPECT_EQ(t.items->GetText(text, buffer, 5), kHostNoErr);
  EXPECT_STREQ(buffer, "a lo") << "cut at maxLength - 1";
  EXPECT_EQ(t.items->GetText(text, buffer, 0), kHostBadParameterErr);
  EXPECT_EQ(t.items->GetText(label, buffer, sizeof buffer), kHostNoErr);
  EXPECT_STREQ(buffer, "Label") << "a static text's text is its label";
  bool flag = true;
  // Asking an item for a kind of value it does not hold gives kHostWrongTypeErr. A check box's
  // boolean reads back as the integer 1.
  EXPECT_EQ(t.items->GetBooleanValue(slider, &flag), kHostWrongTypeErr);
  EXPECT_EQ(t.items->SetBooleanValue(check, true), kHostNoErr);
  std::int32_t n = 0;
  EXPECT_EQ(t.items->GetIntValue(check, &n), kHostNoErr);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(t.items->SelectAll(check), kHostWrongTypeErr);
  EXPECT_EQ(t.items->SelectAll(text), kHostNoErr);
  HostList list = nullptr;
  // A text field has no list and a combo box has one. A plain list has no hierarchy list, so each
  // of the two wrong asks gives kHostWrongTypeErr.
  EXPECT_EQ(t.items->GetList(text, &list), kHostWrongTypeErr);
  EXPECT_EQ(t.items->GetList(t.Item(dialog, kCombo), &list), kHostNoErr);
  EXPECT_EQ(t.items->GetHierarchyList(t.Item(dialog, kList), &list), kHostWrongTypeErr);
  HostItem none = nullptr;
  EXPECT_EQ(t.dialogs->GetItem(dialog, 999, &none), kHostBadParameterErr);
  // Recorded last, so the test can see that the whole procedure ran; the checks above only record
  // their failures and never stop the run.
  t.calls.push_back("checked");
  return kHostNoErr;
}

TEST_F(DialogManagerTest, ItemSuiteKeepsValuesInRangeAndKinds) {
  front.events = {Click(kOk)};
  EXPECT_EQ(Run(CheckItemValues), kOk);
  ASSERT_EQ(calls, std::vector<std::string>{"checked"});
  // The text set during init is what the front end shows when the dialog ends.
  EXPECT_EQ(front.items[kText].text, "a long name");
}

// Hides RadioB and disables RadioA2, and puts logging notify procedures on the items the cases aim
// at, so any event wrongly applied would show up in calls.
HostErr HideAndDisable(HostDialog dialog) {
  T& t = T::Current();
  t.items->Show(t.Item(dialog, kRadioB), false);
  t.items->Enable(t.Item(dialog, kRadioA2), false);
  t.items->SetNotifyProc(t.Item(dialog, kCheck), LoggingNotify);
  t.items->SetNotifyProc(t.Item(dialog, kText), LoggingNotify);
  t.items->SetNotifyProc(t.Item(dialog, kRadioB), LoggingNotify);
  t.items->SetNotifyProc(t.Item(dialog, kRadioA2), LoggingNotify);
  t.items->SetNotifyProc(t.Item(dialog, kSlider), LoggingNotify);
  t.items->SetNotifyProc(t.Item(dialog, kList), LoggingNotify);
  return kHostNoErr;
}

// Each case sends one event that cannot apply, followed by OK. The front end must get exactly one
// one-line rejection holding the given word. No procedure may hear of the event, only OK's change
// may be reported, and every item must keep its value.
TEST_F(DialogManagerTest, EventsThatCannotApplyAreRejectedAndChangeNothing) {
  struct Case {
    const char* what;
    DialogEvent event;
    const char* why;  // a word the one-line reason holds
  } cases[] = {
      {"an unknown item", Click(99), "99"},
      {"a hidden radio", Click(kRadioB), "hidden"},
      {"a disabled radio", Value(kRadioA2, 1), "disabled"},
      {"a value for a text field", Value(kText, 3), "value"},
      {"a text for a check box", Text(kCheck, "x"), "text"},
      {"a click on a slider", Click(kSlider), "clicked"},
      {"a slider value that is no number", Value(kSlider, std::nan("")), "number"},
      {"an entry the list does not hold", Select(kList, {{0}}), "entry"},
      {"a mouse event outside the dialog", Mouse({-1, 10}, kMouseDown), "outside"},
      {"an unknown mouse action", Mouse({10, 10}, 7), "action"},
  };
  for (const Case& c : cases) {
    front = EventListFrontEnd();
    calls.clear();
    front.events = {c.event, Click(kOk)};
    EXPECT_EQ(Run(HideAndDisable), kOk) << c.what;
    ASSERT_EQ(front.rejections.size(), 1u) << c.what;
    EXPECT_NE(front.rejections[0].find(c.why), std::string::npos) << c.what << ": " << front.rejections[0];
    EXPECT_EQ(front.rejections[0].find('\n'), std::string::npos) << c.what;
    EXPECT_TRUE(calls.empty()) << c.what << ": no procedure heard of it";
    const std::vector<std::string> seen = {"opened test", "changed", "closed 1"};
    EXPECT_EQ(front.log, seen) << c.what;
    EXPECT_FALSE(front.items[kRadioB].boolean || front.items[kRadioA2].boolean || front.items[kCheck].boolean)
        << c.what;
    EXPECT_EQ(front.items[kSlider].value, 0) << c.what;
  }
}

// A plug-in that keeps its dialog open on Cancel.
void KeepOpen(HostItem, HostNotifier) { T::Current().calls.push_back("cancel kept open"); }
HostErr SwallowCancel(HostDialog dialog) {
  T& t = T::Current();
  t.items->SetNotifyProc(t.Item(dialog, kCancel), KeepOpen);
  return kHostNoErr;
}

// KeepOpen replaces Cancel's default reaction, so Cancel no longer ends the dialog by itself. The
// manager still ends with kCancel after the second Cancel or close, having taken two events. When
// the events run out, the plug-in hears one Cancel before the dialog ends.
TEST_F(DialogManagerTest, APluginThatSwallowsCancelCannotHoldTheLoop) {
  struct Case {
    const char* what;
    std::vector<DialogEvent> events;
    std::size_t taken;
    std::size_t heard;
  } cases[] = {
      {"the window closed again and again", std::vector<DialogEvent>(10, Close()), 2, 2},
      {"Cancel clicked again and again", std::vector<DialogEvent>(10, Click(kCancel)), 2, 2},
      {"Cancel and then the window closed", {Click(kCancel), Close(), Close()}, 2, 2},
      {"the events run out", {}, 0, 1},
  };
  for (const Case& c : cases) {
    front = EventListFrontEnd();
    calls.clear();
    front.events = c.events;
    EXPECT_EQ(Run(SwallowCancel), kCancel) << c.what;
    EXPECT_EQ(front.next, c.taken) << c.what;
    EXPECT_EQ(calls.size(), c.heard) << c.what << ": the plug-in still hears each Cancel";
  }
}

// Feeds a click on the check box for ever.
class EndlessFrontEnd : public EventListFrontEnd {
 public:
  // Never reports an end of events, and counts each event it hands out.
  bool NextEvent(const HostDialogObject&, DialogEvent* event) override {
    ++given;
    *event = Click(kCheck);
    return true;
  }
  std::int64_t given = 0;
};

TEST_F(DialogManagerTest, AFrontEndThatNeverStopsIsCutOffAsCancel) {
  EndlessFrontEnd endless;
  app.SetDialogFrontEnd(&endless);
  // The loop stops after 100000 events and ends the dialog as Cancel.
  EXPECT_EQ(Run(nullptr), kCancel);
  EXPECT_EQ(endless.given, 100000);
}

// Returning an error from init ends the dialog with Cancel before the front end opens it or takes
// any event.
HostErr FailInit(HostDialog) {
  T::Current().calls.push_back("init");
  return kHostBadParameterErr;
}

TEST_F(DialogManagerTest, AFailingInitialisationEndsWithCancelBeforeOpening) {
  front.events = {Click(kOk)};
  EXPECT_EQ(Run(FailInit), kCancel);
  EXPECT_EQ(calls, std::vector<std::string>{"init"});
  EXPECT_TRUE(front.log.empty());
  EXPECT_EQ(front.next, 0u);
}

// EndModal called from init closes the dialog right after it opens, ending with 7 and without
// taking an event.
HostErr EndAtOnce(HostDialog dialog) { return T::Current().dialogs->EndModal(dialog, 7); }

TEST_F(DialogManagerTest, EndModalEndsWithTheItemGiven) {
  EXPECT_EQ(Run(EndAtOnce), 7);
  const std::vector<std::string> seen = {"opened test", "closed 7"};
  EXPECT_EQ(front.log, seen);
}

// Holds one result per nested Modal call, in order of depth. Each slot is reserved before the
// recursive call, because that call pushes its own slot first.
std::vector<HostErr> gNested;
HostErr OpenAnother(HostDialog) {
  T& t = T::Current();
  std::int32_t ended = 0;
  gNested.push_back(kHostNoErr);
  const std::size_t at = gNested.size() - 1;
  gNested[at] = t.dialogs->Modal(t.plugin, "nested", kTestDialog, 0, OpenAnother, nullptr, &ended);
  return kHostNoErr;
}

// Each init opens another dialog. With no events queued, every dialog that opens ends as Cancel.
// Eight dialogs run at once, and the ninth Modal call is refused, so eight results are recorded:
// seven successes and one refusal.
TEST_F(DialogManagerTest, DialogsNestAtMostEightDeep) {
  gNested.clear();
  EXPECT_EQ(Run(OpenAnother), kCancel);
  ASSERT_EQ(gNested.size(), 8u);
  EXPECT_EQ(gNested.back(), kHostBadParameterErr) << "the ninth dialog";
  for (std::size_t i = 0; i + 1 < gNested.size(); ++i) EXPECT_EQ(gNested[i], kHostNoErr) << i;
  EXPECT_TRUE(app.RunningDialogs().empty());
}

// Kept after Modal returns, so the test can present them again once their dialog has ended.
HostItem gKeptItem = nullptr;
HostDialog gKeptDialog = nullptr;
HostErr KeepHandles(HostDialog dialog) {
  gKeptDialog = dialog;
  gKeptItem = T::Current().Item(dialog, kCheck);
  return kHostNoErr;
}

// After its dialog ends, each handle is refused and none stays live. The same refusal applies to
// null handles in every suite and to a pointer that is not a handle at all.
TEST_F(DialogManagerTest, HandlesDieWithTheirDialogAndNullsAreRefused) {
  front.events = {Click(kOk)};
  Run(KeepHandles);
  std::int32_t id = 0;
  EXPECT_EQ(items->GetID(gKeptItem, &id), kHostBadParameterErr);
  EXPECT_EQ(dialogs->Invalidate(gKeptDialog), kHostBadParameterErr);
  EXPECT_EQ(app.LiveDialogHandles().Count(), 0u);
  // Null handles, or a handle of one kind given for another.
  bool flag = false;
  HostRect rect{};
  EXPECT_EQ(items->IsVisible(nullptr, &flag), kHostBadParameterErr);
  EXPECT_EQ(items->GetBounds(nullptr, &rect), kHostBadParameterErr);
  EXPECT_EQ(dialogs->Update(nullptr), kHostBadParameterErr);
  EXPECT_EQ(lists->NumberOfEntries(nullptr, &id), kHostBadParameterErr);
  EXPECT_EQ(entries->Select(nullptr, true), kHostBadParameterErr);
  EXPECT_EQ(drawer->FillRect(nullptr, &rect), kHostBadParameterErr);
  EXPECT_EQ(tracker->GetAction(nullptr, &id), kHostBadParameterErr);
  EXPECT_EQ(notifier->GetType(nullptr, &id), kHostBadParameterErr);
  EXPECT_EQ(items->GetID(reinterpret_cast<HostItem>(&app), &id), kHostBadParameterErr);
}

// An unknown resource id, a plug-in without resources and a null plug-in are each refused before
// anything opens, so ended keeps -1 and the front end logs nothing.
TEST_F(DialogManagerTest, ModalNeedsThePluginsResource) {
  std::int32_t ended = -1;
  EXPECT_EQ(dialogs->Modal(plugin, "test", 999, 0, nullptr, nullptr, &ended), kHostBadParameterErr);
  HostPluginRef bare = app.AddPlugin("no resources", nullptr);
  EXPECT_EQ(dialogs->Modal(bare, "test", kTestDialog, 0, nullptr, nullptr, &ended), kHostBadParameterErr);
  EXPECT_EQ(dialogs->Modal(nullptr, "test", kTestDialog, 0, nullptr, nullptr, &ended), kHostBadParameterErr);
  EXPECT_EQ(ended, -1);
  EXPECT_TRUE(front.log.empty());
}

TEST_F(DialogManagerTest, HostDialogsRunThroughTheSameFrontEnd) {
  DialogResource message;
  message.caption = "Warning";
  message.width = 100;
  message.height = 40;
  message.items = {{3, DialogItemKind::kTextField, "", {5, 5, 95, 15}, "", 0, 0, 0},
                   {kDialogOkItem, DialogItemKind::kDefaultButton, "OK", {5, 20, 45, 35}, "", 0, 0, 0},
                   {kDialogCancelItem, DialogItemKind::kButton, "Cancel", {50, 20, 95, 35}, "", 0, 0, 0}};
  front.events = {Text(3, "typed"), Click(kDialogOkItem)};
  std::string read;
  // The host's own dialog runs through the same front end. The first callback fills the items
  // before the dialog opens, and the second reads them after it ends, so the typed text replaces
  // the given one.
  const std::int32_t ended = app.RunHostDialog(
      message, "Warning", [&](HostDialogObject& d) { d.FindItem(3)->text = "given"; },
      [&](const HostDialogObject& d) { read = d.FindItem(3)->text; });
  EXPECT_EQ(ended, kDialogOkItem);
  EXPECT_EQ(read, "typed");
  EXPECT_EQ(front.log.front(), "opened Warning");
}

}  // namespace
