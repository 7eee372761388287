/*
 * Runs the Object Tags command: the selection must be all paths and text or all RGB rasters,
 * PurgeObjectTags runs on each object, and the tag they share (or, if the user agrees, the first
 * object's) seeds a modal dialog. Its buttons act on one current tag, reached through an
 * ObjectTagsRun passed as user data: New, Remove, Edit and Change replace or edit it, then refresh
 * the name and the buttons. On OK the current tag is stored and becomes each object's only tag;
 * the command then frees the current tag and both art sets.
 */
#include "ui/object_tags_dialog.h"

#include <string>

#include "effects/effect_list.h"
#include "effects/tag_settings.h"
#include "host/messages.h"
#include "host/object_tags.h"
#include "host/plugin_suites.h"
#include "host/tag_store.h"
#include "ui/dialog_items.h"
#include "ui/new_tag.h"
#include "ui/pick_tag_dialog.h"
#include "ui/tag_dialog.h"
#include "ui/tag_selection.h"

namespace {

// Lives on ObjectTagsDialog's stack for the modal run; current points at the command's tag
// pointer, which the buttons replace.
struct ObjectTagsRun {
  HostPluginRef plugin = nullptr;
  bool raster = false;
  CEffectSettings** current = nullptr;
};

ObjectTagsRun* ObjectTagsRunOf(HostDialog dialog) {
  void* data = nullptr;
  if (Suites().dialog->GetUserData(dialog, &data) != kHostNoErr) return nullptr;
  // Null when the host gives no user data; the handlers then do nothing.
  return static_cast<ObjectTagsRun*>(data);
}

CTagSettings* CurrentObjectTag(const ObjectTagsRun& run) {
  // The head of the effect list is cast to a tag; null stays null.
  return static_cast<CTagSettings*>(*run.current);
}

// Shows the current tag's name and enables "Remove" and "Edit" as asked.
void ShowObjectTag(HostDialog dialog, const ObjectTagsRun& run, bool enable) {
  const CTagSettings* tag = CurrentObjectTag(run);
  if (HostItem name = DialogItem(dialog, kObjectTagsNameItem)) {
    // With no tag, kNoTagAssignedText is shown instead of a name.
    Suites().item->SetText(name, tag ? tag->name : kNoTagAssignedText);
  }
  for (std::int32_t itemId : {kObjectTagsRemoveItem, kObjectTagsEditItem}) {
    if (HostItem item = DialogItem(dialog, itemId)) Suites().item->Enable(item, enable);
  }
}

void ReplaceObjectTag(ObjectTagsRun* run, CEffectSettings* tag) {
  // The old list is freed before the new one takes its place.
  DeleteEffectList(run->current);
  *run->current = tag;
}

// A new tag, stored at once, becomes the current tag.
void NewObjectTag(HostDialog dialog, ObjectTagsRun* run) {
  CTagSettings* tag = MakeNewTag(run->plugin, run->raster);
  if (!tag) return;
  ReplaceObjectTag(run, tag);
  // Stored before OK, so a cancelled dialog still leaves the new tag in the store.
  StoreTag(*tag);
  ShowObjectTag(dialog, *run, true);
}

void RemoveObjectTagOfRun(HostDialog dialog, ObjectTagsRun* run) {
  ReplaceObjectTag(run, nullptr);
  ShowObjectTag(dialog, *run, false);
}

void EditObjectTag(HostDialog dialog, ObjectTagsRun* run) {
  CTagSettings* tag = CurrentObjectTag(*run);
  // The name and buttons refresh only when the edit was confirmed.
  if (tag && EditTag(run->plugin, tag)) ShowObjectTag(dialog, *run, true);
}

void ChangeObjectTag(HostDialog dialog, ObjectTagsRun* run) {
  std::string name;
  if (!PickTag(run->plugin, &name)) return;
  // An empty picked name clears the tag; otherwise the stored tag of that name is loaded.
  ReplaceObjectTag(run, name.empty() ? nullptr : LoadTag(name.c_str()));
  ShowObjectTag(dialog, *run, true);
}

void NotifyObjectTags(HostItem item, HostNotifier notifier) {
  HostDialog dialog = nullptr;
  std::int32_t itemId = 0;
  ObjectTagsRun* run = nullptr;
  // Acts only when the dialog, the run and the id are all found.
  if (Suites().item->GetDialog(item, &dialog) == kHostNoErr &&
      (run = ObjectTagsRunOf(dialog)) != nullptr &&
      Suites().item->GetID(item, &itemId) == kHostNoErr) {
    switch (itemId) {
      case kObjectTagsNewItem: NewObjectTag(dialog, run); break;
      case kObjectTagsRemoveItem: RemoveObjectTagOfRun(dialog, run); break;
      case kObjectTagsEditItem: EditObjectTag(dialog, run); break;
      case kObjectTagsChangeItem: ChangeObjectTag(dialog, run); break;
      default: break;
    }
  }
  // Default handling runs for every item, after the button's action.
  Suites().item->DefaultNotify(item, notifier);
}

HostErr InitObjectTags(HostDialog dialog) {
  ObjectTagsRun* run = ObjectTagsRunOf(dialog);
  // Without its run the dialog reports a bad parameter.
  if (!run) return kHostBadParameterErr;
  for (std::int32_t itemId : {kObjectTagsNewItem, kObjectTagsRemoveItem, kObjectTagsEditItem,
                              kObjectTagsChangeItem}) {
    if (HostItem item = DialogItem(dialog, itemId)) {
      Suites().item->SetNotifyProc(item, NotifyObjectTags);
    }
  }
  // Remove and Edit start enabled only when a tag is current.
  ShowObjectTag(dialog, *run, *run->current != nullptr);
  return kHostNoErr;
}

bool IsRgbRaster(HostArt art) {
  RasterRecord info{};
  // The alpha bit is masked off, so RGB counts with or without alpha.
  return Suites().raster->GetRasterInfo(art, &info) == kHostNoErr &&
         (info.colorSpace & ~kAlphaChannel) == kRGBColorSpace;
}

bool AllRastersRgb(HostArtSet set) {
  // An empty set counts as all RGB; any object that fails to index refuses the whole set.
  for (std::int32_t i = 0, n = ArtSetCount(set); i < n; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) != kHostNoErr || !IsRgbRaster(art)) return false;
  }
  return true;
}

// Why the selection cannot be tagged; null when it can: all paths and text,
// or all RGB rasters.
const char* ObjectTagsRefusal(HostArtSet paths, HostArtSet rasters) {
  const std::int32_t pathCount = ArtSetCount(paths);
  const std::int32_t rasterCount = ArtSetCount(rasters);
  // Checked in this order, so a non-RGB raster is reported even when paths are selected too.
  if (rasterCount > 0 && !AllRastersRgb(rasters)) return kRasterNotRgbText;
  if (pathCount > 0 && rasterCount > 0) return kMixedSelectionText;
  // All paths, or all RGB rasters, may be tagged.
  if (pathCount > 0 || rasterCount > 0) return nullptr;
  // With nothing taggable selected, placed art gets its own message; the temporary set is disposed
  // before returning.
  HostArtSet placed = SelectedArtOfKind(kPlacedArt);
  const std::int32_t placedCount = ArtSetCount(placed);
  DisposeTagArtSet(&placed);
  return placedCount == 0 ? kNothingTaggableText : kPlacedArtText;
}

void PurgeObjectTagsOfSet(HostArtSet set) {
  for (std::int32_t i = 0, n = ArtSetCount(set); i < n; ++i) {
    HostArt art = nullptr;
    // Objects that fail to index are skipped.
    if (Suites().artSet->IndexArtSet(set, i, &art) == kHostNoErr) PurgeObjectTags(art);
  }
}

// The stored tag of the first name of the set's first object; null when
// there is none.
CEffectSettings* FirstObjectTag(HostArtSet set) {
  HostArt art = nullptr;
  TagNames names;
  // A failed allocation while the names are read counts as no tag.
  try {
    if (Suites().artSet->IndexArtSet(set, 0, &art) != kHostNoErr ||
        !GetObjectTagNames(art, &names) || names.empty()) {
      return nullptr;
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return LoadTag(names.front().c_str());
}

// The tag the set's objects share; when they differ, the user chooses to go
// on with the first object's tag or to stop (false).
bool SharedObjectTag(HostArtSet set, CEffectSettings** current) {
  // A shared tag, or a shared lack of one, is taken without asking.
  if (CommonSelectionTag(set, current)) return true;
  if (!AskOkCancel(kWarningMessage, kWarningCaption, kDifferentTagsText)) return false;
  *current = FirstObjectTag(set);
  return true;
}

void TagObjectsOfSet(HostArtSet set, const CTagSettings* tag) {
  for (std::int32_t i = 0, n = ArtSetCount(set); i < n; ++i) {
    HostArt art = nullptr;
    if (Suites().artSet->IndexArtSet(set, i, &art) != kHostNoErr) continue;
    // Every object loses its tags first, so a null tag leaves it untagged.
    ClearObjectTags(art);
    if (tag) AddObjectTag(art, tag->name);
  }
}

}  // namespace

bool ObjectTagsDialog(HostPluginRef plugin, HostArtSet set, bool raster,
                      CEffectSettings** current) {
  ObjectTagsRun run;
  run.plugin = plugin;
  run.raster = raster;
  run.current = current;
  std::int32_t endItem = 0;
  // The run goes in as user data for InitObjectTags and the notify procs.
  if (Suites().dialog->Modal(plugin, kObjectTagsDialogName, kObjectTagsDialogId, 0,
                             InitObjectTags, &run, &endItem) != kHostNoErr ||
      endItem != kDialogOkItem) {
    return false;
  }
  const CTagSettings* tag = CurrentObjectTag(run);
  // Stored again on OK, so edits made in the dialog are kept.
  if (tag) StoreTag(*tag);
  TagObjectsOfSet(set, tag);
  return true;
}

void RunObjectTagsCommand(HostPluginRef plugin) {
  HostArtSet paths = SelectedPathSet(true);
  HostArtSet rasters = SelectedRasterSet();
  if (const char* refusal = ObjectTagsRefusal(paths, rasters)) {
    ShowMessage(kWarningMessage, kErrorCaption, refusal);
  } else {
    // Past the refusal the set is all paths or all rasters, so no paths means rasters.
    const bool raster = ArtSetCount(paths) == 0;
    HostArtSet set = raster ? rasters : paths;
    PurgeObjectTagsOfSet(set);
    CEffectSettings* current = nullptr;
    // The dialog may replace current; whatever is left is freed below, whether the dialog ran or
    // not.
    if (SharedObjectTag(set, &current)) ObjectTagsDialog(plugin, set, raster, &current);
    DeleteEffectList(&current);
  }
  // Both sets are disposed on every path, the refusal included.
  DisposeTagArtSet(&paths);
  DisposeTagArtSet(&rasters);
}
