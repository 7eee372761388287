// The Highlight dialog: the light spot of a highlight of a look in the
// composite editor.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CHighlightSettings;

constexpr std::int32_t kHighlightDialogId = 114;
constexpr const char* kHighlightDialogName = "Outline Fill";

// Items of the dialog.
constexpr std::int32_t kHighlightSpotItem = 1039;       // spot editor: lightPosition, size
constexpr std::int32_t kHighlightShininessItem = 1007;  // slider: shininess 0.5..5
constexpr std::int32_t kHighlightColourItem = 1040;     // swatch: color

// Edits the spot's position and size, the shininess and the colour of
// *settings. Whether the highlight lights the previous effect or the
// composite has no item and keeps its value. The dialog's own working values
// are set aside meanwhile and come back afterwards. True on OK; on Cancel
// *settings is unchanged.
bool RunHighlightDialog(HostPluginRef plugin, CHighlightSettings* settings);
