// The procedures every dialog of the plug-in shares. A dialog names its
// resource, its mode, its command-only items and swatches, and how its
// working values go into the items and come back; RunCommonDialog does the
// rest:
//  - initialisation: OK and Cancel get their notifications, the dialog its
//    draw and track procedures, live sliders theirs, the items their values;
//    composite mode hides the command-only items, command mode the
//    composite-only ones;
//  - drawing: the dialog draws itself, the first draw reads the swatch
//    rectangles and places the custom controls, then every swatch is
//    painted and after them every control;
//  - tracking: a mouse event goes first to the custom controls, then, when
//    none took it, to the swatch it falls in (edges included);
//  - a live slider applies each position it takes, while dragged too;
//  - OK reads the items back into the working values, lets the controls
//    convert theirs and clears the cancel flag; Cancel sets it. Both then
//    end the dialog as the buttons do.
#pragma once

#include <cstdint>
#include <span>

#include "host/dialog_suites.h"
#include "ui/colour_swatch.h"
#include "ui/dialog_control.h"
#include "ui/dialog_flags.h"
#include "ui/dialog_mode.h"
#include "ui/live_slider.h"

struct CommonDialog {
  const char* name = nullptr;  // the internal name the dialog runs under
  std::int32_t resourceId = 0;
  DialogMode mode = DialogMode::kCommand;
  std::span<const std::int32_t> commandOnlyItems;
  std::span<const std::int32_t> compositeOnlyItems;
  std::span<ColourSwatch> swatches;  // those of hidden items are neither painted nor tracked
  std::span<DialogControl* const> controls;
  std::span<const LiveSlider> liveSliders;
  DialogFlags* flags = nullptr;      // the flags of the working values
  // Writes the working values into the items (at initialisation).
  void (*writeItems)(HostDialog dialog, DialogMode mode) = nullptr;
  // Reads the items back into the working values (on OK).
  void (*readItems)(HostDialog dialog, DialogMode mode) = nullptr;
  // Optional: a live slider was let go or a swatch's colour was picked.
  void (*settled)(HostDialog dialog) = nullptr;
};

// Runs the dialog modally; true when it ended with OK and was not cancelled.
// False, with the working values untouched by OK, when the host cannot run it.
bool RunCommonDialog(HostPluginRef plugin, CommonDialog* dialog);
