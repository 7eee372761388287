// The dialog that edits each kind of effect of a look, one table for all:
// the composite editor opens an entry's settings through it.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CEffectSettings;

// Shown, under the caption "Warning", for a kind whose dialog does not exist
// yet; "%s" is the kind's name.
constexpr const char* kSettingsDialogMissingFormat =
    "The settings dialog of %s is not available yet";

// True when the kind has a dialog here.
bool HasEffectSettingsDialog(std::int32_t typeId);

// Opens the dialog of settings->GetTypeID() on *settings in composite mode.
// True when it was confirmed. A kind without a dialog is told so and gives
// false.
bool RunEffectSettingsDialog(HostPluginRef plugin, CEffectSettings* settings);
