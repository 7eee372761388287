// "Preset Name": asks for the name to save a preset under.
#pragma once

#include <cstdint>
#include <string>

#include "host/dialog_suites.h"

constexpr std::int32_t kPresetNameDialogId = 105;
constexpr const char* kPresetNameDialogName = "Preset Name";
constexpr std::int32_t kPresetNameItem = 1005;
// Longest name the dialog hands back, in bytes.
constexpr std::int32_t kPresetNameMaxLength = 255;

// Opens the dialog with `proposed` (none: an empty field) shown and selected.
// True only when the dialog ended with OK; *name then holds the text typed
// (at most kPresetNameMaxLength bytes). On Cancel *name is left as it was.
bool AskPresetName(HostPluginRef plugin, std::string* name, const char* proposed);
