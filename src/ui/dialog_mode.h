// Dialogs that serve both a menu command and the composite editor run in one
// of two modes. Items that only make sense for the command (the background
// colour a single effect is flattened onto, "Delete original paths") are
// hidden when the composite editor opens the dialog.
#pragma once

#include <cstdint>
#include <span>

#include "host/dialog_suites.h"

enum class DialogMode { kCommand, kComposite };

// True when `itemId` is one of `commandOnly` and the dialog runs in composite
// mode, so the item is hidden and its value left alone.
bool IsHiddenByMode(DialogMode mode, std::span<const std::int32_t> commandOnly, std::int32_t itemId);

// Hides the command-only items in composite mode.
void HideCommandOnlyItems(HostDialog dialog, DialogMode mode, std::span<const std::int32_t> commandOnly);
// Hides the composite-only items (how an effect joins a look) in command mode.
void HideCompositeOnlyItems(HostDialog dialog, DialogMode mode,
                            std::span<const std::int32_t> compositeOnly);
