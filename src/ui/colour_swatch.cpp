/*
 * Draws and hit-tests colour swatches. The rectangle read from an item's bounds is filled,
 * slightly inset, in the 16-bit form of the swatch's colour. A click inside opens the chooser and
 * writes back only the picked red, green and blue.
 */
#include "ui/colour_swatch.h"

#include "host/plugin_suites.h"
#include "ui/choose_colour.h"
#include "ui/dialog_items.h"

namespace {

constexpr std::int32_t kSwatchInset = 3;

std::uint16_t SwatchChannel(std::uint32_t colour, int shift) {
  // Example: a byte of 0x80 gives 128 × 257 = 32896, and 0xFF gives 65535.
  return static_cast<std::uint16_t>(((colour >> shift) & 0xFFu) * 257u);
}

}  // namespace

HostRGBColor SwatchDrawingColour(std::uint32_t colour) {
  return HostRGBColor{SwatchChannel(colour, 0), SwatchChannel(colour, 8), SwatchChannel(colour, 16)};
}

HostRect SwatchPaintRect(const HostRect& rect) {
  // Example: bounds (10, 10, 50, 30) are filled as (10, 10, 47, 27).
  return HostRect{rect.left, rect.top, rect.right - kSwatchInset, rect.bottom - kSwatchInset};
}

bool SwatchContains(const HostRect& rect, HostPointI point) {
  return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top &&
         point.y <= rect.bottom;
}

std::uint32_t WithPickedRgb(std::uint32_t colour, std::uint32_t picked) {
  return (colour & 0xFF000000u) | (picked & 0x00FFFFFFu);
}

void ReadSwatchRect(HostDialog dialog, ColourSwatch* swatch) {
  HostItem item = DialogItem(dialog, swatch->itemId);
  HostRect bounds{};
  // On failure the rectangle keeps its previous value.
  if (item && Suites().item->GetBounds(item, &bounds) == kHostNoErr) swatch->rect = bounds;
}

void PaintSwatch(HostDrawer drawer, const ColourSwatch& swatch) {
  const HostRGBColor colour = SwatchDrawingColour(*swatch.colour);
  const HostRect paint = SwatchPaintRect(swatch.rect);
  Suites().drawer->SetRGBColor(drawer, &colour);
  Suites().drawer->FillRect(drawer, &paint);
}

bool TrackSwatch(HostDialog dialog, ColourSwatch* swatch, HostPointI point, std::int32_t action,
                 bool* picked) {
  *picked = false;
  if (!SwatchContains(swatch->rect, point)) return false;
  if (action == kMouseUp) {
    std::uint32_t chosen = *swatch->colour;
    if (ChooseColour(dialog, &chosen)) {
      *swatch->colour = WithPickedRgb(*swatch->colour, chosen);
      *picked = true;
    }
  }
  // Other actions inside the swatch are claimed without a redraw.
  if (action == kMouseDown || action == kMouseUp) RedrawDialog(dialog);
  return true;
}
