// The Marble dialog: the colour ramp, turbulence, speed and angle of the
// Marble command, or of a marble of a look in the composite editor, with its
// named marble presets. It runs under the Contour Gradient dialog's name.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CMarbleSettings;

constexpr std::int32_t kMarbleDialogId = 106;
constexpr const char* kMarbleDialogName = "Contour Gradient";

// Items of the dialog.
constexpr std::int32_t kMarbleSaveItem = 1003;
constexpr std::int32_t kMarblePresetsItem = 1004;          // combo: "Latest", then presets
constexpr std::int32_t kMarbleRemoveItem = 1006;
constexpr std::int32_t kMarbleStripItem = 1008;            // group box holding the ramp strip
constexpr std::int32_t kMarbleTurbulenceItem = 1007;       // slider 0..1000
constexpr std::int32_t kMarbleSpeedItem = 1009;            // slider 0..1000
constexpr std::int32_t kMarbleAngleItem = 1010;            // slider 0..1000: angle / (pi/2)
constexpr std::int32_t kMarbleTurbulenceField = 1005;      // "%5.2f"
constexpr std::int32_t kMarbleSpeedField = 1012;           // "%5.2f"
constexpr std::int32_t kMarbleAngleField = 1013;           // "%5.2f"
constexpr std::int32_t kMarbleResetItem = 1011;            // all three back to 0.5
constexpr std::int32_t kMarbleDeleteOriginalsItem = 1017;  // check box, command mode
constexpr std::int32_t kMarbleBackgroundColourItem = 1027; // swatch, command mode
constexpr std::int32_t kMarbleBackgroundLabelItem = 1052;  // its label, command mode

// The command's dialog: opens on "Latest" (or the built-in values),
// "Delete original paths" unchecked and no background colour. On OK writes
// "Latest", then hands out the ramp sorted by position, turbulence, speed,
// the angle in radians (slider value x pi/2), the flag and the background
// colour, and returns true; on Cancel writes nothing.
bool RunMarbleDialog(HostPluginRef plugin, std::uint32_t* colours, float* positions,
                     std::int32_t* count, float* turbulence, float* speed, float* angle,
                     std::int32_t* deleteOriginal, std::uint32_t* background);

// The composite editor's run on *settings; the command's state is set aside
// meanwhile and comes back afterwards.
bool EditMarbleSettings(HostPluginRef plugin, CMarbleSettings* settings);
