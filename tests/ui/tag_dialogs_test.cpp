// The tag dialogs on the host application with a small document of two
// squares and a raster, answered by dialog scripts: tags made, named,
// copied, renamed and applied in the Document Tags dialog; the Tag dialog's
// name rules; the checks of the Object Tags command; the Add Object Tag
// dialog's refusals; and the Render dialog before a render by tag.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "base/block_alloc.h"
#include "dialog_script_fixture.h"
#include "effect_dialog_events.h"
#include "effects/blur_settings.h"
#include "effects/effect_list.h"
#include "effects/raster_settings.h"
#include "effects/tag_settings.h"
#include "host/object_tags.h"
#include "host/tag_store.h"
#include "hostapp/svg_document.h"
#include "ui/document_tags_dialog.h"
#include "ui/object_tags_dialog.h"
#include "ui/pick_tag_dialog.h"
#include "ui/render_dialog.h"
#include "ui/tag_dialog.h"

namespace {

// Two 20 by 20 squares, a red one with id "a" and a blue one with id "b", make the path objects.
// SetUp adds a 4 by 4 raster as the third.
constexpr char kTwoSquares[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
  <path id="a" d="M10 10 L30 10 L30 30 L10 30 Z" fill="#ff0000"/>
  <path id="b" d="M50 10 L70 10 L70 30 L50 30 Z" fill="#0000ff"/>
</svg>)";

// Also records each dialog's caption as it opens.
class CaptionFrontEnd : public RecordingFrontEnd {
 public:
  using RecordingFrontEnd::RecordingFrontEnd;
  // Records "name: caption" before handing on, and Captions splits the pair again.
  void Opened(const HostDialogObject& dialog) override {
    captions.push_back(dialog.name + ": " + dialog.caption);
    RecordingFrontEnd::Opened(dialog);
  }
  std::vector<std::string> captions;
};

class TagDialogsTest : public DialogScriptTest {
 protected:
  void SetUp() override {
    DialogScriptTest::SetUp();
    std::string error;
    // sizeof minus 1 leaves out the array's terminating NUL.
    auto doc = ReadSvg(kTwoSquares, sizeof kTwoSquares - 1, &error);
    ASSERT_TRUE(doc) << error;
    app.SetDocument(std::move(doc));
    // The raster is made RGB here. The Object Tags refusal test resets its colour space per case.
    ASSERT_EQ(Suites().art->NewArt(kRasterArt, kPlaceAboveAll, nullptr, &raster), kHostNoErr);
    RasterRecord record{};
    record.bounds = HostRect{0, 0, 4, 4};
    record.colorSpace = kRGBColorSpace;
    ASSERT_EQ(Suites().raster->SetRasterInfo(raster, &record), kHostNoErr);
    squareA = app.Document()->FindById("a");
    squareB = app.Document()->FindById("b");
    ASSERT_TRUE(squareA && squareB);
  }
  // Compares with blocksAtStart_, taken when the fixture was built, so any tag, effect list or
  // preview a test leaves allocated fails it.
  void TearDown() override { EXPECT_EQ(LiveBlockCount(), blocksAtStart_) << "blocks leaked"; }

  // Selects exactly these objects.
  void SelectOnly(const std::vector<HostArt>& objects) {
    // Deselects every object first, so a selection from an earlier case never carries over.
    app.Document()->ForEachArt([&](HostArtObject* a) { app.Document()->Select(a, false); });
    for (HostArt a : objects) app.Document()->Select(a, true);
  }
  // Stores a tag; a raster tag when `rasterTag`, else one with a blur look.
  static void StoreNamedTag(const char* name, bool rasterTag = false) {
    CTagSettings tag;
    // snprintf cuts a long name to the buffer and ends it with NUL.
    std::snprintf(tag.name, sizeof tag.name, "%s", name);
    tag.effects = rasterTag ? static_cast<CEffectSettings*>(new (std::nothrow) CRasterSettings)
                            : new (std::nothrow) CBlurSettings;
    // new (std::nothrow) can yield null. In this void helper ASSERT_TRUE returns from the helper
    // only, not from the test.
    ASSERT_TRUE(tag.effects);
    ASSERT_TRUE(StoreTag(tag));
  }
  static std::vector<std::string> StoredNames() { return ListTagNames(); }
  // Lists the tag names currently attached to the object.
  static std::vector<std::string> NamesOf(HostArt art) {
    TagNames names;
    GetObjectTagNames(art, &names);
    return names;
  }
  // The captions of the dialogs opened under that name, in order.
  std::vector<std::string> Captions(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& c : captionFront_->captions) {
      // rfind(prefix, 0) == 0 is a starts-with test, and substr drops the name plus ": ". For
      // example, "Warning: Error" yields "Error" for Captions("Warning").
      if (c.rfind(name + ": ", 0) == 0) found.push_back(c.substr(name.size() + 2));
    }
    return found;
  }
  CaptionFrontEnd& AnswerRecordingCaptions(const std::string& json) {
    DialogScript script;
    std::string error;
    EXPECT_TRUE(ReadDialogScript(json, &script, &error)) << error << "\n" << json;
    // The new front end is owned by front. captionFront_ only points at it, so Captions reads the
    // front end made by the last call here.
    auto recorder = std::make_unique<CaptionFrontEnd>(std::move(script));
    captionFront_ = recorder.get();
    front = std::move(recorder);
    app.SetDialogFrontEnd(front.get());
    return *captionFront_;
  }
  // Counts every art object in the document; the render test uses it to see whether a picture was
  // placed.
  int ArtCount() {
    int n = 0;
    app.Document()->ForEachArt([&](HostArtObject*) { ++n; });
    return n;
  }

  HostArt raster = nullptr;
  HostArt squareA = nullptr;
  HostArt squareB = nullptr;

 private:
  CaptionFrontEnd* captionFront_ = nullptr;
  // Initialised when the fixture is constructed, before SetUp reads the document and adds the
  // raster.
  long blocksAtStart_ = LiveBlockCount();
};

using Names = std::vector<std::string>;

std::string Click(int item) { return R"({"type": "click", "item": )" + std::to_string(item) + "}"; }
// Builds a select event choosing one entry, by index, of a list item.
std::string SelectEntry(int item, int index) {
  return R"({"type": "select", "item": )" + std::to_string(item) + R"(, "entries": [[)" +
         std::to_string(index) + "]]}";
}
// A message box of that kind ("Error", "Warning") showing the text, answered
// with OK or Cancel.
std::string MessageAnswer(const char* kind, const char* text, const char* end = "OK") {
  // The expected text is checked on item 3 of the box. Like TypeName, the text is spliced in
  // unescaped.
  return std::string(R"({"dialog": ")") + kind + R"(", "expect": [{"item": 3, "text": ")" + text +
         R"("}], "end": ")" + end + R"("})";
}

TEST_F(TagDialogsTest, NewNamesEachTagUniquelyByTheSelectionsKind) {
  struct Case {
    const char* what;
    // paths picks both squares, else only the raster. A stored tag is of the raster kind when only
    // the raster is selected. presses counts clicks on New, names lists the tags stored after OK,
    // and tagDialogs counts the Tag dialogs the clicks open.
    bool paths;              // paths selected, else the raster only
    const char* stored;      // a tag stored before, or null
    int presses;             // of "New"
    Names names;             // stored after OK
    int tagDialogs;          // Tag dialogs opened by "New"
  } cases[] = {
      {"paths, no tags: default and default_1", true, nullptr, 2, {"default", "default_1"}, 2},
      {"raster only: raster without a dialog", false, nullptr, 1, {"raster"}, 0},
      {"raster only, raster stored: raster_1", false, "raster", 1, {"raster", "raster_1"}, 0},
      {"paths, default stored: default_1", true, "default", 1, {"default", "default_1"}, 1},
  };
  for (const Case& c : cases) {
    ClearTags();
    if (c.stored) StoreNamedTag(c.stored, !c.paths);
    SelectOnly(c.paths ? std::vector<HostArt>{squareA, squareB} : std::vector<HostArt>{raster});
    std::string events;
    // The clicks go into the first dialog's events, separated by commas after the first.
    for (int i = 0; i < c.presses; ++i) events += (i ? ", " : "") + Click(kDocumentTagsNewItem);
    std::string script = R"([{"dialog": "Tag", "events": [)" + events + "]}";
    // One empty "Tag" entry per dialog that New opens. Each ends on the default end, confirming
    // the new tag.
    for (int i = 0; i < c.tagDialogs; ++i) script += R"(, {"dialog": "Tag"})";
    RecordingFrontEnd& seen = Answer(script + "]");
    EXPECT_TRUE(DocumentTagsDialog(plugin)) << c.what;
    ExpectScriptMet();
    // Opens counts the Document Tags dialog itself, scripted under the name "Tag", plus each
    // dialog that New opened.
    EXPECT_EQ(seen.Opens("Tag"), 1 + c.tagDialogs) << c.what;
    EXPECT_EQ(StoredNames(), c.names) << c.what;
    // The newest tag is last in the list. LoadTag's result is freed by DeleteEffectList below,
    // which TearDown's block count depends on.
    CEffectSettings* last = LoadTag(c.names.back().c_str());
    ASSERT_NE(last, nullptr) << c.what;
    EXPECT_EQ(IsRasterLook(static_cast<CTagSettings*>(last)->effects), !c.paths) << c.what;
    DeleteEffectList(&last);
  }
}

TEST_F(TagDialogsTest, CopyAppendsCopyAndThenANumber) {
  StoreNamedTag("glow");
  SelectOnly({squareA});
  // The first Copy copies the glow tag into glow_copy. Glow is then selected again and copied a
  // second time; since glow_copy is taken, the copy becomes glow_copy_1. List item 1132 must end
  // with entry 2, the newest copy, selected.
  Answer(R"([{"dialog": "Tag", "events": [)" + Click(kDocumentTagsCopyItem) + ", " +
         SelectEntry(kDocumentTagsListItem, 0) + ", " + Click(kDocumentTagsCopyItem) +
         R"(], "expect": [{"item": 1132, "selected": [[2]]}]}])");
  EXPECT_TRUE(DocumentTagsDialog(plugin));
  ExpectScriptMet();
  EXPECT_EQ(StoredNames(), (Names{"glow", "glow_copy", "glow_copy_1"}));
}

TEST_F(TagDialogsTest, DeleteSelectsTheNextEntryOrTheOneBefore) {
  for (const char* name : {"a1", "b2", "c3"}) StoreNamedTag(name);
  SelectOnly({squareA});
  // Deleting b2 selects c3 (same index); then deleting c3, the last,
  // selects a1.
  Answer(R"([{"dialog": "Tag", "events": [)" + SelectEntry(kDocumentTagsListItem, 1) + ", " +
         Click(kDocumentTagsDeleteItem) + R"(], "expect": [{"item": 1132, "selected": [[1]]}]},
             {"dialog": "Tag", "events": [)" + SelectEntry(kDocumentTagsListItem, 1) + ", " +
         Click(kDocumentTagsDeleteItem) + R"(], "expect": [{"item": 1132, "selected": [[0]]}]}])");
  EXPECT_TRUE(DocumentTagsDialog(plugin));
  EXPECT_EQ(StoredNames(), (Names{"a1", "c3"}));
  EXPECT_TRUE(DocumentTagsDialog(plugin));
  ExpectScriptMet();
  EXPECT_EQ(StoredNames(), Names{"a1"});
}

TEST_F(TagDialogsTest, ApplyToSelectionTagsTheObjectsOfTheTagsKindAndOutlivesCancel) {
  StoreNamedTag("glow");
  StoreNamedTag("pixels", true);
  struct Case {
    const char* what;
    std::vector<HostArt> selection;
    // entry is the list index of the tag applied. tagged lists the objects that must end with it:
    // only objects of the tag's kind among the selection, and none when Apply is disabled.
    int entry;                   // 0 glow (paths), 1 pixels (raster)
    bool applyEnabled;
    std::vector<HostArt> tagged;  // given the tag
  } cases[] = {
      {"path tag on paths", {squareA, squareB}, 0, true, {squareA, squareB}},
      {"raster tag on the raster", {squareA, raster}, 1, true, {raster}},
      {"path tag with the raster only", {raster}, 0, false, {}},
      {"raster tag with paths only", {squareB}, 1, false, {}},
  };
  for (const Case& c : cases) {
    // Tags applied in an earlier case are cleared so each case starts untagged.
    for (HostArt a : {squareA, squareB, raster}) ClearObjectTags(a);
    SelectOnly(c.selection);
    // A new tag first, which Cancel drops again.
    std::string events = Click(kDocumentTagsNewItem);
    events += ", ";
    events += SelectEntry(kDocumentTagsListItem, c.entry);
    if (c.applyEnabled) events += ", " + Click(kDocumentTagsApplyItem);
    // Item 1136 must be enabled only when the chosen tag's kind is among the selection. The dialog
    // always ends on Cancel.
    Answer(R"([{"dialog": "Tag", "events": [)" + events + R"(], "expect": [{"item": 1136,
              "enabled": )" + (c.applyEnabled ? "true" : "false") + R"(}], "end": "Cancel"}])");
    EXPECT_FALSE(DocumentTagsDialog(plugin)) << c.what;
    ExpectScriptMet();
    // The tag made by New is gone after Cancel, while the applied tags below remain.
    EXPECT_EQ(StoredNames(), (Names{"glow", "pixels"})) << c.what;
    for (HostArt a : {squareA, squareB, raster}) {
      const bool tagged = std::find(c.tagged.begin(), c.tagged.end(), a) != c.tagged.end();
      EXPECT_EQ(NamesOf(a), tagged ? Names{c.entry ? "pixels" : "glow"} : Names{}) << c.what;
    }
  }
}

TEST_F(TagDialogsTest, TheTagDialogRefusesAnotherStoredNameAndStaysOpen) {
  StoreNamedTag("glow");
  StoreNamedTag("halo");
  SelectOnly({squareA});
  // loaded is owned by the test and deleted at the end.
  auto* loaded = static_cast<CTagSettings*>(LoadTag("halo"));
  ASSERT_NE(loaded, nullptr);
  // "glow" is refused and the dialog stays open; "my tag!" is then taken
  // as my_tag_ with the layer typed.
  CaptionFrontEnd& seen = AnswerRecordingCaptions(
      R"([{"dialog": "Tag", "events": [{"type": "text", "item": 1122, "text": "glow"}, )" +
      Click(kDialogOkItem) +
      R"(, {"type": "text", "item": 1122, "text": "my tag!"}, {"type": "text", "item": 1124,
           "text": "7"}], "expect": [{"item": 1122, "text": "my tag!"}, {"item": 1165,
           "visible": false}]}, )" +
      MessageAnswer("Error", kTagNameTakenText) + "]");
  EXPECT_TRUE(EditTag(plugin, loaded));
  ExpectScriptMet();
  EXPECT_EQ(Captions("Error"), (Names{"Error"}));
  // "my tag!" is stored as "my_tag_": the space and the '!' each become an underscore. The refused
  // "glow" opened a single Error box, and the Tag dialog opened only once.
  EXPECT_STREQ(loaded->name, "my_tag_");
  EXPECT_EQ(loaded->layer, 7);
  EXPECT_EQ(seen.Opens("Tag"), 1);

  // Its own unchanged name is accepted.
  Answer(R"([{"dialog": "Tag", "expect": [{"item": 1122, "text": "my_tag_"}]}])");
  EXPECT_TRUE(EditTag(plugin, loaded));
  ExpectScriptMet();
  EXPECT_STREQ(loaded->name, "my_tag_");
  delete loaded;
}

TEST_F(TagDialogsTest, TheTagDialogOpensOnlyOverTaggableObjectsAndCancelKeepsTheTag) {
  CTagSettings tag;
  std::snprintf(tag.name, sizeof tag.name, "%s", "glow");
  tag.layer = 3;
  tag.effects = new (std::nothrow) CRasterSettings;
  ASSERT_TRUE(tag.effects);
  SelectOnly({});
  // With nothing selected EditTag returns false without opening any dialog, so an empty script is
  // enough.
  RecordingFrontEnd& none = Answer("[]");
  EXPECT_FALSE(EditTag(plugin, &tag));
  EXPECT_EQ(none.Opens("Tag"), 0);
  SelectOnly({raster});
  Answer(R"([{"dialog": "Tag", "events": [{"type": "text", "item": 1122, "text": "x"}],
              "expect": [{"item": 1123, "enabled": false}, {"item": 1124, "text": "3"}],
              "end": "Cancel"}])");
  EXPECT_FALSE(EditTag(plugin, &tag));
  ExpectScriptMet();
  EXPECT_STREQ(tag.name, "glow");
}

TEST_F(TagDialogsTest, ObjectTagsCommandRefusesSelectionsItCannotTag) {
  struct Case {
    const char* what;
    std::vector<HostArt> selection;
    bool greyRaster;
    // message is the text of the single "Warning" box each case expects; no Tag dialog may open.
    const char* message;
  } cases[] = {
      {"paths and a raster", {squareA, raster}, false, kMixedSelectionText},
      {"nothing", {}, false, kNothingTaggableText},
      {"a grey raster", {raster}, true, kRasterNotRgbText},
  };
  for (const Case& c : cases) {
    RasterRecord record{};
    record.bounds = HostRect{0, 0, 4, 4};
    // The colour space is set per case so that only the third case has a grey raster.
    record.colorSpace = c.greyRaster ? kGrayColorSpace : kRGBColorSpace;
    ASSERT_EQ(Suites().raster->SetRasterInfo(raster, &record), kHostNoErr);
    SelectOnly(c.selection);
    std::string script = "[";
    script += MessageAnswer("Warning", c.message);
    CaptionFrontEnd& seen = AnswerRecordingCaptions(script + "]");
    RunObjectTagsCommand(plugin);
    ExpectScriptMet();
    // In all three cases the box scripted as "Warning" carries the caption "Error".
    EXPECT_EQ(Captions("Warning"), (Names{"Error"})) << c.what;
    EXPECT_EQ(seen.Opens("Tag"), 0) << c.what;
  }
}

TEST_F(TagDialogsTest, ObjectTagsAsksWhenTheObjectsDifferAndGoesOnWithTheFirstsTag) {
  StoreNamedTag("glow");
  StoreNamedTag("halo");
  SelectOnly({squareA, squareB});
  for (bool goOn : {false, true}) {
    // The tags are attached again in each pass, since the OK pass changes squareB's.
    ASSERT_TRUE(AddObjectTag(squareA, "glow"));
    ASSERT_TRUE(AddObjectTag(squareB, "halo"));
    std::string script = "[" + MessageAnswer("Warning", kDifferentTagsText, goOn ? "OK" : "Cancel");
    // Going on opens the Tag dialog showing glow, squareA's tag, in item 1162.
    if (goOn) script += R"(, {"dialog": "Tag", "expect": [{"item": 1162, "text": "glow"}]})";
    CaptionFrontEnd& seen = AnswerRecordingCaptions(script + "]");
    RunObjectTagsCommand(plugin);
    ExpectScriptMet();
    EXPECT_EQ(Captions("Warning"), (Names{"Warning"})) << goOn;
    EXPECT_EQ(seen.Opens("Tag"), goOn ? 1 : 0);
    // squareB takes glow only when the warning is confirmed; Cancel leaves it with halo.
    EXPECT_EQ(NamesOf(squareB), goOn ? Names{"glow"} : Names{"halo"}) << goOn;
  }
}

TEST_F(TagDialogsTest, ObjectTagsRemoveAndChangeReplaceTheCurrentTag) {
  StoreNamedTag("glow");
  StoreNamedTag("halo");
  SelectOnly({squareA, squareB});
  ASSERT_TRUE(AddObjectTag(squareA, "glow"));
  ASSERT_TRUE(AddObjectTag(squareB, "glow"));
  // Remove: no tag, Remove and Edit disabled; Cancel assigns nothing.
  Answer(R"([{"dialog": "Tag", "events": [)" + Click(kObjectTagsRemoveItem) +
         R"(], "expect": [{"item": 1162, "text": "** NO TAG ASSIGNED **"},
              {"item": 1130, "enabled": false}, {"item": 1131, "enabled": false}],
              "end": "Cancel"}])");
  RunObjectTagsCommand(plugin);
  ExpectScriptMet();
  // Remove followed by Cancel assigns nothing, so squareA keeps glow.
  EXPECT_EQ(NamesOf(squareA), Names{"glow"});
  // Change to halo (the second entry of Add Object Tag), confirmed.
  Answer(R"([{"dialog": "Tag", "events": [)" + Click(kObjectTagsRemoveItem) + ", " +
         Click(kObjectTagsChangeItem) + R"(], "expect": [{"item": 1162, "text": "halo"},
              {"item": 1130, "enabled": true}]},
             {"dialog": "Tag", "events": [)" + SelectEntry(kPickTagListItem, 1) + "]}]");
  RunObjectTagsCommand(plugin);
  ExpectScriptMet();
  // The change reaches every selected object, not just the first.
  EXPECT_EQ(NamesOf(squareA), Names{"halo"});
  EXPECT_EQ(NamesOf(squareB), Names{"halo"});
}

TEST_F(TagDialogsTest, ObjectTagsNewStoresTheTagAtOnceAndOkAssignsIt) {
  SelectOnly({squareA, squareB});
  for (bool confirm : {false, true}) {
    ClearTags();
    // With no tags stored New names the tag "default". The trailing "Tag" entry answers the dialog
    // that New opens.
    Answer(R"([{"dialog": "Tag", "events": [)" + Click(kObjectTagsNewItem) +
           R"(], "expect": [{"item": 1162, "text": "default"}, {"item": 1131, "enabled": true}],
                "end": ")" + (confirm ? "OK" : "Cancel") + R"("}, {"dialog": "Tag"}])");
    RunObjectTagsCommand(plugin);
    ExpectScriptMet();
    // The new tag is stored even when the Object Tags dialog is cancelled; only its assignment
    // depends on OK.
    EXPECT_EQ(StoredNames(), Names{"default"}) << confirm;
    EXPECT_EQ(NamesOf(squareA), confirm ? Names{"default"} : Names{}) << confirm;
    EXPECT_EQ(NamesOf(squareB), confirm ? Names{"default"} : Names{}) << confirm;
  }
}

TEST_F(TagDialogsTest, AddObjectTagRefusesATagOfTheWrongKind) {
  StoreNamedTag("glow");
  StoreNamedTag("pixels", true);
  struct Case {
    const char* what;
    std::vector<HostArt> selection;
    int entry;
    const char* kind;     // of the message box, or null
    const char* message;
    const char* caption;
    // picked is what PickTag leaves in name, empty when the choice is refused. caption is the
    // box's caption, which for the empty selection is "Warning" on a box scripted as "Error".
    const char* picked;
  } cases[] = {
      {"path tag on paths", {squareA}, 0, nullptr, nullptr, nullptr, "glow"},
      {"raster tag on paths", {squareA}, 1, "Error", kRasterTagOnPathsText, "Error", ""},
      {"path tag on a raster", {raster}, 0, "Error", kPathTagOnRastersText, "Error", ""},
      {"nothing selected", {}, 0, "Error", kNoObjectsSelectedText, "Warning", ""},
  };
  for (const Case& c : cases) {
    SelectOnly(c.selection);
    std::string script = R"([{"dialog": "Tag", "events": [)" +
                         SelectEntry(kPickTagListItem, c.entry) + "]}";
    if (c.kind) script += ", " + MessageAnswer(c.kind, c.message);
    AnswerRecordingCaptions(script + "]");
    std::string name = "unchanged";
    EXPECT_TRUE(PickTag(plugin, &name)) << c.what;
    ExpectScriptMet();
    EXPECT_EQ(name, c.picked) << c.what;
    if (c.kind) {
      EXPECT_EQ(Captions(c.kind), Names{c.caption}) << c.what;
    }
  }
  // Cancel returns false and leaves name as it was.
  Answer(R"([{"dialog": "Tag", "end": "Cancel"}])");
  std::string name = "unchanged";
  EXPECT_FALSE(PickTag(plugin, &name));
  EXPECT_EQ(name, "unchanged");
}

TEST_F(TagDialogsTest, RenderCancelRendersNothingAndOkPlacesThePicture) {
  StoreNamedTag("glow");
  SelectOnly({squareA});
  ASSERT_TRUE(AddObjectTag(squareA, "glow"));
  const int before = ArtCount();
  Answer(R"([{"dialog": "Batch Render", "end": "Cancel"}])");
  RunRenderCommand(plugin);
  ExpectScriptMet();
  // A cancelled render adds no art; a confirmed one adds at least one object, the placed picture.
  EXPECT_EQ(ArtCount(), before);
  Answer(R"([{"dialog": "Batch Render"}])");
  RunRenderCommand(plugin);
  ExpectScriptMet();
  EXPECT_GT(ArtCount(), before) << "the picture was placed";
}

TEST_F(TagDialogsTest, RenderDialogStartsWhiteAndKeepsTheLastConfirmedColour) {
  const HostRect swatch = ItemPixels(kRenderDialogId, kRenderBackgroundItem);
  const std::string click = ClickAtPoint(CentreOf(swatch));
  std::uint32_t colour = 0;
  Answer(R"([{"dialog": "Batch Render", "events": [)" + click + R"(], "end": "Cancel"},
             {"dialog": "Color", "events": [{"type": "text", "item": 3, "text": "#102030"}]}])");
  // Cancel leaves colour at 0, even though the chooser was given #102030.
  EXPECT_FALSE(RenderDialog(plugin, &colour));
  ExpectScriptMet();
  EXPECT_EQ(colour, 0u);
  Answer(R"([{"dialog": "Batch Render"}])");
  ASSERT_TRUE(RenderDialog(plugin, &colour));
  // colour went in as 0 and came back white, so the dialog's start colour is not taken from
  // *colour.
  EXPECT_EQ(colour, 0xFFFFFFFFu) << "white the first time, Cancel kept it";
  Answer(R"([{"dialog": "Batch Render", "events": [)" + click + R"(]},
             {"dialog": "Color", "events": [{"type": "text", "item": 3, "text": "#102030"}]}])");
  ASSERT_TRUE(RenderDialog(plugin, &colour));
  // #102030 is stored with alpha 0xFF and the colour bytes lowest first, giving 0xFF302010.
  EXPECT_EQ(colour, 0xFF302010u);
  Answer(R"([{"dialog": "Batch Render"}])");
  ASSERT_TRUE(RenderDialog(plugin, &colour));
  EXPECT_EQ(colour, 0xFF302010u) << "the last confirmed colour";
}

}  // namespace
