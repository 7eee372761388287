// The Outline dialog: the Outline command's settings, or those of an outline
// of a look in the composite editor.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"
#include "ui/dialog_mode.h"

class COutlineSettings;

constexpr std::int32_t kOutlineDialogId = 108;
constexpr const char* kOutlineDialogName = "Outline Fill";

// Items of the dialog.
constexpr std::int32_t kOutlineColourItem = 1013;            // swatch
constexpr std::int32_t kOutlineBackgroundColourItem = 1028;  // swatch, command mode
constexpr std::int32_t kOutlineBackgroundLabelItem = 1099;   // its label, command mode
constexpr std::int32_t kOutlineWidthItem = 1005;             // "%d" text
constexpr std::int32_t kOutlineInsideItem = 1029;            // radio: placement 0
constexpr std::int32_t kOutlineCenteredItem = 1030;          // radio: placement 2
constexpr std::int32_t kOutlineOutsideItem = 1031;           // radio: placement 1
constexpr std::int32_t kOutlineDeleteOriginalsItem = 1018;   // check box, command mode

// Edits the colour, width and placement of *settings, and in command mode
// its background colour and "Delete original paths", which starts unchecked
// at every opening. Command mode runs on the Outline command's working
// values; composite mode sets them aside while it edits *settings. True on
// OK; on Cancel *settings is unchanged.
bool RunOutlineDialog(HostPluginRef plugin, COutlineSettings* settings, DialogMode mode);
