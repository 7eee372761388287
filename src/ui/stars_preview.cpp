/*
 * Keeps a rendered star-field picture for the Stars dialog's preview item. Place reads the item's
 * bounds and calls Rebuild. Rebuild discards the old pixels, copies the StarLook into a
 * CStarSettings, and renders into a picture sized to the item. Paint draws the picture when one
 * exists. The header is zeroed whenever there are no pixels.
 */
#include "ui/stars_preview.h"

#include <cstring>

#include "base/block_alloc.h"
#include "effects/star_settings.h"
#include "effects/stars.h"
#include "host/plugin_suites.h"
#include "raster/bitmap.h"
#include "ui/dialog_items.h"

StarsPreview::~StarsPreview() { Discard(); }

void StarsPreview::Discard() {
  BlockFree(pixels_);
  pixels_ = nullptr;
  std::memset(&header_, 0, sizeof header_);
}

void StarsPreview::Rebuild() {
  Discard();
  const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
  // An empty or inverted rectangle leaves no picture; this includes the zero rectangle held before
  // Place reads the bounds.
  if (width <= 0 || height <= 0) return;
  CStarSettings stars;
  stars.density = look_->density;
  stars.starSize = look_->starSize;
  stars.starWeight = look_->starWeight;
  stars.color = look_->color;
  // Without a shape the renderer covers the header's width and height.
  MakeBitmapHeader(width, height, &header_);
  RenderStars(nullptr, &stars, &header_, &pixels_, 0);
  // When the render leaves no pixels, clearing the header keeps it in agreement with the null
  // pointer.
  if (!pixels_) std::memset(&header_, 0, sizeof header_);
}

void StarsPreview::Place(HostDialog dialog) {
  HostItem item = DialogItem(dialog, itemId_);
  if (item && Suites().item->GetBounds(item, &rect_) == kHostNoErr) Rebuild();
}

void StarsPreview::Paint(HostDrawer drawer) const {
  if (!pixels_) return;
  const HostPointI topLeft{rect_.left, rect_.top};
  Suites().drawer->DrawPicture(drawer, &topLeft, pixels_, header_.biWidth, header_.biHeight,
                               static_cast<std::int32_t>(BitmapStride(header_)));
}
