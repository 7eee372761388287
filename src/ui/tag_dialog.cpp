/*
 * Runs the Tag dialog on a full copy of a tag, so that Cancel can discard every edit. EditTag
 * makes the copy, records the opening name, and passes a TagRun as the modal dialog's user data.
 * InitTagDialog fills the items and installs notifiers, which find the run again through that user
 * data. The look button edits the copy's effect list, and OK reads the name and layer into the
 * copy. Only a confirmed dialog moves the copy's values and look into the tag; the copy is then
 * deleted.
 */
#include "ui/tag_dialog.h"

#include <cstring>
#include <new>

#include "effects/effect_list.h"
#include "effects/tag_settings.h"
#include "host/messages.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"
#include "ui/dialog_items.h"
#include "ui/numeric_field.h"
#include "ui/tag_look_editor.h"
#include "ui/tag_selection.h"

namespace {

// One run of the dialog: the copy it edits and the name the tag had.
struct TagRun {
  HostPluginRef plugin = nullptr;
  CTagSettings* copy = nullptr;
  char openingName[kSettingsNameSize] = {};
};

// Null when the host cannot return the user data; otherwise this is the TagRun that EditTag passed
// to Modal.
TagRun* TagRunOf(HostDialog dialog) {
  void* data = nullptr;
  if (Suites().dialog->GetUserData(dialog, &data) != kHostNoErr) return nullptr;
  return static_cast<TagRun*>(data);
}

TagRun* TagRunOfItem(HostItem item, HostDialog* dialog) {
  if (Suites().item->GetDialog(item, dialog) != kHostNoErr) return nullptr;
  return TagRunOf(*dialog);
}

int CountTagLookEffects(const CEffectSettings* list) {
  int n = 0;
  // Follows next to the end of the list; an empty list counts 0.
  for (; list; list = list->next) ++n;
  return n;
}

// The copy's values and look replace the tag's.
void MoveTagCopy(CTagSettings* copy, CTagSettings* tag) {
  std::memcpy(tag->name, copy->name, sizeof tag->name);
  tag->layer = copy->layer;
  tag->merge = copy->merge;
  // The tag's old effects are destroyed and the copy's list is moved over. Clearing copy->effects
  // stops the copy from referring to the list the tag now holds.
  DeleteEffectList(&tag->effects);
  tag->effects = copy->effects;
  copy->effects = nullptr;
}

void NotifyTagLook(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  if (TagRun* run = TagRunOfItem(item, &dialog)) EditTagLook(run->plugin, &run->copy->effects);
  Suites().item->DefaultNotify(item, notifier);
}

// Takes the name and layer into the copy, unless the name was changed to
// one another stored tag has: that is refused and the dialog stays open.
void NotifyTagOk(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  TagRun* run = TagRunOfItem(item, &dialog);
  HostItem field = run ? DialogItem(dialog, kTagNameItem) : nullptr;
  if (field) {
    char name[kSettingsNameSize] = {};
    Suites().item->GetText(field, name, sizeof name);
    SanitizeTagName(name);
    // Keeping the opening name is always accepted, even though the store already holds that name;
    // only a changed name is checked against the store.
    if (std::strcmp(name, run->openingName) != 0 && !TagNameFree(name)) {
      ShowMessage(kErrorMessage, kErrorCaption, kTagNameTakenText);
      // Returning before DefaultNotify keeps the dialog open and leaves the copy unchanged.
      return;
    }
    std::memcpy(run->copy->name, name, sizeof name);
    ReadIntField(dialog, kTagLayerItem, &run->copy->layer);
  }
  Suites().item->DefaultNotify(item, notifier);
}

HostErr InitTagDialog(HostDialog dialog) {
  TagRun* run = TagRunOf(dialog);
  HostItem name = DialogItem(dialog, kTagNameItem);
  HostItem ok = DialogItem(dialog, kDialogOkItem);
  if (!run || !name || !ok) return kHostBadParameterErr;
  // An empty name is shown as "default".
  Suites().item->SetText(name, run->copy->name[0] ? run->copy->name : "default");
  WriteIntField(dialog, kTagLayerItem, run->copy->layer);
  if (HostItem merge = DialogItem(dialog, kTagMergeItem)) Suites().item->Show(merge, false);
  if (HostItem look = DialogItem(dialog, kTagLookItem)) {
    Suites().item->SetNotifyProc(look, NotifyTagLook);
    // When the look starts with the raster marker, the Render Properties button stays visible but
    // cannot be pressed.
    if (IsRasterLook(run->copy->effects)) Suites().item->Enable(look, false);
  }
  Suites().item->SetNotifyProc(ok, NotifyTagOk);
  return kHostNoErr;
}

}  // namespace

CTagSettings* CopyTagInFull(const CTagSettings& tag) {
  auto* copy = static_cast<CTagSettings*>(tag.Copy());
  // A copy whose look has a different number of effects from the tag's is deleted and reported as
  // null, so the dialog never edits a partial look.
  if (copy && CountTagLookEffects(copy->effects) != CountTagLookEffects(tag.effects)) {
    delete copy;
    return nullptr;
  }
  return copy;
}

bool IsRasterLook(const CEffectSettings* look) {
  return look && look->GetTypeID() == kRasterEffect;
}

bool EditTag(HostPluginRef plugin, CTagSettings* tag) {
  const TagSelectionCounts counts = CountTagSelection(true);
  // Unless the selection counts at least one path or raster object, nothing opens.
  if (counts.paths == 0 && counts.rasters == 0) return false;
  TagRun run;
  run.plugin = plugin;
  run.copy = CopyTagInFull(*tag);
  if (!run.copy) return false;
  std::memcpy(run.openingName, tag->name, sizeof run.openingName);
  std::int32_t endItem = 0;
  const bool confirmed = Suites().dialog->Modal(plugin, kTagDialogName, kTagDialogId, 0,
                                                InitTagDialog, &run, &endItem) == kHostNoErr &&
                         endItem == kDialogOkItem;
  if (confirmed) MoveTagCopy(run.copy, tag);
  // The copy is deleted in both outcomes; after a confirmed move it no longer refers to the look.
  delete run.copy;
  return confirmed;
}
