/*
 * Runs the Add Object Tag modal dialog, with its state in a PickTagRun passed as the dialog's user
 * data. PickTag counts the selection and loads the stored tags before opening the dialog.
 * InitPickTag fills the list and hooks the OK item. The OK notifier checks the selected tag
 * against the counts and records it only when it suits. After an OK ending, the recorded tag's
 * name, or an empty string, goes to *name.
 */
#include "ui/pick_tag_dialog.h"

#include <new>

#include "effects/tag_settings.h"
#include "host/messages.h"
#include "host/plugin_suites.h"
#include "ui/tag_dialog.h"
#include "ui/tag_list.h"
#include "ui/tag_selection.h"

namespace {

struct PickTagRun {
  TagSelectionCounts counts;
  TagList tags;
  // This stays null unless OK accepted a suitable tag.
  const CTagSettings* picked = nullptr;
};

PickTagRun* PickTagRunOf(HostDialog dialog) {
  void* data = nullptr;
  if (Suites().dialog->GetUserData(dialog, &data) != kHostNoErr) return nullptr;
  return static_cast<PickTagRun*>(data);
}

// The message that refuses the tag for the selection; null when it suits.
const char* PickTagRefusal(const TagSelectionCounts& counts, const CTagSettings& tag) {
  const bool raster = IsRasterLook(tag.effects);
  // A raster look is refused only when the selection holds paths and no rasters. A selection with
  // both paths and rasters passes either kind of tag.
  if (raster && counts.paths > 0 && counts.rasters == 0) return kRasterTagOnPathsText;
  if (!raster && counts.rasters > 0 && counts.paths == 0) return kPathTagOnRastersText;
  return nullptr;
}

// Takes the selected entry's tag when it suits the selection; the dialog
// ends either way.
void NotifyPickTagSet(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  PickTagRun* run = nullptr;
  if (Suites().item->GetDialog(item, &dialog) == kHostNoErr &&
      (run = PickTagRunOf(dialog)) != nullptr) {
    const CTagSettings* tag = run->tags.At(SelectedTagIndex(dialog, kPickTagListItem));
    // An empty selection is warned about whatever entry is selected. When At gives no tag, nothing
    // is recorded.
    if (run->counts.paths == 0 && run->counts.rasters == 0) {
      ShowMessage(kErrorMessage, kWarningCaption, kNoObjectsSelectedText);
    } else if (tag) {
      const char* refusal = PickTagRefusal(run->counts, *tag);
      if (refusal) ShowMessage(kErrorMessage, kErrorCaption, refusal);
      else run->picked = tag;
    }
  }
  // The default handling ends the dialog even after a refusal, so PickTag still returns true, with
  // an empty name.
  Suites().item->DefaultNotify(item, notifier);
}

HostErr InitPickTag(HostDialog dialog) {
  PickTagRun* run = PickTagRunOf(dialog);
  HostItem ok = nullptr;
  // A missing run or OK item fails the dialog's initialisation.
  if (!run || Suites().dialog->GetItem(dialog, kDialogOkItem, &ok) != kHostNoErr) {
    return kHostBadParameterErr;
  }
  run->tags.Fill(dialog, kPickTagListItem);
  Suites().item->SetNotifyProc(ok, NotifyPickTagSet);
  return kHostNoErr;
}

}  // namespace

bool PickTag(HostPluginRef plugin, std::string* name) {
  PickTagRun run;
  run.counts = CountTagSelection(false);
  // If the stored tags cannot be loaded, false is returned without opening the dialog.
  if (!run.tags.LoadStored()) return false;
  std::int32_t endItem = 0;
  if (Suites().dialog->Modal(plugin, kPickTagDialogName, kPickTagDialogId, 0, InitPickTag, &run,
                             &endItem) != kHostNoErr ||
      endItem != kDialogOkItem) {
    return false;
  }
  // An allocation failure while copying the name is reported as false instead of propagating.
  try {
    name->assign(run.picked ? run.picked->name : "");
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}
