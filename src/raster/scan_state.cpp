/*
 * Keeps the rasteriser's switches, fit rectangle and rung index in file-local globals behind
 * setter and getter pairs; nothing resets them, so each value lasts until it is set again.
 */
#include "raster/scan_state.h"

namespace {

bool gRungSwitch = false;
bool gAlwaysRungSwitch = false;
FPRect gFitRect;
const RungIndex* gRungIndex = nullptr;

}  // namespace

void SetRungSwitch(bool noRungs) { gRungSwitch = noRungs; }
bool RungSwitch() { return gRungSwitch; }
void SetAlwaysRungSwitch(bool always) { gAlwaysRungSwitch = always; }
bool AlwaysRungSwitch() { return gAlwaysRungSwitch; }
void SetScanFitRect(const FPRect& bounds) { gFitRect = bounds; }
const FPRect& ScanFitRect() { return gFitRect; }
void SetScanRungIndex(const RungIndex* index) { gRungIndex = index; }
const RungIndex* ScanRungIndex() { return gRungIndex; }
