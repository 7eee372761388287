// The drawer suite: what a draw procedure paints is recorded, operation by
// operation, into the dialog's display list for a front end to paint.
#include <cstring>

#include "hostapp/dialogs/dialog_draw.h"
#include "hostapp/dialogs/dialog_suite_support.h"

namespace {

// The cap keeps sizes small: width * 4 is at most 16384, and a whole picture is at most 16384 *
// 4096 = 67,108,864 bytes.
constexpr std::int32_t kMaxPictureSide = 4096;
constexpr std::int32_t kMaxPolygonPoints = 65536;

// Records the operation on a live drawer; a full display list refuses it.
HostErr Record(HostDrawer drawer, DrawOp op) {
  // A dead drawer and a full display list both give kHostBadParameterErr, so the caller cannot
  // tell them apart.
  return Guarded([&] {
    HostDrawerObject* d = LiveDrawer(drawer);
    if (!d) return kHostBadParameterErr;
    return RecordDrawOp(*d, std::move(op)) ? kHostNoErr : kHostBadParameterErr;
  });
}

// Only kind and rect are set; every other field keeps its default.
DrawOp RectOp(DrawOp::Kind kind, const HostRect& rect) {
  DrawOp op;
  op.kind = kind;
  op.rect = rect;
  return op;
}

HostErr GetDrawerBounds(HostDrawer drawer, HostRect* bounds) {
  HostDrawerObject* d = LiveDrawer(drawer);
  if (!d || !bounds) return kHostBadParameterErr;
  *bounds = d->bounds;
  return kHostNoErr;
}

HostErr SetDrawerColor(HostDrawer drawer, const HostRGBColor* colour) {
  if (!colour) return kHostBadParameterErr;
  DrawOp op;
  op.kind = DrawOp::Kind::kColor;
  // The colour is recorded as one operation in the sequence; nothing is stored on the drawer
  // itself.
  op.colour = *colour;
  return Record(drawer, std::move(op));
}

HostErr FillDrawerRect(HostDrawer drawer, const HostRect* rect) {
  return rect ? Record(drawer, RectOp(DrawOp::Kind::kFillRect, *rect)) : kHostBadParameterErr;
}

HostErr FrameDrawerRect(HostDrawer drawer, const HostRect* rect) {
  return rect ? Record(drawer, RectOp(DrawOp::Kind::kFrameRect, *rect)) : kHostBadParameterErr;
}

HostErr FrameDrawerOval(HostDrawer drawer, const HostRect* rect) {
  return rect ? Record(drawer, RectOp(DrawOp::Kind::kFrameOval, *rect)) : kHostBadParameterErr;
}

HostErr DrawDrawerLine(HostDrawer drawer, const HostPointI* from, const HostPointI* to) {
  if (!from || !to) return kHostBadParameterErr;
  return Guarded([&] {
    DrawOp op;
    op.kind = DrawOp::Kind::kLine;
    op.points = {*from, *to};
    return Record(drawer, std::move(op));
  });
}

HostErr RecordPolygon(DrawOp::Kind kind, HostDrawer drawer, const HostPointI* points, std::int32_t count) {
  // A null array or a count outside 1 to 65536 is refused before the drawer is even looked up; a
  // single point is accepted.
  if (!points || count < 1 || count > kMaxPolygonPoints) return kHostBadParameterErr;
  return Guarded([&] {
    DrawOp op;
    op.kind = kind;
    op.points.assign(points, points + count);
    return Record(drawer, std::move(op));
  });
}

HostErr FillDrawerPolygon(HostDrawer drawer, const HostPointI* points, std::int32_t count) {
  return RecordPolygon(DrawOp::Kind::kFillPolygon, drawer, points, count);
}

HostErr FrameDrawerPolygon(HostDrawer drawer, const HostPointI* points, std::int32_t count) {
  return RecordPolygon(DrawOp::Kind::kFramePolygon, drawer, points, count);
}

// The picture's pixels are copied row by row into the operation, which keeps
// them for the front end after the plug-in's buffer is gone.
HostErr DrawDrawerPicture(HostDrawer drawer, const HostPointI* topLeft, const std::uint8_t* pixels,
                          std::int32_t width, std::int32_t height, std::int32_t rowBytes) {
  // rowBytes may exceed width * 4 to allow padded rows. For width 100 it must be at least 400;
  // with 512, 400 bytes are copied from each row and 112 skipped.
  if (!topLeft || !pixels || width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide ||
      rowBytes < width * 4)
    return kHostBadParameterErr;
  // The drawer is checked before the copy, so a dead drawer costs no pixel copy; Record checks it
  // again.
  if (!LiveDrawer(drawer)) return kHostBadParameterErr;
  return Guarded([&] {
    DrawOp op;
    op.kind = DrawOp::Kind::kPicture;
    op.rect = {topLeft->x, topLeft->y, topLeft->x + width, topLeft->y + height};
    op.width = width;
    op.height = height;
    // The row size is computed in size_t so the multiplications below cannot overflow int32.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    op.pixels.resize(row * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y)
      std::memcpy(op.pixels.data() + row * y, pixels + static_cast<std::size_t>(rowBytes) * y, row);
    return Record(drawer, std::move(op));
  });
}

HostErr DrawDrawerIcon(HostDrawer drawer, HostIcon icon, const HostPointI* topLeft) {
  HostApplication* host = CurrentHost();
  // The icon must be live for the current host; its size comes from the icon object, not from the
  // caller.
  HostIconObject* i = host ? host->LiveIcon(icon) : nullptr;
  if (!i || !topLeft) return kHostBadParameterErr;
  DrawOp op;
  op.kind = DrawOp::Kind::kIcon;
  op.rect = {topLeft->x, topLeft->y, topLeft->x + i->width, topLeft->y + i->height};
  op.width = i->width;
  op.height = i->height;
  // The icon is recorded by resource id, with no pixels, for the front end to paint.
  op.iconId = i->iconId;
  return Record(drawer, std::move(op));
}

}  // namespace

const DrawerSuite kHostDrawerSuite = {GetDrawerBounds,   SetDrawerColor,     FillDrawerRect,     FrameDrawerRect,
                                      FrameDrawerOval,   DrawDrawerLine,     FillDrawerPolygon,  FrameDrawerPolygon,
                                      DrawDrawerPicture, DrawDrawerIcon};
