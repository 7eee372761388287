/*
 * Runs the Stars dialog, which edits a star field's density, size, weight and colour with a live
 * preview. RunStarsDialog copies those fields into a StarLook, RunOnObjectValues runs the dialog
 * on the shared gStarsWorking, and a confirmed look is stored back. While the dialog runs, the
 * sliders write into gStarsWorking through their apply functions. The settled callback rebuilds
 * the preview reached through gRunningStarsPreview, which points at the running dialog's preview
 * only while that run lasts.
 */
#include "ui/stars_dialog.h"

#include <algorithm>
#include <cmath>

#include "effects/star_settings.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/slider.h"
#include "ui/stars_preview.h"
#include "ui/working_values.h"

namespace {

// The smallest star the size slider gives.
constexpr float kSmallestStarSize = 2.0f;

// The Stars dialog's process-wide working values.
WorkingValues<StarLook> gStarsWorking;
// The preview of the dialog that runs, for the notifications that rebuild it.
StarsPreview* gRunningStarsPreview = nullptr;

StarLook StarLookOf(const CStarSettings& s) {
  return StarLook{s.density, s.starSize, s.starWeight, s.color};
}

void StoreStarLook(const StarLook& look, CStarSettings* s) {
  s->density = look.density;
  s->starSize = look.starSize;
  s->starWeight = look.starWeight;
  s->color = look.color;
}

// Density and weight use a plain x 0.001 scale, so position 500 gives 0.5; size goes through the
// quadratic StarSizeOfSlider instead.
void ApplyStarDensity(float position) { gStarsWorking.values.density = position * 0.001f; }
void ApplyStarSize(float position) { gStarsWorking.values.starSize = StarSizeOfSlider(position); }
void ApplyStarWeight(float position) { gStarsWorking.values.starWeight = position * 0.001f; }

constexpr LiveSlider kStarsSliders[] = {
    {kStarsDensityItem, ApplyStarDensity},
    {kStarsSizeItem, ApplyStarSize},
    {kStarsWeightItem, ApplyStarWeight},
};

void RebuildStarsPreview(HostDialog dialog) {
  if (!gRunningStarsPreview) return;
  gRunningStarsPreview->Rebuild();
  RedrawDialog(dialog);
}

void WriteStarsItems(HostDialog dialog, DialogMode) {
  const StarLook& look = gStarsWorking.values;
  // Example: density 0.5 is written at position 500, and star size 10 at sqrt(0.25) x 1000 = 500.
  WriteSlider(dialog, kStarsDensityItem, look.density * kSliderMaximum);
  WriteSlider(dialog, kStarsSizeItem, StarSizeSliderPosition(look.starSize));
  WriteSlider(dialog, kStarsWeightItem, look.starWeight * kSliderMaximum);
}

// The sliders applied their values as they moved: nothing is left to read.
void ReadStarsItems(HostDialog, DialogMode) {}

bool RunStarsOnWorkingValues(HostPluginRef plugin) {
  StarLook& look = gStarsWorking.values;
  ColourSwatch swatches[] = {{kStarsColourItem, &look.color, {}}};
  StarsPreview preview(kStarsPreviewItem, &look);
  DialogControl* const controls[] = {&preview};
  CommonDialog dialog;
  dialog.name = kStarsDialogName;
  dialog.resourceId = kStarsDialogId;
  dialog.mode = DialogMode::kComposite;
  dialog.swatches = swatches;
  dialog.controls = controls;
  dialog.liveSliders = kStarsSliders;
  dialog.flags = &gStarsWorking.flags;
  dialog.writeItems = WriteStarsItems;
  dialog.readItems = ReadStarsItems;
  dialog.settled = RebuildStarsPreview;
  // The previous pointer is saved and restored, so the global never keeps pointing at this local
  // preview once the run ends.
  StarsPreview* const outer = gRunningStarsPreview;
  gRunningStarsPreview = &preview;
  const bool confirmed = RunCommonDialog(plugin, &dialog);
  gRunningStarsPreview = outer;
  return confirmed;
}

}  // namespace

float StarSizeOfSlider(float position) {
  const float fraction = position / kSliderMaximum;
  // Position 500 gives 40 x 0.25 = 10. Below about position 224 the result would drop under 2 and
  // is raised to 2, so position 0 gives 2.
  return std::max(40.0f * fraction * fraction, kSmallestStarSize);
}

float StarSizeSliderPosition(float size) {
  // This inverts the quadratic but not the floor: size 10 gives 500, and size 2 gives about 224.
  // Sizes above 40 give positions above 1000, which WriteSlider clamps.
  return std::sqrt(std::max(0.025f * size, 0.0f)) * kSliderMaximum;
}

bool RunStarsDialog(HostPluginRef plugin, CStarSettings* settings) {
  StarLook look = StarLookOf(*settings);
  const bool confirmed =
      RunOnObjectValues(&gStarsWorking, &look, [&] { return RunStarsOnWorkingValues(plugin); });
  if (confirmed) StoreStarLook(look, settings);
  return confirmed;
}
