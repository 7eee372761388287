// The Background dialog: what a look is put over, edited from the composite
// editor's "Background Properties".
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CBackgroundSettings;

constexpr std::int32_t kBackgroundDialogId = 143;
constexpr const char* kBackgroundDialogName = "Background Settings";

// Items of the dialog.
constexpr std::int32_t kBackgroundTransparentItem = 1204;  // radio: kind 1
constexpr std::int32_t kBackgroundSolidItem = 1199;        // radio: kind 0
constexpr std::int32_t kBackgroundRenderedItem = 1200;     // radio: kind 2
constexpr std::int32_t kBackgroundColourItem = 1028;       // swatch: color
constexpr std::int32_t kBackgroundPropertiesItem = 1201;   // button: edits the effect list
constexpr std::int32_t kBackgroundWidthItem = 1202;        // integer: boundaryWidth
constexpr std::int32_t kBackgroundHeightItem = 1203;       // integer: boundaryHeight

// Edits a copy of *settings (its effect list copied too): the kind, colour,
// boundary size and, through "Set Properties", the effect list. On OK the
// copy's values replace those of *settings and its effect list moves over;
// on Cancel the copy is destroyed and *settings is unchanged. False on
// Cancel, and when the copy cannot be made (nothing is then shown).
bool RunBackgroundDialog(HostPluginRef plugin, CBackgroundSettings* settings);
