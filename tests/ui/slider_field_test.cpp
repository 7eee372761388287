// Sliders and "%d" fields in a dialog of the host application: the values
// the plug-in writes into the items, and what it reads back after a script
// moved them.
#include <string>

#include "dialog_script_fixture.h"
#include "ui/dialog_items.h"
#include "ui/numeric_field.h"
#include "ui/slider.h"

namespace {

// kSliderItem and kFieldItem are the items 10 and 11 that the scripts below address by number.
constexpr std::int32_t kControlsDialog = 900;
constexpr std::int32_t kSliderItem = 10;
constexpr std::int32_t kFieldItem = 11;

// A dialog with a slider whose resource range is not the sliders' 0..1000
// (the plug-in sets that), a text field, OK and Cancel.
PluginResources ControlsResources() {
  DialogResource d;
  d.id = kControlsDialog;
  d.caption = "Controls";
  d.width = 200;
  d.height = 60;
  DialogItemResource slider;
  slider.id = kSliderItem;
  slider.kind = DialogItemKind::kSlider;
  slider.rect = HostRect{5, 5, 105, 15};
  // The resource maximum of 10 does not bound the slider: the cases below expect it to show 1000.
  slider.maximum = 10;
  DialogItemResource field;
  field.id = kFieldItem;
  field.kind = DialogItemKind::kTextField;
  field.rect = HostRect{5, 20, 60, 30};
  DialogItemResource ok;
  ok.id = kDialogOkItem;
  ok.kind = DialogItemKind::kDefaultButton;
  ok.label = "OK";
  ok.rect = HostRect{140, 5, 190, 19};
  DialogItemResource cancel;
  cancel.id = kDialogCancelItem;
  cancel.kind = DialogItemKind::kButton;
  cancel.label = "Cancel";
  cancel.rect = HostRect{140, 25, 190, 39};
  d.items = {slider, field, ok, cancel};
  PluginResources resources;
  resources.dialogs.push_back(d);
  return resources;
}

// What the dialog opens with and what its OK read back.
struct ControlsRun {
  float position = 0;
  long number = 0;
  // The read values start at -1, so a run whose OK never read the controls leaves a visible mark.
  float readPosition = -1;
  std::int32_t readNumber = -1;
};

// The run reaches the callbacks as the dialog's user data: Run hands it to Modal, and both
// InitControls and ReadControlsOnOk fetch it here.
ControlsRun* RunOf(HostDialog dialog) {
  void* data = nullptr;
  Suites().dialog->GetUserData(dialog, &data);
  return static_cast<ControlsRun*>(data);
}

// Hooked on the OK item. It reads the slider and the field into the run, then passes on to
// DefaultNotify so that OK's own handling still runs after the read.
void ReadControlsOnOk(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  Suites().item->GetDialog(item, &dialog);
  ControlsRun* run = RunOf(dialog);
  run->readPosition = ReadSlider(dialog, kSliderItem, run->readPosition);
  ReadIntField(dialog, kFieldItem, &run->readNumber);
  Suites().item->DefaultNotify(item, notifier);
}

HostErr InitControls(HostDialog dialog) {
  ControlsRun* run = RunOf(dialog);
  WriteSlider(dialog, kSliderItem, run->position);
  WriteIntField(dialog, kFieldItem, run->number);
  // The OK hook is installed during init, so the read-back happens only when OK is pressed.
  Suites().item->SetNotifyProc(DialogItem(dialog, kDialogOkItem), ReadControlsOnOk);
  return kHostNoErr;
}

class SliderFieldTest : public DialogScriptTest {
 protected:
  void SetUp() override {
    DialogScriptTest::SetUp();
    // The Controls resource must be in place before any Modal call opens kControlsDialog.
    ASSERT_TRUE(app.SetPluginResources(plugin, ControlsResources()));
  }
  // Opens the Controls dialog with run as its user data and returns the item it ended on. A
  // failing Modal fails the test but still returns endItem, which is 0 if never set.
  std::int32_t Run(ControlsRun* run) {
    std::int32_t endItem = 0;
    EXPECT_EQ(Suites().dialog->Modal(plugin, "Controls", kControlsDialog, 0, InitControls, run,
                                     &endItem),
              kHostNoErr);
    return endItem;
  }
};

TEST_F(SliderFieldTest, WritesTheSliderOnItsThousandScaleAndTheNumberAsPercentD) {
  // position is clamped to the slider's 0..1000 (1500 shows 1000, -3 shows 0). The second number,
  // written as -2147483647L - 1 because the literal 2147483648 does not fit a 32-bit long, is the
  // lowest 32-bit value and must print in full with "%d".
  struct Case {
    float position;
    long number;
    float shown;
    const char* text;
  } cases[] = {
      {250, 7, 250, "7"},
      {1500, -2147483647L - 1, 1000, "-2147483648"},
      {-3, 0, 0, "0"},
  };
  for (const Case& c : cases) {
    // The script only checks the opened items and ends on OK by default. So the read-back must
    // equal the shown slider value and the unchanged number.
    Answer(R"([{"dialog": "Controls", "expect": [{"item": 10, "value": )" +
           std::to_string(c.shown) + R"(}, {"item": 11, "text": ")" + c.text + R"("}]}])");
    ControlsRun run;
    run.position = c.position;
    run.number = c.number;
    EXPECT_EQ(Run(&run), kDialogOkItem);
    ExpectScriptMet();
    EXPECT_EQ(run.readPosition, c.shown);
    EXPECT_EQ(run.readNumber, c.number);
  }
}

TEST_F(SliderFieldTest, ReadsBackWhatTheScriptSet) {
  // The field text "64 px" must read back as 64, the leading number, while the slider reads 730 as
  // set.
  Answer(R"([{"dialog": "Controls", "events": [{"type": "set", "item": 10, "value": 730},
                                               {"type": "text", "item": 11, "text": "64 px"}]}])");
  ControlsRun run;
  run.position = 100;
  run.number = 5;
  EXPECT_EQ(Run(&run), kDialogOkItem);
  ExpectScriptMet();
  EXPECT_EQ(run.readPosition, 730);
  EXPECT_EQ(run.readNumber, 64);
}

}  // namespace
