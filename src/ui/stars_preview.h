// The Stars dialog's preview: a star field of the item's size, rendered by
// the star renderer from the values being edited and painted into the item
// on every draw. It is rebuilt on demand, not on every change: rendering
// takes a while and reseeds the generator.
#pragma once

#include <cstdint>

#include "base/bitmap_header.h"
#include "host/dialog_suites.h"
#include "ui/dialog_control.h"

// The values of a star field the Stars dialog edits.
struct StarLook {
  float density = 0.0f;
  float starSize = 0.0f;
  float starWeight = 0.0f;
  std::uint32_t color = 0;
};

class StarsPreview : public DialogControl {
 public:
  StarsPreview(std::int32_t itemId, const StarLook* look) : itemId_(itemId), look_(look) {}
  ~StarsPreview() override;
  StarsPreview(const StarsPreview&) = delete;
  StarsPreview& operator=(const StarsPreview&) = delete;

  // Renders the look into a new picture of the item's size, replacing the
  // old one; without memory there is no picture until the next rebuild.
  void Rebuild();
  // The picture's pixels (blue, green, red, alpha, rows top first); null
  // when there is none.
  const std::uint8_t* Pixels() const { return pixels_; }
  const BITMAPINFOHEADER& Header() const { return header_; }

  // Reads the item's rectangle and renders the first picture.
  void Place(HostDialog dialog) override;
  // Copies the picture to the item's top-left corner.
  void Paint(HostDrawer drawer) const override;
  // The preview takes no mouse events.
  bool Track(HostDialog, HostPointI, std::int32_t) override { return false; }
  void Confirm() override {}

 private:
  void Discard();

  std::int32_t itemId_;
  const StarLook* look_;
  HostRect rect_{};
  BITMAPINFOHEADER header_{};
  std::uint8_t* pixels_ = nullptr;
};
