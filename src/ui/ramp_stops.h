// The stops of a colour ramp as the ramp editor holds them.
//
// Editor order: stop 0 is the left end (position 0) and stop 1 the right end
// (position 1); the stops from 2 on follow in the order they were added.
// Removing a stop moves the last one into its place, so the ends stay put.
#pragma once

#include <cstdint>

#include "host/ramp_preset.h"

// The editor keeps one stop fewer than a ramp may hold.
constexpr int kMaxEditorStops = 63;

struct RampStop {
  int hasColour = 0;  // 1 once a colour was given; a stop just added has none
  int moved = 0;      // 1 when the stop was dragged since the mouse went down
  std::uint32_t colour = 0;  // red in the low byte; the fourth byte is never changed
  float position = 0.0f;     // 0..1 along the strip
};

struct RampStops {
  RampStop stops[kMaxEditorStops];
  int count = 0;
};

// Takes a ramp that is already in editor order (a ramp preset, "Default");
// every stop counts as coloured. At most kMaxEditorStops stops are taken.
void LoadEditorRamp(const RampPreset& ramp, RampStops* editor);
// Takes any ramp (from settings or "Latest") and puts it into editor order:
// all stops sorted by position, then stop 1 exchanged with the last.
void LoadRampIntoEditorOrder(const RampPreset& ramp, RampStops* editor);
// The ramp as it stands, in its present order.
RampPreset RampOfEditor(const RampStops& editor);

// Appends a stop without colour; false when the editor is full.
bool AppendRampStop(RampStops* editor, float position);
// Removes the stop at `index`; the last stop takes its place.
void RemoveRampStop(RampStops* editor, int index);

// The contour gradient's order on OK: stop 1 exchanged with the last, then
// the stops between the first and the last sorted by position.
void OrderForContourGradient(RampStops* editor);
// The marble's order on OK: every stop sorted by position.
void SortRampStops(RampStops* editor);
