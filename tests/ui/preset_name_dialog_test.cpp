// "Preset Name" on the host application, answered by dialog scripts.
#include <string>

#include "dialog_script_fixture.h"
#include "ui/preset_name_dialog.h"

namespace {

using PresetNameDialogTest = DialogScriptTest;

// Builds a one-dialog script that types the text into item 1005 of "Preset Name" and then ends
// with the given end. The text is spliced in without escaping, so it must hold no quote or
// backslash.
std::string TypeName(const std::string& text, const char* end) {
  return R"([{"dialog": "Preset Name", "events": [{"type": "text", "item": 1005, "text": ")" + text +
         R"("}], "end": ")" + end + R"("}])";
}

TEST_F(PresetNameDialogTest, OpensWithTheProposedNameSelected) {
  // Each case pairs the name passed as the proposal with what the field must show; a null proposal
  // opens an empty field.
  struct Case {
    const char* proposed;
    const char* shown;
  } cases[] = {{"Glow", "Glow"}, {nullptr, ""}};
  for (const Case& c : cases) {
    Answer(R"([{"dialog": "Preset Name", "end": "OK"}])");
    // name starts as "before", so the check below proves that OK overwrote it with the field's
    // text even when nothing was typed.
    std::string name = "before";
    EXPECT_TRUE(AskPresetName(plugin, &name, c.proposed));
    ExpectScriptMet();
    // The field is read from the recorded opening of the dialog, so it shows the state before any
    // script event ran.
    const SeenItem& field = front->LastOpened(kPresetNameDialogName).items.at(kPresetNameItem);
    EXPECT_EQ(field.text, c.shown);
    EXPECT_TRUE(field.textSelected);
    EXPECT_EQ(name, c.shown) << "confirmed untouched, the proposed name comes back";
  }
}

TEST_F(PresetNameDialogTest, OkReturnsTheTypedNameCutTo255Characters) {
  // Third case: 254 'b' plus "cd" is 256 characters, and cutting to 255 drops the final 'd',
  // leaving 254 'b' and "c". 300 'x' likewise come back as 255.
  struct Case {
    std::string typed;
    std::string expected;
  } cases[] = {
      {"Sunset", "Sunset"},
      {std::string(255, 'a'), std::string(255, 'a')},
      {std::string(254, 'b') + "cd", std::string(254, 'b') + "c"},
      {std::string(300, 'x'), std::string(255, 'x')},
  };
  for (const Case& c : cases) {
    Answer(TypeName(c.typed, "OK"));
    std::string name;
    // "Old" is only the proposal; the typed text replaces the whole field, so it never reaches the
    // result.
    EXPECT_TRUE(AskPresetName(plugin, &name, "Old"));
    ExpectScriptMet();
    EXPECT_EQ(name, c.expected) << c.typed.size() << " characters typed";
  }
}

TEST_F(PresetNameDialogTest, CancelOrClosingReturnsFalseEvenWithANameTyped) {
  // Three ways of leaving without OK: the Cancel end, a click on item 2, and closing the window.
  // "Glow" is typed first in each, yet name must stay untouched and the recorded end item must be
  // kDialogCancelItem.
  const char* scripts[] = {
      R"([{"dialog": "Preset Name", "events": [{"type": "text", "item": 1005, "text": "Glow"}],
          "end": "Cancel"}])",
      R"([{"dialog": "Preset Name", "events": [{"type": "text", "item": 1005, "text": "Glow"},
                                               {"type": "click", "item": 2}]}])",
      R"([{"dialog": "Preset Name", "events": [{"type": "text", "item": 1005, "text": "Glow"},
                                               {"type": "close"}]}])",
  };
  for (const char* script : scripts) {
    Answer(script);
    std::string name = "unchanged";
    EXPECT_FALSE(AskPresetName(plugin, &name, "Old"));
    ExpectScriptMet();
    EXPECT_EQ(name, "unchanged") << script;
    EXPECT_EQ(front->LastClosed(kPresetNameDialogName).endItem, kDialogCancelItem) << script;
  }
}

}  // namespace
