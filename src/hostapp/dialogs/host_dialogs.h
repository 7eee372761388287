// Dialogs the host builds itself and runs through the same loop and front
// end as the plug-in's dialogs, so that a script answers them like any
// other: message boxes and the colour chooser.
#pragma once

#include <cstdint>

#include "hostapp/host_application.h"

// The static text of a message box and the colour field of the chooser.
constexpr std::int32_t kMessageTextItem = 3;
constexpr std::int32_t kColourFieldItem = 3;

// The internal name of a message box of the kind: "Error", "Warning", or
// "Message" for a plain notice. It is also the caption when the message
// gives none.
const char* MessageDialogName(std::int32_t kind);

// Shows the message as a dialog: its text, OK (item 1) and, for a question,
// Cancel (item 2). *confirmed is true when it ended with OK. False when the
// dialog could not run (dialogs nested too deep). Throws bad_alloc.
bool RunMessageDialog(HostApplication& host, const HostMessage& message, bool* confirmed);

// The colour 0x00BBGGRR (red in the low byte) as "#rrggbb", and back; the
// text must be exactly "#" and six hexadecimal digits.
std::string ColourFieldText(std::uint32_t colour);
bool ReadColourFieldText(const std::string& text, std::uint32_t* colour);

// Runs the colour chooser "Color" on the colour's low three bytes. *picked is
// true, and *colour the chosen colour (the fourth byte cleared), when it
// ended with OK on a colour. False when it could not run. Throws bad_alloc.
bool RunColourChooser(HostApplication& host, std::uint32_t* colour, bool* picked);
