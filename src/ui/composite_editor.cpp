/*
 * Runs the composite editor, in which an effect list (a look) is built from offered effect kinds,
 * reordered, edited, and saved or recalled as presets. RunCompositeEditor copies the caller's list
 * and any background effects, then runs the modal dialog with a CompositeEditorRun as user data.
 * InitCompositeEditor fills the kinds list 1032, creates the hierarchy list 1033 and fills its
 * entries from the copy, and NotifyEditorItem routes every button to its action. On OK,
 * ConfirmLook links the entries' objects into run.result, which then replaces the caller's list;
 * otherwise the result and the entry objects are destroyed. The background settings and the
 * delete-originals choice persist in globals from run to run.
 */
#include "ui/composite_editor.h"

#include "effects/background_settings.h"
#include "effects/branch_settings.h"
#include "effects/effect_list.h"
#include "host/plugin_suites.h"
#include "ui/background_dialog.h"
#include "ui/composite_editor_presets.h"
#include "ui/composite_editor_run.h"
#include "ui/composite_list_edit.h"
#include "ui/dialog_items.h"

namespace {

// The kinds 1032 offers, in their order. Branches are not offered: they only
// come with lists read from files.
constexpr std::int32_t kOfferedEffectKinds[] = {
    kContourGradientEffect, kMarbleEffect, kNoiseEffect,    kOutlineEffect,
    kBlurEffect,            kHighlightEffect, kBevelEffect, kShadowEffect,
    kLensFlareEffect,       kExtrudeEffect, kStarEffect,    kOffsetEffect,
};

// No click in 1032 yet: far enough back that no click pairs with it.
constexpr std::int64_t kNoKindClick = -(std::int64_t{1} << 62);

// The editor's state kept for the whole process.
CBackgroundSettings gEditorBackground;
// This value carries over between runs: each run starts with the last confirmed choice.
std::int32_t gEditorDeleteOriginals = 0;
// Holds the time of the last click in 1032 that could start a double click; it is reset to
// kNoKindClick once a pair has added a kind.
std::int64_t gLastKindClickTime = kNoKindClick;

// Effects in the list and in every branch below it.
long CountEffectsDeep(const CEffectSettings* list) {
  long n = 0;
  for (; list; list = list->next) {
    ++n;
    // A branch counts itself and then all its descendants, recursively; for example, A, a branch B
    // with children C and D, then E counts 5.
    if (list->IsBranch()) {
      n += CountEffectsDeep(static_cast<const CBranchSettings*>(list)->children);
    }
  }
  return n;
}

// A copy of the whole list into *copy; false (and nothing left) when any
// part of it cannot be copied.
bool CopyWholeList(const CEffectSettings* list, CEffectSettings** copy) {
  *copy = list ? list->CopyList() : nullptr;
  // A partial copy is caught by comparing deep counts: a source of 5 effects copied as 4 is
  // deleted and reported false, while a null list gives 0 = 0 and true.
  if (CountEffectsDeep(*copy) == CountEffectsDeep(list)) return true;
  DeleteEffectList(copy);
  return false;
}

HostList KindList(HostDialog dialog) {
  HostItem item = DialogItem(dialog, kCompositeKindsItem);
  HostList list = nullptr;
  if (!item || Suites().item->GetList(item, &list) != kHostNoErr) return nullptr;
  return list;
}

// The kind of the entry selected in 1032; -1 when none is.
std::int32_t SelectedKind(HostDialog dialog) {
  HostList list = KindList(dialog);
  HostEntry entry = nullptr;
  // Stays -1 when there is no list, no active entry, or an ID that cannot be read.
  std::int32_t typeId = -1;
  if (!list || Suites().list->GetActiveEntry(list, &entry) != kHostNoErr || !entry ||
      Suites().entry->GetID(entry, &typeId) != kHostNoErr) {
    return -1;
  }
  return typeId;
}

// A click in 1032: one that follows the previous click there within the
// system's double-click time adds the kind clicked. The list then selects
// the entry as usual.
bool TrackKindClick(HostEntry entry, HostTracker tracker) {
  const PluginSuites& s = Suites();
  std::int64_t now = 0;
  std::int32_t doubleClickTime = 0;
  if (s.tracker->GetTime(tracker, &now) != kHostNoErr) return false;
  // Example: a previous click at 1000, this one at 1300 and a double-click time of 500 give since
  // = 300, so the kind is added. After kNoKindClick, since is about 2^62 and exceeds any
  // double-click time.
  const std::int64_t since = now - gLastKindClickTime;
  // The time is stored before the double-click time is read, so every click becomes the new
  // reference, even one that fails later.
  gLastKindClickTime = now;
  if (s.system->GetDoubleClickTime(&doubleClickTime) != kHostNoErr) return false;
  // A negative gap, as when the clock goes back, never counts as a double click.
  if (since < 0 || since > doubleClickTime) return false;
  HostList list = nullptr;
  HostItem item = nullptr;
  HostDialog dialog = nullptr;
  std::int32_t typeId = -1;
  if (s.entry->GetList(entry, &list) != kHostNoErr || s.list->GetItem(list, &item) != kHostNoErr ||
      s.item->GetDialog(item, &dialog) != kHostNoErr ||
      s.entry->GetID(entry, &typeId) != kHostNoErr) {
    return false;
  }
  gLastKindClickTime = kNoKindClick;  // a third click starts a new pair
  if (CompositeEditorRun* run = EditorRunOf(dialog)) AddEffectOfKind(dialog, run, typeId);
  return false;
}

void FillKindList(HostDialog dialog, HostPluginRef plugin) {
  const PluginSuites& s = Suites();
  HostList list = KindList(dialog);
  if (!list) return;
  std::int32_t index = 0;
  for (std::int32_t typeId : kOfferedEffectKinds) {
    HostEntry entry = nullptr;
    char text[kStringBufferSize] = "";
    // A failed insertion skips the kind without advancing index, so the inserted entries stay
    // contiguous.
    if (s.list->InsertEntry(list, index, &entry) != kHostNoErr || !entry) continue;
    ++index;
    EffectKindText(plugin, typeId, text);
    s.entry->SetText(entry, text);
    s.entry->SetID(entry, typeId);
  }
  s.list->SetTrackProc(list, TrackKindClick);
}

// OK: the entries' objects become the confirmed list, written to "_LATEST"
// before the dialog closes.
void ConfirmLook(HostDialog dialog, CompositeEditorRun* run) {
  // Only command mode has the check box; composite mode keeps the value the run started with.
  if (run->commandMode) {
    run->deleteOriginals = IsItemChecked(dialog, kCompositeDeleteOriginalsItem) ? 1 : 0;
  }
  run->result = LinkEntryObjects(run->effects);
  // After linking, the run gives up its ownership of the objects now held by run->result.
  ReleaseOwnership(&run->objects);
  run->confirmed = true;
  WriteLatestLook(*run, run->result);
}

void EditSelectedSettings(HostDialog dialog, CompositeEditorRun* run) {
  if (HostListEntry entry = SelectedEffectEntry(run)) EditEntrySettings(run, entry);
  // The buttons are updated and the dialog redrawn even when no entry is selected.
  UpdateEffectButtons(dialog, run);
  RedrawDialog(dialog);
}

// The buttons of the dialog and the selection of 1033.
void NotifyEditorItem(HostItem item, HostNotifier notifier) {
  const PluginSuites& s = Suites();
  HostDialog dialog = nullptr;
  std::int32_t itemId = 0;
  CompositeEditorRun* run = nullptr;
  if (s.item->GetDialog(item, &dialog) == kHostNoErr &&
      s.item->GetID(item, &itemId) == kHostNoErr) {
    run = EditorRunOf(dialog);
  }
  if (run) {
    switch (itemId) {
      case kCompositeAddItem:
        // Nothing is added while no kind is selected in 1032.
        if (std::int32_t kind = SelectedKind(dialog); kind >= 0) AddEffectOfKind(dialog, run, kind);
        break;
      case kCompositeMoveUpItem: MoveSelectedEffect(dialog, run, -1); break;
      case kCompositeMoveDownItem: MoveSelectedEffect(dialog, run, +1); break;
      case kCompositeRemoveItem: RemoveSelectedEffect(dialog, run); break;
      case kCompositeSettingsItem: EditSelectedSettings(dialog, run); break;
      // A selection change in 1033 only refreshes the effect buttons.
      case kCompositeEffectsItem: UpdateEffectButtons(dialog, run); break;
      case kCompositeSaveItem: SaveLookAsPreset(dialog, run); break;
      case kCompositeRecallItem: RecallSelectedPreset(dialog, run); break;
      case kCompositeLatestItem: RecallLatestLook(dialog, run); break;
      case kCompositeDeleteItem: DeleteSelectedPreset(dialog); break;
      // This edits the process-wide editor background, not the caller's, which receives it only on
      // OK through HandBackgroundOver.
      case kCompositeBackgroundItem: RunBackgroundDialog(run->plugin, &gEditorBackground); break;
      case kDialogOkItem: ConfirmLook(dialog, run); break;
      default: break;
    }
  }
  // Runs after every action, so the buttons, OK included, keep their default behaviour.
  s.item->DefaultNotify(item, notifier);
}

// 1033 is not listed here because CreateEffectList makes it and installs its notification itself.
constexpr std::int32_t kEditorNotifiedItems[] = {
    kCompositeAddItem,    kCompositeMoveUpItem, kCompositeMoveDownItem, kCompositeRemoveItem,
    kCompositeSettingsItem, kCompositeSaveItem, kCompositeRecallItem,   kCompositeLatestItem,
    kCompositeDeleteItem, kCompositeBackgroundItem, kDialogOkItem,
};

// 1033 goes where 1073 is: its entries as wide as that rectangle, child
// entries indented half the usual amount. Null when it cannot be made.
HostHierarchyList CreateEffectList(HostDialog dialog) {
  const PluginSuites& s = Suites();
  HostItem frame = DialogItem(dialog, kCompositeListFrameItem);
  HostRect bounds{};
  HostItem item = nullptr;
  HostHierarchyList list = nullptr;
  std::int32_t indent = 0;
  if (!frame || s.item->GetBounds(frame, &bounds) != kHostNoErr ||
      s.item->Create(dialog, kCompositeEffectsItem, kHierarchyListBoxType, &bounds, &item) !=
          kHostNoErr ||
      s.item->GetHierarchyList(item, &list) != kHostNoErr || !list) {
    return nullptr;
  }
  // Example: a frame 200 wide gives entries 200 wide, and an indentation of 20 becomes 10.
  s.hierarchyList->SetEntryWidth(list, bounds.right - bounds.left);
  if (s.hierarchyList->GetIndentationWidth(list, &indent) == kHostNoErr) {
    s.hierarchyList->SetIndentationWidth(list, indent / 2);
  }
  s.item->SetNotifyProc(item, NotifyEditorItem);
  return list;
}

HostErr InitCompositeEditor(HostDialog dialog) {
  const PluginSuites& s = Suites();
  CompositeEditorRun* run = EditorRunOf(dialog);
  if (!run) return kHostBadParameterErr;
  FillKindList(dialog, run->plugin);
  run->effects = CreateEffectList(dialog);
  // Reported as out of memory whichever step of CreateEffectList failed.
  if (!run->effects) return kHostOutOfMemoryErr;
  ListCompositePresets(dialog);
  // run->working is cleared right after, so the DeleteEffectList after the dialog does not free
  // the list the entries were filled from.
  FillEntriesFromList(run->plugin, &run->objects, run->effects, run->working);
  run->working = nullptr;
  for (std::int32_t itemId : kEditorNotifiedItems) {
    if (HostItem item = DialogItem(dialog, itemId)) s.item->SetNotifyProc(item, NotifyEditorItem);
  }
  if (run->commandMode) {
    SetItemChecked(dialog, kCompositeDeleteOriginalsItem, run->deleteOriginals != 0);
  } else {
    // Composite mode has neither the check box nor the background button.
    for (std::int32_t itemId : {kCompositeDeleteOriginalsItem, kCompositeBackgroundItem}) {
      if (HostItem item = DialogItem(dialog, itemId)) s.item->Show(item, false);
    }
  }
  UpdateEffectButtons(dialog, run);
  return kHostNoErr;
}

// The caller's background takes the editor's fields and its effect list.
void HandBackgroundOver(CBackgroundSettings* background) {
  // The editor background's fields are copied, but its effect list is moved, and the global is
  // cleared so the two never share it.
  background->kind = gEditorBackground.kind;
  background->color = gEditorBackground.color;
  background->boundaryWidth = gEditorBackground.boundaryWidth;
  background->boundaryHeight = gEditorBackground.boundaryHeight;
  // The caller's old effects are freed before being replaced.
  DeleteEffectList(&background->effects);
  background->effects = gEditorBackground.effects;
  gEditorBackground.effects = nullptr;
}

}  // namespace

CompositeEditorRun* EditorRunOf(HostDialog dialog) {
  void* data = nullptr;
  // Null for a null dialog or unreadable user data; otherwise the CompositeEditorRun that
  // RunCompositeEditor passed to Modal.
  if (!dialog || Suites().dialog->GetUserData(dialog, &data) != kHostNoErr) return nullptr;
  return static_cast<CompositeEditorRun*>(data);
}

CBackgroundSettings& CompositeEditorBackground() { return gEditorBackground; }

bool RunCompositeEditor(HostPluginRef plugin, CEffectSettings** list,
                        CBackgroundSettings* background, std::int32_t* deleteOriginals,
                        std::uint32_t* backgroundColour) {
  CompositeEditorRun run;
  run.plugin = plugin;
  // Command mode needs both out-parameters; with either null the run is in composite mode and
  // neither is written.
  run.commandMode = deleteOriginals && backgroundColour;
  // Each run opens with the choice confirmed last.
  run.deleteOriginals = gEditorDeleteOriginals;
  // The caller's list is never edited directly, so on a failed copy nothing has changed.
  if (!CopyWholeList(*list, &run.working)) return false;
  if (background && background->effects) {
    CEffectSettings* effects = nullptr;
    if (!CopyWholeList(background->effects, &effects)) {
      DeleteEffectList(&run.working);
      return false;
    }
    // The editor background's earlier effects are replaced; a background without effects leaves
    // them as they were.
    DeleteEffectList(&gEditorBackground.effects);
    gEditorBackground.effects = effects;
  }
  // Read before the dialog; in command mode this same value is written back on OK.
  const std::uint32_t colour = run.commandMode ? *backgroundColour : 0;
  std::int32_t endItem = 0;
  const HostErr err = Suites().dialog->Modal(plugin, kCompositeEditorDialogName,
                                             kCompositeEditorDialogId, 0, InitCompositeEditor,
                                             &run, &endItem);
  // After a complete initialisation this is null; if initialisation stopped earlier, the copy is
  // still held here and is freed.
  DeleteEffectList(&run.working);
  // OK needs a successful run, ConfirmLook having run, and the OK item as the end item.
  if (err == kHostNoErr && run.confirmed && endItem == kDialogOkItem) {
    // The caller's old list is freed and replaced by the confirmed one.
    DeleteEffectList(list);
    *list = run.result;
    gEditorDeleteOriginals = run.deleteOriginals;
    if (run.commandMode) {
      *deleteOriginals = run.deleteOriginals;
      *backgroundColour = colour;
    }
    // Only when a background is given does the caller receive the editor's background fields and
    // effects.
    if (background) HandBackgroundOver(background);
    return true;
  }
  // Otherwise the unused result and the entries' objects are destroyed, and the caller's list
  // stays as it was.
  DeleteEffectList(&run.result);
  DestroyEntryObjects(&run.objects);
  return false;
}
