// The presets combo box of the contour gradient and marble dialogs: the
// kind's special preset ("Default", "Latest") first, then the names of the
// kind folder's presets, the special file left out of them.
#pragma once

#include <cstdint>
#include <string>

#include "host/dialog_suites.h"

// Fills the combo box and selects its first entry (the special preset).
void FillRampPresetList(HostDialog dialog, std::int32_t itemId, const char* kind,
                        const char* special);
// The text of the selected entry; empty when none is selected.
std::string SelectedRampPresetName(HostDialog dialog, std::int32_t itemId);
// Selects the entry named `name`, appending it when it is not listed.
void SelectRampPresetName(HostDialog dialog, std::int32_t itemId, const std::string& name);
// Removes the selected entry and selects the first.
void RemoveSelectedRampPreset(HostDialog dialog, std::int32_t itemId);
