// The Document Tags dialog: the list of the document's tags, where tags are
// made, edited, copied and deleted, and where one can be given to the
// selected objects at once. The list replaces the document's tags on OK.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

constexpr std::int32_t kDocumentTagsDialogId = 124;
constexpr const char* kDocumentTagsDialogName = "Tag";

// Items of the dialog.
constexpr std::int32_t kDocumentTagsListItem = 1132;
constexpr std::int32_t kDocumentTagsNewItem = 1133;
constexpr std::int32_t kDocumentTagsDeleteItem = 1134;
constexpr std::int32_t kDocumentTagsEditItem = 1135;
constexpr std::int32_t kDocumentTagsApplyItem = 1136;  // "Apply to Selection"
constexpr std::int32_t kDocumentTagsCopyItem = 1137;

constexpr const char* kNoRasterSelectedText = "No raster objects selected";
constexpr const char* kNoPathSelectedText = "No path objects selected";

// Runs the dialog on the current document's tags. OK: the document's tags
// become the list's, in its order. Cancel: they stay as they were, but an
// "Apply to Selection" done meanwhile stays done. True on OK.
bool DocumentTagsDialog(HostPluginRef plugin);

// The "Document Tags" command.
void RunDocumentTagsCommand(HostPluginRef plugin);
