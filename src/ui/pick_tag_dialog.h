// The Add Object Tag dialog: picks one of the document's tags for the
// selected objects, refusing a tag of the wrong kind for them.
#pragma once

#include <cstdint>
#include <string>

#include "host/dialog_suites.h"

constexpr std::int32_t kPickTagDialogId = 137;
constexpr const char* kPickTagDialogName = "Tag";

constexpr std::int32_t kPickTagListItem = 1166;  // "Set Tag" is the OK item

constexpr const char* kNoObjectsSelectedText = "No objects selected";
constexpr const char* kRasterTagOnPathsText = "Cannot add raster effect to path objects";
constexpr const char* kPathTagOnRastersText = "Cannot add effect to raster objects";

// Runs the dialog. "Set Tag" ends it with true and *name the picked tag's
// name, or empty when none was selected or the tag does not suit the
// selection (the user is told why). Cancel: false, *name untouched.
bool PickTag(HostPluginRef plugin, std::string* name);
