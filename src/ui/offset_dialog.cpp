/*
 * Runs the Offset dialog on one process-wide working distance, which is shown and read back as a
 * whole number through the shared common-dialog runner. The command variant edits that working
 * value through RunOnWorkingValues. The composite variant passes a local copy of the settings'
 * distance through RunOnObjectValues and writes it back only on OK. Both variants give
 * RunCommonDialog the same write and read callbacks and the same flag storage.
 */
#include "ui/offset_dialog.h"

#include <cmath>

#include "effects/offset_settings.h"
#include "ui/common_dialog.h"
#include "ui/numeric_field.h"
#include "ui/working_values.h"

namespace {

// The Offset dialog's process-wide working value: the distance.
WorkingValues<float> gOffsetWorking;

// The mode is ignored because the one distance field is the same in the command and composite
// dialogs.
void WriteOffsetItems(HostDialog dialog, DialogMode /*mode*/) {
  WriteIntField(dialog, kOffsetDistanceItem, ShownOffsetDistance(gOffsetWorking.values));
}

// A text without a number keeps the distance as it was, fraction and all.
void ReadOffsetItems(HostDialog dialog, DialogMode /*mode*/) {
  std::int32_t number = 0;
  if (ReadIntField(dialog, kOffsetDistanceItem, &number)) {
    // A number that reads back replaces the distance whole: 2.75 is shown as 2, and OK on the
    // unchanged text stores 2.0.
    gOffsetWorking.values = static_cast<float>(number);
  }
}

bool RunOffsetOnWorkingValues(HostPluginRef plugin, DialogMode mode) {
  CommonDialog dialog;
  dialog.name = kOffsetDialogName;
  dialog.resourceId = kOffsetDialogId;
  dialog.mode = mode;
  dialog.flags = &gOffsetWorking.flags;
  dialog.writeItems = WriteOffsetItems;
  dialog.readItems = ReadOffsetItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

long ShownOffsetDistance(float distance) {
  // This check is needed because fmax(NaN, x) returns x, so NaN would otherwise come out as
  // -2147483648 rather than 0.
  if (std::isnan(distance)) return 0;
  // Clamping in double before the cast keeps the conversion in range. For example, 1e10 shows as
  // 2147483647 and -3.7 truncates to -3.
  const double clamped =
      std::fmin(std::fmax(static_cast<double>(distance), -2147483648.0), 2147483647.0);
  return static_cast<long>(std::trunc(clamped));
}

bool RunOffsetDialog(HostPluginRef plugin, float* distance) {
  return RunOnWorkingValues(&gOffsetWorking, distance,
                            [&] { return RunOffsetOnWorkingValues(plugin, DialogMode::kCommand); });
}

bool RunOffsetDialog(HostPluginRef plugin, COffsetSettings* settings) {
  // A copy is edited, so Cancel leaves settings->distance untouched.
  float distance = settings->distance;
  const bool confirmed = RunOnObjectValues(&gOffsetWorking, &distance, [&] {
    return RunOffsetOnWorkingValues(plugin, DialogMode::kComposite);
  });
  if (confirmed) settings->distance = distance;
  return confirmed;
}
