// The Blur dialog: the Blur command's settings, or those of a blur of a look
// in the composite editor.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/dialog_mode.h"

class CBlurSettings;

constexpr std::int32_t kBlurDialogId = 109;
constexpr const char* kBlurDialogName = "Blur";

// Items of the dialog.
constexpr std::int32_t kBlurObjectColourItem = 1019;      // swatch
constexpr std::int32_t kBlurFadeColourItem = 1015;        // swatch
constexpr std::int32_t kBlurBackgroundColourItem = 1025;  // swatch, command mode
constexpr std::int32_t kBlurBackgroundLabelItem = 1076;   // its label, command mode
constexpr std::int32_t kBlurWidthItem = 1005;             // "%d" text
constexpr std::int32_t kBlurBlendColoursItem = 1126;      // radio: blendAlpha 0
constexpr std::int32_t kBlurBlendAlphaItem = 1127;        // radio: blendAlpha 1
constexpr std::int32_t kBlurDeleteOriginalsItem = 1016;   // check box, command mode

// Edits the object colour, fade colour, width and blending of *settings, and
// in command mode its background colour and "Delete original paths" too.
// Command mode runs on the Blur command's working values; composite mode
// sets them aside while it edits *settings and brings them back after, so
// the command's dialog is not changed by editing a look. True on OK; on
// Cancel *settings is unchanged.
bool RunBlurDialog(HostPluginRef plugin, CBlurSettings* settings, DialogMode mode);
