/*
 * Edits an outline's colours, width, placement and delete-original flag through a process-wide
 * OutlineValues working copy. RunOutlineDialog copies the settings into an OutlineValues. It then
 * runs RunOutlineOnWorkingValues through RunOnWorkingValues in command mode or RunOnObjectValues
 * in composite mode. The common dialog fills its items from gOutlineWorking with WriteOutlineItems
 * and reads them back with ReadOutlineItems, while the swatches edit the two colours in place.
 * Only a confirmed run copies the values back into the settings.
 */
#include "ui/outline_dialog.h"

#include "effects/outline_settings.h"
#include "ui/common_dialog.h"
#include "ui/dialog_items.h"
#include "ui/numeric_field.h"
#include "ui/working_values.h"

namespace {

// Placements of COutlineSettings.
constexpr std::int32_t kPlaceInside = 0;
// The numbering does not follow the radio order: outside is 1 and centred is 2.
constexpr std::int32_t kPlaceOutside = 1;
constexpr std::int32_t kPlaceCentered = 2;

// What the dialog edits of a COutlineSettings.
struct OutlineValues {
  std::uint32_t color = 0;
  std::uint32_t backgroundColor = 0;
  std::int32_t width = 0;
  std::int32_t placement = 0;
  std::int32_t deleteOriginal = 0;
};

// The Outline dialog's process-wide working values.
WorkingValues<OutlineValues> gOutlineWorking;

// These are the items the header marks as command mode only, handed to the common dialog as
// commandOnlyItems.
constexpr std::int32_t kOutlineCommandOnlyItems[] = {
    kOutlineBackgroundColourItem, kOutlineBackgroundLabelItem, kOutlineDeleteOriginalsItem};

OutlineValues OutlineValuesOf(const COutlineSettings& s) {
  return OutlineValues{s.color, s.backgroundColor, s.width, s.placement, s.deleteOriginal};
}

void StoreOutlineValues(const OutlineValues& v, COutlineSettings* s) {
  s->color = v.color;
  s->backgroundColor = v.backgroundColor;
  s->width = v.width;
  s->placement = v.placement;
  s->deleteOriginal = v.deleteOriginal;
}

// A placement other than inside or centred shows as outside, which is what
// confirming the dialog then stores.
void WriteOutlineItems(HostDialog dialog, DialogMode /*mode*/) {
  const OutlineValues& v = gOutlineWorking.values;
  WriteIntField(dialog, kOutlineWidthItem, v.width);
  const bool inside = v.placement == kPlaceInside;
  const bool centered = v.placement == kPlaceCentered;
  SetItemChecked(dialog, kOutlineInsideItem, inside);
  SetItemChecked(dialog, kOutlineCenteredItem, centered);
  SetItemChecked(dialog, kOutlineOutsideItem, !inside && !centered);
  // The check box never reflects v.deleteOriginal, so every opening starts unchecked.
  SetItemChecked(dialog, kOutlineDeleteOriginalsItem, false);
}

void ReadOutlineItems(HostDialog dialog, DialogMode mode) {
  OutlineValues& v = gOutlineWorking.values;
  ReadIntField(dialog, kOutlineWidthItem, &v.width);
  // When no radio is checked, or only outside is, the placement reads back as outside.
  if (IsItemChecked(dialog, kOutlineInsideItem)) {
    v.placement = kPlaceInside;
  } else if (IsItemChecked(dialog, kOutlineCenteredItem)) {
    v.placement = kPlaceCentered;
  } else {
    v.placement = kPlaceOutside;
  }
  // In composite mode deleteOriginal keeps the value copied from the settings, so storing writes
  // it back unchanged.
  if (mode == DialogMode::kCommand) {
    v.deleteOriginal = IsItemChecked(dialog, kOutlineDeleteOriginalsItem) ? 1 : 0;
  }
}

bool RunOutlineOnWorkingValues(HostPluginRef plugin, DialogMode mode) {
  // Each swatch points into gOutlineWorking.values, so a chosen colour lands directly in the
  // working values. The array itself lives only for this run.
  ColourSwatch swatches[] = {
      {kOutlineColourItem, &gOutlineWorking.values.color, {}},
      {kOutlineBackgroundColourItem, &gOutlineWorking.values.backgroundColor, {}},
  };
  CommonDialog dialog;
  dialog.name = kOutlineDialogName;
  dialog.resourceId = kOutlineDialogId;
  dialog.mode = mode;
  dialog.commandOnlyItems = kOutlineCommandOnlyItems;
  dialog.swatches = swatches;
  dialog.flags = &gOutlineWorking.flags;
  dialog.writeItems = WriteOutlineItems;
  dialog.readItems = ReadOutlineItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RunOutlineDialog(HostPluginRef plugin, COutlineSettings* settings, DialogMode mode) {
  // The dialog works on this copy, so Cancel leaves *settings as it was.
  OutlineValues values = OutlineValuesOf(*settings);
  auto run = [&] { return RunOutlineOnWorkingValues(plugin, mode); };
  const bool confirmed = mode == DialogMode::kCommand
                             ? RunOnWorkingValues(&gOutlineWorking, &values, run)
                             : RunOnObjectValues(&gOutlineWorking, &values, run);
  if (confirmed) StoreOutlineValues(values, settings);
  return confirmed;
}
