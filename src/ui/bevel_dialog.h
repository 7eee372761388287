// The Bevel dialog: the Bevel command's settings, or those of a bevel of a
// look in the composite editor.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/dialog_mode.h"

class CBevelSettings;

constexpr std::int32_t kBevelDialogId = 117;
constexpr const char* kBevelDialogName = "3D";

// Items of the dialog.
constexpr std::int32_t kBevelLightItem = 1077;              // light sphere: lightVector
constexpr std::int32_t kBevelShininessItem = 1079;          // slider: shininess 0.5..5
constexpr std::int32_t kBevelSizeItem = 1083;               // slider: size 0..20
constexpr std::int32_t kBevelColourItem = 1078;             // swatch: color
constexpr std::int32_t kBevelBackgroundColourItem = 1088;   // swatch, command mode
constexpr std::int32_t kBevelBackgroundLabelItem = 1094;    // its label, command mode
constexpr std::int32_t kBevelDeleteOriginalsItem = 1089;    // check box, command mode
constexpr std::int32_t kBevelLocalColourItem = 1082;        // radio, composite mode: applyType 0
constexpr std::int32_t kBevelApplyToPreviousItem = 1080;    // radio, composite mode: applyType 1

// Edits the light vector, shininess, size and colour of *settings; in command
// mode its background colour and "Delete original paths" too, in composite
// mode its apply type (0 or 1). On opening a shininess outside 0.5..5 is
// clamped into it and the light vector normalised (a zero one becomes
// (-1, -1, 1) first). option1, option2 and option3 have no item and keep
// their values. Command mode runs on the Bevel command's working values;
// composite mode sets them aside while it edits *settings. True on OK; on
// Cancel *settings is unchanged.
bool RunBevelDialog(HostPluginRef plugin, CBevelSettings* settings, DialogMode mode);
