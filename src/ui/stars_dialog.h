// The Stars dialog: the star field of a look in the composite editor, with a
// live preview.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

class CStarSettings;

constexpr std::int32_t kStarsDialogId = 139;
constexpr const char* kStarsDialogName = "Outline Fill";

// Items of the dialog.
constexpr std::int32_t kStarsPreviewItem = 1176;  // the preview picture
constexpr std::int32_t kStarsColourItem = 1178;   // swatch: color
constexpr std::int32_t kStarsDensityItem = 1177;  // slider: density x 1000
constexpr std::int32_t kStarsSizeItem = 1179;     // slider: sqrt(0.025 x starSize) x 1000
constexpr std::int32_t kStarsWeightItem = 1180;   // slider: starWeight x 1000

// The star size a size slider position stands for: 40 x (position / 1000)^2,
// at least 2.
float StarSizeOfSlider(float position);
// The slider position of a star size: sqrt(0.025 x size) x 1000 (0 for a
// size below 0).
float StarSizeSliderPosition(float size);

// Edits the density, star size, star weight and colour of *settings. The
// sliders apply their values while they are dragged; the preview is rebuilt
// when the mouse button comes up and when a colour is picked. The dialog's
// own working values are set aside meanwhile and come back afterwards. True
// on OK; on Cancel *settings is unchanged.
bool RunStarsDialog(HostPluginRef plugin, CStarSettings* settings);
