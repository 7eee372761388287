// The Contour Gradient dialog: the colour ramp of the Contour Gradient
// command, or of a contour gradient of a look in the composite editor, with
// its named ramp presets.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CContourGradientSettings;

constexpr std::int32_t kContourGradientDialogId = 103;
constexpr const char* kContourGradientDialogName = "Contour Gradient";

// Items of the dialog.
constexpr std::int32_t kContourSetDefaultItem = 1002;         // writes the ramp to "Default"
constexpr std::int32_t kContourSaveItem = 1003;               // saves a named preset
constexpr std::int32_t kContourPresetsItem = 1004;            // combo: "Default", then presets
constexpr std::int32_t kContourRemoveItem = 1006;             // deletes the selected preset
constexpr std::int32_t kContourDeleteOriginalsItem = 1015;    // check box, command mode
constexpr std::int32_t kContourBackgroundColourItem = 1024;   // swatch, command mode
constexpr std::int32_t kContourBackgroundLabelItem = 1047;    // its label, command mode
// The strip the ramp editor draws in, in dialog pixels (no item holds it).
constexpr HostRect kContourRampStrip{12, 120, 313, 142};

// The command's dialog: opens on the "Default" ramp (or the built-in one),
// "Delete original paths" unchecked and no background colour (0xFFFFFFFF).
// On OK writes the ramp ascending from position 0 to 1 (at most 63 stops),
// its count, the flag and the background colour, and returns true; on
// Cancel writes nothing.
bool RunContourGradientDialog(HostPluginRef plugin, std::uint32_t* colours, float* positions,
                              std::int32_t* count, std::int32_t* deleteOriginal,
                              std::uint32_t* background);

// The composite editor's run on *settings: its ramp (or "Default" when it
// has none) in the editor; OK writes the edited ramp back. The dialog keeps
// that ramp until the next command opening reloads "Default".
bool EditContourGradientSettings(HostPluginRef plugin, CContourGradientSettings* settings);
