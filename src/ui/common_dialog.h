// The procedures every dialog of the plug-in shares. A dialog names its
// resource, its mode, its command-only items and swatches, and how its
// working values go into the items and come back; RunCommonDialog does the
// rest:
//  - initialisation: OK and Cancel get their notifications, the dialog its
//    draw and track procedures, the items their values; composite mode
//    hides the command-only items;
//  - drawing: the dialog draws itself, the first draw reads the swatch
//    rectangles, then every swatch is painted;
//  - tracking: a mouse event inside a swatch (edges included) goes to it;
//  - OK reads the items back into the working values and clears the cancel
//    flag; Cancel sets it. Both then end the dialog as the buttons do.
#pragma once

#include <cstdint>
#include <span>

#include "host/dialog_suites.h"
#include "ui/colour_swatch.h"
#include "ui/dialog_flags.h"
#include "ui/dialog_mode.h"

struct CommonDialog {
  const char* name = nullptr;  // the internal name the dialog runs under
  std::int32_t resourceId = 0;
  DialogMode mode = DialogMode::kCommand;
  std::span<const std::int32_t> commandOnlyItems;
  std::span<ColourSwatch> swatches;  // those of hidden items are neither painted nor tracked
  DialogFlags* flags = nullptr;      // the flags of the working values
  // Writes the working values into the items (at initialisation).
  void (*writeItems)(HostDialog dialog, DialogMode mode) = nullptr;
  // Reads the items back into the working values (on OK).
  void (*readItems)(HostDialog dialog, DialogMode mode) = nullptr;
};

// Runs the dialog modally; true when it ended with OK and was not cancelled.
// False, with the working values untouched by OK, when the host cannot run it.
bool RunCommonDialog(HostPluginRef plugin, CommonDialog* dialog);
