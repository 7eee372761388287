/*
 * Converts a colour ramp between its stored form (parallel colour and position arrays) and the
 * editor's array of stops, and reorders the stops for editing and for saving. Loading marks every
 * stop as coloured. The sorting load sorts by position and then swaps stop 1 with the last, which
 * puts the lowest position at index 0 and the highest at index 1. On OK, OrderForContourGradient
 * or SortRampStops sets the final order before RampOfEditor copies the stops back out as they
 * stand.
 */
#include "ui/ramp_stops.h"

#include <algorithm>
#include <utility>

namespace {

// Sorts stops [first, last) by ascending position; stops at the same place
// keep their order.
void SortStopRange(RampStop* first, RampStop* last) {
  std::stable_sort(first, last,
                   [](const RampStop& a, const RampStop& b) { return a.position < b.position; });
}

// With two or fewer stops, index 1 is already the last stop or does not exist, so nothing moves.
// For stops at 0, 0.3, 0.7, 1 the swap gives 0, 1, 0.7, 0.3.
void SwapSecondAndLast(RampStops* editor) {
  if (editor->count > 2) std::swap(editor->stops[1], editor->stops[editor->count - 1]);
}

}  // namespace

void LoadEditorRamp(const RampPreset& ramp, RampStops* editor) {
  // A negative count becomes 0 and anything above 63 becomes 63, so the loop never indexes past
  // the editor's array.
  editor->count = std::clamp(ramp.count, 0, kMaxEditorStops);
  for (int i = 0; i < editor->count; ++i) {
    editor->stops[i] = RampStop{1, 0, ramp.colours[i], ramp.positions[i]};
  }
}

void LoadRampIntoEditorOrder(const RampPreset& ramp, RampStops* editor) {
  LoadEditorRamp(ramp, editor);
  SortRampStops(editor);
  SwapSecondAndLast(editor);
}

RampPreset RampOfEditor(const RampStops& editor) {
  RampPreset ramp;
  ramp.count = editor.count;
  for (int i = 0; i < editor.count; ++i) {
    ramp.colours[i] = editor.stops[i].colour;
    ramp.positions[i] = editor.stops[i].position;
  }
  return ramp;
}

bool AppendRampStop(RampStops* editor, float position) {
  if (editor->count >= kMaxEditorStops) return false;
  // The new stop has hasColour 0 and colour 0 until a colour is given.
  editor->stops[editor->count++] = RampStop{0, 0, 0, position};
  return true;
}

void RemoveRampStop(RampStops* editor, int index) {
  if (index < 0 || index >= editor->count) return;
  // Filling the gap with the last stop keeps stops 0 and 1 in place unless one of them is the one
  // removed; the added stops do not keep their order.
  editor->stops[index] = editor->stops[editor->count - 1];
  --editor->count;
}

void OrderForContourGradient(RampStops* editor) {
  SwapSecondAndLast(editor);
  // The swap returns the right end to the last index, and only the stops strictly between index 0
  // and the last are then sorted. For example, 0, 1, 0.7, 0.3 becomes 0, 0.3, 0.7, 1.
  if (editor->count > 2) SortStopRange(editor->stops + 1, editor->stops + editor->count - 1);
}

void SortRampStops(RampStops* editor) { SortStopRange(editor->stops, editor->stops + editor->count); }
