/*
 * Runs the Render dialog, which edits a single background colour through the common dialog, and
 * the Render command that uses that colour. The last confirmed colour lives in gRenderBackground
 * for the rest of the process. RenderDialog runs the dialog on gRenderWorking through
 * RunOnWorkingValues and hands the colour out only after OK. RunRenderCommand then renders by tag
 * and places the resulting picture over that colour.
 */
#include "ui/render_dialog.h"

#include "base/block_alloc.h"
#include "geometry/rect.h"
#include "host/render_by_tag.h"
#include "host/selection_effect.h"
#include "ui/common_dialog.h"
#include "ui/working_values.h"

namespace {

// The Render dialog's working value, and the colour it last confirmed.
WorkingValues<std::uint32_t> gRenderWorking;
// Starts as white with the fourth byte set, in the 0xAABBGGRR layout RenderDialog reports.
std::uint32_t gRenderBackground = 0xFFFFFFFFu;

// The swatch is handled through the swatches array, and the dialog has no other items to write or
// read.
void WriteRenderItems(HostDialog /*dialog*/, DialogMode /*mode*/) {}
void ReadRenderItems(HostDialog /*dialog*/, DialogMode /*mode*/) {}

bool RunRenderOnWorkingValues(HostPluginRef plugin) {
  ColourSwatch swatches[] = {{kRenderBackgroundItem, &gRenderWorking.values, {}}};
  CommonDialog dialog;
  dialog.name = kRenderDialogName;
  dialog.resourceId = kRenderDialogId;
  dialog.swatches = swatches;
  dialog.flags = &gRenderWorking.flags;
  dialog.writeItems = WriteRenderItems;
  dialog.readItems = ReadRenderItems;
  return RunCommonDialog(plugin, &dialog);
}

}  // namespace

bool RenderDialog(HostPluginRef plugin, std::uint32_t* colour) {
  if (!RunOnWorkingValues(&gRenderWorking, &gRenderBackground,
                          [&] { return RunRenderOnWorkingValues(plugin); })) {
    return false;
  }
  *colour = gRenderBackground;
  return true;
}

void RunRenderCommand(HostPluginRef plugin) {
  std::uint32_t colour = 0;
  if (!RenderDialog(plugin, &colour)) return;
  BITMAPINFOHEADER header{};
  std::uint8_t* pixels = nullptr;
  FPRect rect;
  // The picture is placed only when the render reports kRendered and produced pixels; the pixel
  // block is passed to BlockFree either way.
  if (RenderByTag(&header, &pixels, &rect) == RenderStatus::kRendered && pixels) {
    PlacePicture(header, pixels, rect, false, colour);
  }
  BlockFree(pixels);
}
