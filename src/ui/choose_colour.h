// The host's colour chooser for a dialog.
#pragma once

#include <cstdint>

#include "host/dialog_suites.h"

// Opens the chooser owned by the dialog's window on the red, green and blue
// of *colour (the 32-bit colour, red in the low byte). When the user picks a
// colour, *colour becomes it in the same byte order with the fourth byte
// zero, and the result is true; otherwise *colour is left as it was.
bool ChooseColour(HostDialog dialog, std::uint32_t* colour);
