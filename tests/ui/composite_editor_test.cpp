// The composite editor on the host application, answered by dialog scripts:
// adding, moving and removing effects with the buttons following the
// selection, double clicks in the kind list, presets with branches, "_LATEST"
// and "Latest", the two modes, and the settings objects the entries own.
#include "ui/composite_editor.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/block_alloc.h"
#include "dialog_script_fixture.h"
#include "effects/background_settings.h"
#include "effects/blur_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_list.h"
#include "effects/noise_settings.h"
#include "effects/offset_settings.h"
#include "effects/outline_settings.h"
#include "host/preset_store.h"
#include "hostapp/dialogs/list_model.h"
#include "support/alloc_fault.h"
#include "ui/background_dialog.h"
#include "ui/tag_look_editor.h"

namespace fs = std::filesystem;

namespace {

// The kinds of a list in order, a branch's children in brackets: "3,6[2,3]".
std::string KindsOf(const CEffectSettings* list) {
  // Recurses into each branch's children. With Outline then Blur the result is "3,4", and a Branch
  // holding Noise and Outline gives "6[2,3]".
  std::string out;
  for (; list; list = list->next) {
    if (!out.empty()) out += ",";
    out += std::to_string(list->GetTypeID());
    if (list->IsBranch()) {
      // The cast is taken only after IsBranch() says the node is a branch.
      out += "[" + KindsOf(static_cast<const CBranchSettings*>(list)->children) + "]";
    }
  }
  return out;
}

// A list of the kinds given (branches empty); null when one cannot be made.
CEffectSettings* NewList(std::initializer_list<int> kinds) {
  // `tail` always points at the link the next node goes into, so the head needs no special case.
  CEffectSettings* head = nullptr;
  CEffectSettings** tail = &head;
  for (int kind : kinds) {
    *tail = NewEffectSettings(kind);
    // On the first allocation that fails, every node already made is freed and null is returned.
    // This keeps the fixture's block count balanced even when WalkAllocationFailures makes a node
    // fail.
    if (!*tail) {
      DeleteEffectList(&head);
      return nullptr;
    }
    // Moves on to the new node's `next`, which stays null unless another kind follows.
    tail = &(*tail)->next;
  }
  return head;
}

// The entries of a hierarchy list as text: "Blur;Branch+(Noise;Outline)",
// "+" after an expanded entry, a child list in parentheses with its indent
// when that is not 8: "(i16:...)".
std::string EntriesText(const HostListObject& list) {
  // Depth-first over the host's list entries. A child list's indent is printed only when it
  // differs from kDefaultIndentation / 2.
  std::string out;
  for (const auto& e : list.entries) {
    if (!out.empty()) out += ";";
    out += e->text;
    if (e->expanded) out += "+";
    if (e->children) {
      out += "(";
      if (e->children->indent != kDefaultIndentation / 2) {
        out += "i" + std::to_string(e->children->indent) + ":";
      }
      out += EntriesText(*e->children) + ")";
    }
  }
  return out;
}

// Records what the effect list showed as the editor closed, and the beeps.
class EditorRecorder : public RecordingFrontEnd {
 public:
  using RecordingFrontEnd::RecordingFrontEnd;
  // Captures the effect list only when the closing dialog is the composite editor and its effects
  // item has a list. It then always hands the close to the base recorder so the usual recording
  // still happens.
  void Closed(const HostDialogObject& dialog, std::int32_t endItem) override {
    if (dialog.name == kCompositeEditorDialogName) {
      if (const HostItemObject* item = dialog.FindItem(kCompositeEffectsItem); item && item->list) {
        effects = EntriesText(*item->list);
        effectsIndent = item->list->indent;
        effectsEntryWidth = item->list->entryWidth;
        effectsBounds = item->bounds;
      }
    }
    RecordingFrontEnd::Closed(dialog, endItem);
  }
  // Counts beeps, then lets the base recorder see them too.
  void Beeped() override {
    ++beeps;
    RecordingFrontEnd::Beeped();
  }
  std::string effects;
  // -1 means the editor never closed with an effect list to record.
  std::int32_t effectsIndent = -1;
  std::int32_t effectsEntryWidth = -1;
  HostRect effectsBounds{};
  int beeps = 0;
};

class CompositeEditorTest : public DialogScriptTest {
 protected:
  void SetUp() override {
    DialogScriptTest::SetUp();
    // Each process gets its own preset directory. Leftovers from an earlier run are removed before
    // it is made again.
    base_ = fs::temp_directory_path() / ("qf_composite_" + std::to_string(::getpid()));
    fs::remove_all(base_);
    fs::create_directories(base_);
    // The preset store is pointed at that directory through QUILLFIRE_PRESETS; the "_LATEST" file
    // later appears under it.
    setenv("QUILLFIRE_PRESETS", base_.c_str(), 1);
    // Taken after the base setup, so only blocks made by the test itself count toward the leak
    // check in TearDown.
    blocksAtStart_ = LiveBlockCount();
  }
  void TearDown() override {
    unsetenv("QUILLFIRE_PRESETS");
    fs::remove_all(base_);
    EXPECT_EQ(LiveBlockCount(), blocksAtStart_) << "blocks leaked";
  }

  // Works like the base Answer but installs an EditorRecorder. The returned reference is owned by
  // `front` and stays valid until the next AnswerEditor replaces it. A script that fails to parse
  // is reported together with its text, and the test goes on.
  EditorRecorder& AnswerEditor(const std::string& json) {
    DialogScript script;
    std::string error;
    EXPECT_TRUE(ReadDialogScript(json, &script, &error)) << error << "\n" << json;
    auto recorder = std::make_unique<EditorRecorder>(std::move(script));
    EditorRecorder& r = *recorder;
    front = std::move(recorder);
    app.SetDialogFrontEnd(front.get());
    return r;
  }

  // Runs the editor in tag mode on `list`; the list as confirmed stays in *list.
  bool RunTagMode(CEffectSettings** list) {
    // Tag mode is the editor run with no background, no "Delete original paths" flag and no
    // colour.
    return RunCompositeEditor(plugin, list, nullptr, nullptr, nullptr);
  }

  fs::path base_;
  long blocksAtStart_ = 0;
};

// The answer for the editor: events, expectations, the end.
std::string EditorAnswer(const std::string& events, const std::string& expect = "",
                         const char* end = "OK") {
  return R"({"dialog": "Composite", "events": [)" + events + R"(], "expect": [)" + expect +
         R"(], "end": ")" + end + R"("})";
}

// A negative `time` leaves the "time" field out. The kind-list tests give times so that double
// clicks can be told apart from single ones.
std::string Select(std::int32_t item, const std::string& paths, long long time = -1) {
  std::string e = R"({"type": "select", "item": )" + std::to_string(item) + R"(, "entries": )" +
                  paths;
  if (time >= 0) e += R"(, "time": )" + std::to_string(time);
  return e + "}";
}

std::string Click(std::int32_t item) {
  return R"({"type": "click", "item": )" + std::to_string(item) + "}";
}

std::string Enabled(std::int32_t item, bool enabled) {
  return R"({"item": )" + std::to_string(item) + R"(, "enabled": )" +
         (enabled ? "true" : "false") + "}";
}

// Index of "Blur", "Marble" and "Lens Flare" in the kind list.
constexpr const char* kBlurKind = "[[4]]";
// Kind list indices as selection paths, like kBlurKind.
constexpr const char* kMarbleKind = "[[1]]";
constexpr const char* kLensFlareKind = "[[8]]";

TEST_F(CompositeEditorTest, AddingBlurWithNothingSelectedAppendsItAndItsCancelRemovesIt) {
  struct Case {
    const char* blurEnd;
    const char* selectedAfter;
    const char* kinds;
  } cases[] = {
      {"OK", "[[1]]", "3,4"},
      {"Cancel", "[]", "3"},
  };
  // Times only grow from case to case, keeping each selection 100000 ms clear of the one before.
  long long time = 1000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blurEnd);
    CEffectSettings* list = NewList({kOutlineEffect});
    ASSERT_NE(list, nullptr);
    time += 100000;
    // After Add, the Blur dialog opens for the new entry. With OK it stays selected at [[1]]; with
    // Cancel it is removed and nothing is left selected.
    AnswerEditor("[" +
                 EditorAnswer(Select(kCompositeKindsItem, kBlurKind, time) + ", " +
                                  Click(kCompositeAddItem),
                              R"({"item": 1033, "selected": )" + std::string(c.selectedAfter) +
                                  "}") +
                 R"(, {"dialog": "Blur", "end": ")" + c.blurEnd + R"("}])");
    EXPECT_TRUE(RunTagMode(&list));
    ExpectScriptMet();
    EXPECT_EQ(KindsOf(list), c.kinds);
    DeleteEffectList(&list);
  }
}

TEST_F(CompositeEditorTest, ButtonsFollowTheSelectionAndEveryChange) {
  struct Case {
    const char* what;
    std::initializer_list<int> kinds;
    std::string events;
    bool up, down, remove;  // enabled after the events
    const char* selected;
    const char* result;
  } cases[] = {
      {"first of two", {kOutlineEffect, kBlurEffect}, Select(1033, "[[0]]"), false, true, true,
       "[[0]]", "3,4"},
      {"last of two", {kOutlineEffect, kBlurEffect}, Select(1033, "[[1]]"), true, false, true,
       "[[1]]", "3,4"},
      {"the only one", {kOutlineEffect}, Select(1033, "[[0]]"), false, false, true, "[[0]]", "3"},
      {"none selected", {kOutlineEffect, kBlurEffect}, "", false, false, false, "[]", "3,4"},
      {"moved down to the end", {kOutlineEffect, kBlurEffect, kNoiseEffect},
       Select(1033, "[[1]]") + ", " + Click(kCompositeMoveDownItem), true, false, true, "[[2]]",
       "3,2,4"},
      {"moved up to the top", {kOutlineEffect, kBlurEffect, kNoiseEffect},
       Select(1033, "[[1]]") + ", " + Click(kCompositeMoveUpItem), false, true, true, "[[0]]",
       "4,3,2"},
      {"removed: the one before selected", {kOutlineEffect, kBlurEffect, kNoiseEffect},
       Select(1033, "[[2]]") + ", " + Click(kCompositeRemoveItem), true, false, true, "[[1]]",
       "3,4"},
      {"the first removed: the new first selected", {kOutlineEffect, kBlurEffect},
       Select(1033, "[[0]]") + ", " + Click(kCompositeRemoveItem), false, false, true, "[[0]]",
       "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEffectSettings* list = NewList(c.kinds);
    ASSERT_NE(list, nullptr);
    // The Settings button is expected to follow the same rule as Remove: enabled exactly when an
    // entry is selected.
    const std::string expect = Enabled(kCompositeMoveUpItem, c.up) + ", " +
                               Enabled(kCompositeMoveDownItem, c.down) + ", " +
                               Enabled(kCompositeRemoveItem, c.remove) + ", " +
                               Enabled(kCompositeSettingsItem, c.remove) +
                               R"(, {"item": 1033, "selected": )" + c.selected + "}";
    AnswerEditor("[" + EditorAnswer(c.events, expect) + "]");
    EXPECT_TRUE(RunTagMode(&list));
    ExpectScriptMet();
    EXPECT_EQ(KindsOf(list), c.result);
    DeleteEffectList(&list);
  }
}

TEST_F(CompositeEditorTest, DoubleClickInTheKindListAddsAfterTheSelection) {
  struct Case {
    const char* what;
    const char* kind;
    long long secondClickAfter;  // ms
    std::string otherAnswers;
    const char* kinds;
  } cases[] = {
      {"Blur, 200 ms apart", kBlurKind, 200, R"(, {"dialog": "Blur"})", "3,4,2"},
      {"Blur, 500 ms apart", kBlurKind, 500, R"(, {"dialog": "Blur"})", "3,4,2"},
      {"Blur, 501 ms apart: two clicks", kBlurKind, 501, "", "3,2"},
      {"Contour Gradient", "[[0]]", 200, R"(, {"dialog": "Contour Gradient"})", "3,0,2"},
      {"Marble, whose dialog runs as Contour Gradient", kMarbleKind, 200,
       R"(, {"dialog": "Contour Gradient"})", "3,1,2"},
      {"Lens Flare, whose dialog is missing", kLensFlareKind, 200,
       R"(, {"dialog": "Warning", "expect": [{"item": 3, "text": )"
       R"("The settings dialog of Lens Flare is not available yet"}]})",
       "3,2"},
  };
  long long time = 5000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEffectSettings* list = NewList({kOutlineEffect, kNoiseEffect});
    ASSERT_NE(list, nullptr);
    time += 100000;
    // The first kind click comes 1000 ms after the list selection, well outside the double-click
    // window.
    const long long first = time + 1000;
    AnswerEditor("[" +
                 EditorAnswer(Select(1033, "[[0]]", time) + ", " +
                              Select(kCompositeKindsItem, c.kind, first) + ", " +
                              Select(kCompositeKindsItem, c.kind, first + c.secondClickAfter)) +
                 c.otherAnswers + "]");
    EXPECT_TRUE(RunTagMode(&list));
    ExpectScriptMet();
    EXPECT_EQ(KindsOf(list), c.kinds);
    DeleteEffectList(&list);
  }
}

// The background dialog's "Set Properties" and a tag's look open the editor
// in tag mode (no background, no "Delete original paths") on the look; OK
// there replaces the look, here with its first effect removed.
TEST_F(CompositeEditorTest, TheBackgroundAndTagLooksAreEditedInTagMode) {
  // Items 1050 and 1206 are expected hidden in tag mode.
  const std::string removeFirst =
      EditorAnswer(Select(1033, "[[0]]") + ", " + Click(kCompositeRemoveItem),
                   R"({"item": 1050, "visible": false}, {"item": 1206, "visible": false})");
  {
    SCOPED_TRACE("background");
    CBackgroundSettings background;
    background.kind = 2;
    background.effects = NewList({kOutlineEffect, kNoiseEffect});
    ASSERT_NE(background.effects, nullptr);
    // Clicking 1201 in the background dialog opens the editor, which is then answered by
    // `removeFirst`.
    AnswerEditor(R"([{"dialog": "Background Settings", "events": [{"type": "click", "item": 1201}]}, )" +
                 removeFirst + "]");
    EXPECT_TRUE(RunBackgroundDialog(plugin, &background));
    ExpectScriptMet();
    EXPECT_EQ(KindsOf(background.effects), "2");
    DeleteEffectList(&background.effects);
  }
  {
    SCOPED_TRACE("tag");
    CEffectSettings* look = NewList({kBlurEffect, kOutlineEffect});
    ASSERT_NE(look, nullptr);
    AnswerEditor("[" + removeFirst + "]");
    EXPECT_TRUE(EditTagLook(plugin, &look));
    ExpectScriptMet();
    EXPECT_EQ(KindsOf(look), "3");
    DeleteEffectList(&look);
  }
}

TEST_F(CompositeEditorTest, APresetWithABranchLoadsIndentedAndExpanded) {
  CEffectSettings* saved = NewList({kBlurEffect, kBranchEffect, kOffsetEffect});
  ASSERT_NE(saved, nullptr);
  auto* branch = static_cast<CBranchSettings*>(saved->next);
  branch->children = NewList({kNoiseEffect, kOutlineEffect});
  ASSERT_NE(branch->children, nullptr);
  static_cast<CBlurSettings*>(saved)->width = 23;
  CBackgroundSettings background;
  // The preset is written from `saved`, which is freed right away, so the recall below depends
  // only on what the store kept.
  ASSERT_EQ(SaveCompositePreset("Nested", 0, background, saved), PresetSave::kSaved);
  DeleteEffectList(&saved);

  CEffectSettings* list = NewList({kOutlineEffect});
  ASSERT_NE(list, nullptr);
  // Recall replaces the one-entry Outline list with the preset. Item 1096 shows the preset's name,
  // and the branch comes back expanded with its children indented.
  EditorRecorder& r = AnswerEditor(
      "[" + EditorAnswer(Click(kCompositeRecallItem), R"({"item": 1096, "text": "Nested"})") + "]");
  EXPECT_TRUE(RunTagMode(&list));
  ExpectScriptMet();
  EXPECT_EQ(r.effects, "Blur;Branch+(Noise;Outline);Offset");
  EXPECT_EQ(r.effectsIndent, kDefaultIndentation / 2);
  // Each entry is as wide as the list's bounds, and those bounds span the list frame from left to
  // right.
  EXPECT_EQ(r.effectsEntryWidth, r.effectsBounds.right - r.effectsBounds.left);
  const HostRect frame = ItemPixels(kCompositeEditorDialogId, kCompositeListFrameItem);
  EXPECT_EQ(r.effectsBounds.left, frame.left);
  EXPECT_EQ(r.effectsBounds.right, frame.right);
  EXPECT_EQ(KindsOf(list), "4,6[2,3],15");
  ASSERT_NE(dynamic_cast<CBlurSettings*>(list), nullptr);
  // The blur width 23 survives the save and recall, not just the kind.
  EXPECT_EQ(static_cast<CBlurSettings*>(list)->width, 23);
  DeleteEffectList(&list);

  // A new effect with the expanded branch selected goes first into it.
  AnswerEditor("[" +
               EditorAnswer(Click(kCompositeRecallItem) + ", " + Select(1033, "[[1]]") + ", " +
                            Select(kCompositeKindsItem, kBlurKind, 9000000) + ", " +
                            Click(kCompositeAddItem),
                            R"({"item": 1033, "selected": [[1, 0]]})") +
               R"(, {"dialog": "Blur"}])");
  EXPECT_TRUE(RunTagMode(&list));
  ExpectScriptMet();
  EXPECT_EQ(KindsOf(list), "4,6[4,2,3],15");
  DeleteEffectList(&list);
}

TEST_F(CompositeEditorTest, RecallWithoutAPresetBeepsAndChangesNothing) {
  CEffectSettings* list = NewList({kOutlineEffect});
  ASSERT_NE(list, nullptr);
  // No preset is chosen here, so Recall beeps once and the list stays "3".
  EditorRecorder& r = AnswerEditor("[" + EditorAnswer(Click(kCompositeRecallItem)) + "]");
  EXPECT_TRUE(RunTagMode(&list));
  ExpectScriptMet();
  EXPECT_EQ(r.beeps, 1);
  EXPECT_EQ(KindsOf(list), "3");
  DeleteEffectList(&list);
}

TEST_F(CompositeEditorTest, OkWritesTheLatestLookAndLatestRestoresIt) {
  CEffectSettings* list = NewList({kBlurEffect, kOutlineEffect});
  ASSERT_NE(list, nullptr);
  static_cast<CBlurSettings*>(list)->width = 31;
  std::int32_t flag = 0;
  std::uint32_t colour = 0xFF112233u;
  // Passing `flag` and `colour` runs the editor in command mode. Clicking
  // kCompositeDeleteOriginalsItem turns the flag from 0 to 1, while the colour stays 0xFF112233.
  AnswerEditor("[" + EditorAnswer(Click(kCompositeDeleteOriginalsItem)) + "]");
  EXPECT_TRUE(RunCompositeEditor(plugin, &list, nullptr, &flag, &colour));
  ExpectScriptMet();
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(colour, 0xFF112233u);
  EXPECT_TRUE(fs::is_regular_file(base_ / "Composite" / "_LATEST"));
  DeleteEffectList(&list);

  // The next opening starts empty; "Latest" brings the look and the flag
  // back, and "_LATEST" is not among the presets listed.
  flag = 0;
  // Latest restores both the list and the "Delete original paths" state (item 1050). The preset
  // name field 1096 stays empty, so "_LATEST" is not offered as a preset.
  AnswerEditor("[" +
               EditorAnswer(Click(kCompositeLatestItem),
                            R"({"item": 1050, "boolean": true}, {"item": 1096, "text": ""})") +
               "]");
  EXPECT_TRUE(RunCompositeEditor(plugin, &list, nullptr, &flag, &colour));
  ExpectScriptMet();
  EXPECT_EQ(KindsOf(list), "4,3");
  ASSERT_NE(dynamic_cast<CBlurSettings*>(list), nullptr);
  EXPECT_EQ(static_cast<CBlurSettings*>(list)->width, 31);
  EXPECT_EQ(flag, 1);
  DeleteEffectList(&list);
}

TEST_F(CompositeEditorTest, TagModeHidesTheCommandItemsAndCancelKeepsTheCallersList) {
  struct Case {
    bool command;
    const char* end;
  } cases[] = {{true, "OK"}, {false, "OK"}, {true, "Cancel"}, {false, "Cancel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command ? "command " : "tag ") + c.end);
    CEffectSettings* list = NewList({kOutlineEffect, kBlurEffect});
    ASSERT_NE(list, nullptr);
    // On Cancel the caller's list must be the very same head node, not a copy with the same kinds.
    CEffectSettings* const head = list;
    const std::string visible = c.command ? "true" : "false";
    AnswerEditor("[" +
                 EditorAnswer(Select(1033, "[[0]]") + ", " + Click(kCompositeRemoveItem),
                              R"({"item": 1050, "visible": )" + visible +
                                  R"(}, {"item": 1206, "visible": )" + visible + "}",
                              c.end) +
                 "]");
    std::int32_t flag = 0;
    std::uint32_t colour = 0;
    const bool ok = c.command ? RunCompositeEditor(plugin, &list, nullptr, &flag, &colour)
                              : RunTagMode(&list);
    ExpectScriptMet();
    const bool confirmed = std::string(c.end) == "OK";
    EXPECT_EQ(ok, confirmed);
    EXPECT_EQ(KindsOf(list), confirmed ? "4" : "3,4");
    if (!confirmed) {
      EXPECT_EQ(list, head);
    }
    DeleteEffectList(&list);
  }
}

TEST_F(CompositeEditorTest, AGivenBackgroundTakesTheEditorsBackgroundAndItsList) {
  CBackgroundSettings background;
  background.effects = NewList({kNoiseEffect, kBlurEffect});
  ASSERT_NE(background.effects, nullptr);
  CEffectSettings* const old = background.effects;
  CEffectSettings* list = nullptr;
  // An empty event list ending in OK: the editor's list is written into `background.effects` as a
  // new list with the same kinds, while the caller's `list` stays null.
  AnswerEditor("[" + EditorAnswer("") + "]");
  EXPECT_TRUE(RunCompositeEditor(plugin, &list, &background, nullptr, nullptr));
  ExpectScriptMet();
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(KindsOf(background.effects), "2,4");
  EXPECT_NE(background.effects, old);
  DeleteEffectList(&background.effects);
}

TEST_F(CompositeEditorTest, EveryAllocationOfAnOkWithThreeEffectsFailsCleanly) {
  AnswerEditor("[]");  // every opening is confirmed as it opened
  // The lambda returns true only when the editor confirmed and the list came back as "4,6[2],3". A
  // failed set-up frees what it made and returns false.
  const int points = WalkAllocationFailures([&] {
    CEffectSettings* list = NewList({kBlurEffect, kBranchEffect, kOutlineEffect});
    if (!list) return false;
    static_cast<CBranchSettings*>(list->next)->children = NewList({kNoiseEffect});
    // When the branch or its child list could not be made, the partly built list is freed before
    // the lambda reports failure.
    if (!list->next->IsBranch() || !static_cast<CBranchSettings*>(list->next)->children) {
      DeleteEffectList(&list);
      return false;
    }
    const bool ok = RunTagMode(&list);
    const bool whole = KindsOf(list) == "4,6[2],3";
    DeleteEffectList(&list);
    return ok && whole;
  });
  // Four objects of the fixture's list, then the four of the editor's copy.
  EXPECT_GE(points, 8);
}

}  // namespace
