// The "Object Tags" command and its dialog: the one tag the selected objects
// share, replaced by a new, another stored or no tag.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CEffectSettings;

constexpr std::int32_t kObjectTagsDialogId = 123;
constexpr const char* kObjectTagsDialogName = "Tag";

// Items of the dialog.
constexpr std::int32_t kObjectTagsNameItem = 1162;  // static text: the current tag
constexpr std::int32_t kObjectTagsNewItem = 1129;
constexpr std::int32_t kObjectTagsRemoveItem = 1130;
constexpr std::int32_t kObjectTagsEditItem = 1131;
constexpr std::int32_t kObjectTagsChangeItem = 1132;

constexpr const char* kNoTagAssignedText = "** NO TAG ASSIGNED **";
constexpr const char* kRasterNotRgbText = "Raster art must be RGB format";
constexpr const char* kMixedSelectionText =
    "Selection must be either all path objects or all raster objects";
constexpr const char* kNothingTaggableText = "No path or image objects found";
constexpr const char* kPlacedArtText = "Placed art must be rasterized to RGB";
constexpr const char* kDifferentTagsText = "Objects in selection have different tags";

// The dialog on the working set (all paths and text, or all rasters) and
// *current, the tag they share (a loaded list whose first element is the
// tag; null for none), which the dialog owns and replaces. OK stores the
// current tag and makes it the only tag of every object of the set (or
// clears their tags when there is none). True on OK.
bool ObjectTagsDialog(HostPluginRef plugin, HostArtSet set, bool raster, CEffectSettings** current);

// The "Object Tags" command: checks the selection, finds the tag its objects
// share (asking whether to go on when they differ) and runs the dialog.
void RunObjectTagsCommand(HostPluginRef plugin);
