// The Drop Shadow dialog: the settings of a drop shadow of a look in the
// composite editor.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CShadowSettings;

constexpr std::int32_t kShadowDialogId = 118;
constexpr const char* kShadowDialogName = "Shadow";

// Items of the dialog.
constexpr std::int32_t kShadowColourItem = 1100;    // swatch: objectColor
constexpr std::int32_t kShadowWidthItem = 1103;     // "%d" text: width
constexpr std::int32_t kShadowSoftnessItem = 1007;  // slider: softness x 1000

// Edits the shadow colour, width and softness of *settings; OK also sets
// blendAlpha to 1. The fade colour and falloff have no item and keep their
// values. The dialog's own working values are set aside meanwhile and come
// back afterwards. True on OK; on Cancel *settings is unchanged.
bool RunShadowDialog(HostPluginRef plugin, CShadowSettings* settings);
