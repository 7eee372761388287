// Colour values as people write them, on the command line and in JSON looks:
// "#rrggbb", "#rrggbbaa" or the decimal colour word 0xAABBGGRR (the form the
// effect-list files use).
#pragma once

#include <cstdint>

// Parses text into a colour word; "#rrggbb" is opaque. False when the text
// is none of the accepted forms.
bool ParseColourText(const char* text, std::uint32_t* colour);
