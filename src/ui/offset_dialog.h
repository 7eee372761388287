// The Offset dialog: the Offset command's distance, or that of an offset of
// a look in the composite editor. The distance is edited as a whole number.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class COffsetSettings;

constexpr std::int32_t kOffsetDialogId = 142;
constexpr const char* kOffsetDialogName = "About";

// The distance, shown truncated toward zero and read back as a whole number.
constexpr std::int32_t kOffsetDistanceItem = 1205;

// The whole number the dialog shows for `distance`: truncated toward zero,
// clamped to the range of an int (0 for a distance that is not a number).
long ShownOffsetDistance(float distance);

// The Offset command's dialog on its working values: edits *distance (the
// command's offset distance). True on OK; on Cancel *distance is unchanged.
bool RunOffsetDialog(HostPluginRef plugin, float* distance);
// The composite editor's: edits settings->distance, setting the command's
// working value aside meanwhile.
bool RunOffsetDialog(HostPluginRef plugin, COffsetSettings* settings);
