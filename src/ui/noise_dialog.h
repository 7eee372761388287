// The Noise dialogs: the Noise command's settings (dialog 107), or those of a
// noise of a look in the composite editor (dialog 115, "Grain Fill").
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/dialog_mode.h"

class CNoiseSettings;

// The command's dialog.
constexpr std::int32_t kNoiseCommandDialogId = 107;
constexpr const char* kNoiseCommandDialogName = "Noise Fill";
constexpr std::int32_t kNoiseColourItem = 1009;            // swatch
constexpr std::int32_t kNoiseBackgroundColourItem = 1026;  // swatch
constexpr std::int32_t kNoiseAmountItem = 1010;            // slider: amount x 1000
constexpr std::int32_t kNoiseDeleteOriginalsItem = 1016;   // check box

// The composite editor's dialog.
constexpr std::int32_t kGrainDialogId = 115;
constexpr const char* kGrainDialogName = "Grain Fill";
constexpr std::int32_t kGrainColourItem = 1042;    // swatch
constexpr std::int32_t kGrainAmountItem = 1043;    // slider: amount x 1000
constexpr std::int32_t kGrainLocalItem = 1046;     // radio: applyType 0
constexpr std::int32_t kGrainPreviousItem = 1045;  // radio: applyType 1

// Command mode runs dialog 107 on the Noise command's working values and
// edits the colour, amount, background colour and "Delete original paths"
// of *settings. Composite mode runs dialog 115 and edits the colour, amount
// and apply type; the command's working values are set aside meanwhile, so
// editing a look does not change the command's dialog. True on OK; on Cancel
// *settings is unchanged.
bool RunNoiseDialog(HostPluginRef plugin, CNoiseSettings* settings, DialogMode mode);
