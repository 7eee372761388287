// Process-wide state of the rasteriser, set by the calling effect around one
// fill (one render runs at a time): the rung switches and the fit rectangle.
#pragma once

#include "geometry/rect.h"

class RungIndex;

// Set: no rungs are made.
void SetRungSwitch(bool noRungs);
bool RungSwitch();
// Set: rungs are made even between curves of equal colour.
void SetAlwaysRungSwitch(bool always);
bool AlwaysRungSwitch();
// The bounds of the group being scan-converted; rungs are as long as its diagonal.
void SetScanFitRect(const FPRect& bounds);
const FPRect& ScanFitRect();
// The index of the group's curves that the rungs' rays search while its
// edges are made; null when there is none (the rays walk every candidate).
void SetScanRungIndex(const RungIndex* index);
const RungIndex* ScanRungIndex();
