/*
 * Runs the Document Tags dialog over a TagList loaded from the stored tags. DocumentTagsDialog
 * keeps a DocumentTagsRun on its stack and hands it to the modal call as user data.
 * InitDocumentTags fills the list and hooks the list and buttons; NotifyDocumentTags finds the run
 * again through the item's dialog and acts on it. Edits touch only the list until OK, when the
 * stored tags are cleared and rewritten from it, but applying a tag reaches the document at once.
 */
#include "ui/document_tags_dialog.h"

#include <cstring>

#include "effects/tag_settings.h"
#include "host/messages.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"
#include "ui/dialog_items.h"
#include "ui/new_tag.h"
#include "ui/tag_dialog.h"
#include "ui/tag_list.h"
#include "ui/tag_selection.h"

namespace {

constexpr char kCopySuffix[] = "_copy";

// State of one run, alive for the whole modal call; counts describe the selection as it was when
// the dialog opened.
struct DocumentTagsRun {
  HostPluginRef plugin = nullptr;
  TagSelectionCounts counts;
  TagList tags;
};

// Goes from the item to its dialog, then to the run stored as that dialog's user data; null when
// either step fails.
DocumentTagsRun* DocumentTagsRunOf(HostItem item, HostDialog* dialog) {
  void* data = nullptr;
  if (Suites().item->GetDialog(item, dialog) != kHostNoErr ||
      Suites().dialog->GetUserData(*dialog, &data) != kHostNoErr) {
    return nullptr;
  }
  return static_cast<DocumentTagsRun*>(data);
}

// The selected entry's tag; null when no entry is selected.
CTagSettings* SelectedDocumentTag(HostDialog dialog, const DocumentTagsRun& run) {
  return run.tags.At(SelectedTagIndex(dialog, kDocumentTagsListItem));
}

// True when the selection holds objects the tag can go on: rasters for a
// raster tag, paths or text for a path tag.
bool SelectionTakesTag(const TagSelectionCounts& counts, const CTagSettings& tag) {
  // Uses the counts from opening, so Apply's enabling does not follow later selection changes;
  // ApplyDocumentTag reads the live selection again.
  return IsRasterLook(tag.effects) ? counts.rasters > 0 : counts.paths > 0;
}

void EnableDocumentTagsItem(HostDialog dialog, std::int32_t itemId, bool enable) {
  if (HostItem item = DialogItem(dialog, itemId)) Suites().item->Enable(item, enable);
}

void RefreshDocumentTagsButtons(HostDialog dialog, const DocumentTagsRun& run) {
  const CTagSettings* tag = SelectedDocumentTag(dialog, run);
  EnableDocumentTagsItem(dialog, kDocumentTagsEditItem, tag != nullptr);
  EnableDocumentTagsItem(dialog, kDocumentTagsDeleteItem, tag != nullptr);
  EnableDocumentTagsItem(dialog, kDocumentTagsCopyItem, tag != nullptr);
  // Edit, Delete and Copy need only a selected entry; Apply also needs the opening selection to
  // hold objects of the tag's kind.
  EnableDocumentTagsItem(dialog, kDocumentTagsApplyItem,
                         tag != nullptr && SelectionTakesTag(run.counts, *tag));
}

void NewDocumentTag(HostDialog dialog, DocumentTagsRun* run) {
  // MakeNewTag is told whether the opening selection held no paths; a null result adds nothing to
  // the list.
  CTagSettings* tag = MakeNewTag(run->plugin, run->counts.paths == 0);
  if (!tag) return;
  run->tags.MakeNameUniqueInList(tag);
  run->tags.Append(dialog, kDocumentTagsListItem, tag);
}

void DeleteDocumentTag(HostDialog dialog, DocumentTagsRun* run) {
  run->tags.Remove(dialog, kDocumentTagsListItem, SelectedTagIndex(dialog, kDocumentTagsListItem));
}

void EditDocumentTag(HostDialog dialog, DocumentTagsRun* run) {
  const std::int32_t index = SelectedTagIndex(dialog, kDocumentTagsListItem);
  CTagSettings* tag = run->tags.At(index);
  // The tag is edited in place; the entry's text is rewritten only when the edit is confirmed,
  // since the name may have changed.
  if (tag && EditTag(run->plugin, tag)) {
    SetTagEntryText(dialog, kDocumentTagsListItem, index, tag->name);
  }
}

// The copy is named the tag's name with "_copy" (cut to fit), made unique
// within the list.
void CopyDocumentTag(HostDialog dialog, DocumentTagsRun* run) {
  const CTagSettings* tag = SelectedDocumentTag(dialog, *run);
  CTagSettings* copy = tag ? CopyTagInFull(*tag) : nullptr;
  if (!copy) return;
  const std::size_t length = std::strlen(copy->name);
  // Room left after the name and its terminator: a name of length sizeof name minus 3 leaves room
  // 2, so only "_c" is added, and a name of length sizeof name minus 1 gets nothing before it is
  // made unique.
  const std::size_t room = sizeof copy->name - 1 - length;
  std::strncat(copy->name, kCopySuffix, room);
  run->tags.MakeNameUniqueInList(copy);
  run->tags.Append(dialog, kDocumentTagsListItem, copy);
}

// Gives the selected objects of the tag's kind the tag, at once.
void ApplyDocumentTag(HostDialog dialog, DocumentTagsRun* run) {
  const CTagSettings* tag = SelectedDocumentTag(dialog, *run);
  if (!tag) return;
  const bool raster = IsRasterLook(tag->effects);
  // Raster tags take the selected rasters, path tags the selected paths; the set is disposed after
  // either branch.
  HostArtSet set = raster ? SelectedRasterSet() : SelectedPathSet(true);
  if (ArtSetCount(set) == 0) {
    // An empty set only warns; nothing is tagged.
    ShowMessage(kErrorMessage, kWarningCaption,
                raster ? kNoRasterSelectedText : kNoPathSelectedText);
  } else {
    ApplyTagToSet(set, tag->name);
  }
  DisposeTagArtSet(&set);
}

void NotifyDocumentTags(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  std::int32_t itemId = 0;
  DocumentTagsRun* run = DocumentTagsRunOf(item, &dialog);
  if (run && Suites().item->GetID(item, &itemId) == kHostNoErr) {
    switch (itemId) {
      case kDocumentTagsNewItem: NewDocumentTag(dialog, run); break;
      case kDocumentTagsDeleteItem: DeleteDocumentTag(dialog, run); break;
      case kDocumentTagsEditItem: EditDocumentTag(dialog, run); break;
      case kDocumentTagsCopyItem: CopyDocumentTag(dialog, run); break;
      case kDocumentTagsApplyItem: ApplyDocumentTag(dialog, run); break;
      // Whatever the item, the buttons are refreshed afterwards, so a changed selection or a
      // removed entry updates their enabling.
      default: break;  // the list's selection changed
    }
    RefreshDocumentTagsButtons(dialog, *run);
  }
  Suites().item->DefaultNotify(item, notifier);
}

HostErr InitDocumentTags(HostDialog dialog) {
  void* data = nullptr;
  // Without the run in the user data the dialog cannot start.
  if (Suites().dialog->GetUserData(dialog, &data) != kHostNoErr || !data) {
    return kHostBadParameterErr;
  }
  auto* run = static_cast<DocumentTagsRun*>(data);
  run->tags.Fill(dialog, kDocumentTagsListItem);
  for (std::int32_t itemId :
       {kDocumentTagsListItem, kDocumentTagsNewItem, kDocumentTagsDeleteItem, kDocumentTagsEditItem,
        kDocumentTagsApplyItem, kDocumentTagsCopyItem}) {
    if (HostItem item = DialogItem(dialog, itemId)) {
      // Hooking the list too lets a change of its selection refresh the buttons.
      Suites().item->SetNotifyProc(item, NotifyDocumentTags);
    }
  }
  RefreshDocumentTagsButtons(dialog, *run);
  return kHostNoErr;
}

}  // namespace

bool DocumentTagsDialog(HostPluginRef plugin) {
  DocumentTagsRun run;
  run.plugin = plugin;
  run.counts = CountTagSelection(true);
  // A failed load ends the command before the dialog is shown.
  if (!run.tags.LoadStored()) return false;
  std::int32_t endItem = 0;
  if (Suites().dialog->Modal(plugin, kDocumentTagsDialogName, kDocumentTagsDialogId, 0,
                             InitDocumentTags, &run, &endItem) != kHostNoErr ||
      endItem != kDialogOkItem) {
    // Cancel, or a failed modal call, leaves the stored tags untouched.
    return false;
  }
  // The stored tags are replaced wholesale in list order, so deleted entries vanish and edited
  // ones replace their originals.
  ClearTags();
  for (std::int32_t i = 0; i < run.tags.Count(); ++i) StoreTag(*run.tags.At(i));
  return true;
}

void RunDocumentTagsCommand(HostPluginRef plugin) { DocumentTagsDialog(plugin); }
