#include "effects/lens_flare.h"

#include <algorithm>
#include <cmath>

#include "base/block_alloc.h"
#include "base/render_abort.h"
#include "effects/flare_ring_picture.h"
#include "effects/lens_flare_settings.h"
#include "raster/bitmap.h"
#include "raster/bitmap_scale.h"

namespace {

// Procedural elements are drawn this many times larger and box-reduced.
constexpr int kDrawingScale = 4;
// Enlarging a stock picture four times is two doublings.
constexpr int kEnlargePower = 2;
// Side, in pixels at the reference size, of an element of scale 1.
constexpr double kElementBaseSide = 128;
// Placements beyond this many pixels from the image lie off any image.
constexpr double kFarPlacement = 1 << 30;

// One element's picture, owned.
struct Picture {
  BITMAPINFOHEADER header{};
  std::uint8_t* bits = nullptr;
  ~Picture() { BlockFree(bits); }
};

enum class Outcome { kDrawn, kSkipped, kFailed };

// The drawing side n = trunc(k x scale x 128) of a procedural element, k =
// 4 x min(W, H) / referenceSize, bounded by four times the picture limit;
// 0 when the element would reduce to less than a pixel (ReduceBitmap needs a
// side above the factor) or the numbers make no sense.
int ProceduralDrawingSide(int referenceSize, float scale, int w, int h) {
  const double k = kDrawingScale * double(std::min(w, h)) / referenceSize;
  const double n = std::trunc(k * scale * kElementBaseSide);
  if (!(n > kDrawingScale)) return 0;
  return int(std::min(n, double(kDrawingScale * FlarePictureSideLimit(w, h))));
}

// Draws a procedural element (kinds 0 to 3) at n x n and reduces it by 4.
// The primary flare draws through a copy scaled by k; a halo draws itself
// and hands its bitmap over.
Outcome MakeProceduralPicture(const CLensFlareSettings& s, int i, int w, int h, Picture* p) {
  const int n = ProceduralDrawingSide(s.referenceSize, s.scales[i], w, h);
  if (n == 0) return Outcome::kSkipped;
  CFlareElement* element = s.elements[i];
  if (element->kind == 0) {
    const float k = kDrawingScale * float(std::min(w, h)) / float(s.referenceSize);
    CPrimaryFlare* copy = static_cast<CPrimaryFlare*>(element)->ScaledCopy(k);
    if (!copy) return Outcome::kFailed;
    copy->width = copy->height = n;
    if (copy->RenderBitmap()) p->bits = copy->TakeBitmap();
    delete copy;
  } else {
    element->width = element->height = n;
    if (element->RenderBitmap()) p->bits = element->TakeBitmap();
  }
  if (!p->bits) return Outcome::kFailed;
  MakeBitmapHeader(n, n, &p->header);
  ReduceBitmap(p->header, p->bits, p->bits, kDrawingScale);
  MakeBitmapHeader(n / kDrawingScale, n / kDrawingScale, &p->header);
  return Outcome::kDrawn;
}

// Every pixel's four channels become the largest of them: the picture's
// brightness becomes both its colour (grey) and its coverage.
void MakeGreyMask(const BITMAPINFOHEADER& header, std::uint8_t* bits) {
  const std::size_t bytes = BitmapByteSize(header);
  for (std::size_t i = 0; i < bytes; i += 4) {
    const std::uint8_t top = std::max({bits[i], bits[i + 1], bits[i + 2], bits[i + 3]});
    bits[i] = bits[i + 1] = bits[i + 2] = bits[i + 3] = top;
  }
}

// Replaces the picture by a resampled copy of width x height.
bool ResamplePicture(int width, int height, Picture* p) {
  BITMAPINFOHEADER header;
  MakeBitmapHeader(width, height, &header);
  std::uint8_t* bits = AllocateBitmap(header);
  if (!bits) return false;
  ResampleBitmap(p->header, p->bits, header, bits);
  BlockFree(p->bits);
  p->header = header;
  p->bits = bits;
  return true;
}

// The stock picture of the element's kind, made a grey mask unless the
// colour is kept, enlarged four times when asked, and resampled by the
// element's scale unless that is exactly 1 (the resampled size bounded by
// the picture limit). A kind without a picture is skipped, and so is a
// picture scaled below a pixel. A picture whose memory cannot be had ends
// the drawing like any other failed allocation.
Outcome MakeStockPicture(int kind, float scale, bool keepColour, bool enlarge, int limit,
                         Picture* p) {
  if (!HasFlarePicture(kind)) return Outcome::kSkipped;
  if (!LoadFlarePicture(kind, &p->header, &p->bits)) return Outcome::kFailed;
  if (!keepColour) MakeGreyMask(p->header, p->bits);
  if (enlarge) {
    Picture large;
    EnlargeBitmap(p->header, p->bits, kEnlargePower, &large.header, &large.bits);
    if (!large.bits) return Outcome::kFailed;
    std::swap(p->header, large.header);
    std::swap(p->bits, large.bits);
  }
  if (scale == 1.0f) return Outcome::kDrawn;
  const double width = std::min(std::trunc(p->header.biWidth * double(scale)), double(limit));
  const double height = std::min(std::trunc(p->header.biHeight * double(scale)), double(limit));
  if (!(width >= 1) || !(height >= 1)) return Outcome::kSkipped;
  return ResamplePicture(int(width), int(height), p) ? Outcome::kDrawn : Outcome::kFailed;
}

// Places the picture with its centre at `position` along the flare line
// (angle counter-clockwise from the positive x axis, 1 reaching half the
// image's smaller side; rows run downwards) and composites the part that
// falls inside the image.
void PlacePicture(const Picture& p, float angle, float position, const BITMAPINFOHEADER& target,
                  std::uint8_t* bits) {
  const int w = target.biWidth, h = target.biHeight;
  const double reach = std::min(w, h) / 2;
  const int middle = p.header.biWidth / 2;
  const double u = std::trunc(std::cos(angle) * double(position) * reach + w / 2 - middle);
  const double v = std::trunc(std::sin(-angle) * double(position) * reach + h / 2 - middle);
  if (!(std::fabs(u) < kFarPlacement) || !(std::fabs(v) < kFarPlacement)) return;
  BitmapOverlap o;
  if (!OverlapAt(target, p.header, int(u), int(v), &o)) return;
  const std::size_t targetStride = BitmapStride(target), pictureStride = BitmapStride(p.header);
  for (long row = 0; row < o.rows; ++row) {
    const std::uint8_t* s = p.bits + (o.sourceRow + row) * pictureStride + 4 * o.sourceColumn;
    std::uint8_t* t = bits + (o.destRow + row) * targetStride + 4 * o.destColumn;
    for (long column = 0; column < o.columns; ++column, s += 4, t += 4) CompositeFlarePixel(s, t);
  }
}

bool IsProceduralKind(int kind) { return kind >= 0 && kind <= 3; }

}  // namespace

void CompositeFlarePixel(const std::uint8_t* s, std::uint8_t* t) {
  const float keep = 1.0f - s[3] / 255.0f;
  for (int c = 0; c < 3; ++c) {
    t[c] = static_cast<std::uint8_t>(std::min(255.0f, std::trunc(keep * t[c] + s[c])));
  }
  t[3] = static_cast<std::uint8_t>(std::min(255, t[3] + s[3]));
}

int FlarePictureSideLimit(int targetWidth, int targetHeight) {
  const long twice = 2L * std::max(targetWidth, targetHeight);
  return int(std::clamp(twice, 1L, long(kMaxFlareBitmapSide / kDrawingScale)));
}

bool DrawLensFlare(CLensFlareSettings* settings, BITMAPINFOHEADER* header, std::uint8_t* pixels,
                   bool keepColour, bool enlargePictures) {
  if (!pixels || BitmapByteSize(*header) == 0) return true;
  const int w = header->biWidth, h = header->biHeight;
  const int count = std::clamp(settings->count, 0, kMaxFlareElements);
  for (int i = 0; i < count && !RenderAbortRequested(); ++i) {
    Picture picture;
    const int kind = settings->elements[i]->kind;
    const Outcome made =
        IsProceduralKind(kind)
            ? MakeProceduralPicture(*settings, i, w, h, &picture)
            : MakeStockPicture(kind, settings->scales[i], keepColour,
                               enlargePictures, FlarePictureSideLimit(w, h), &picture);
    if (made == Outcome::kFailed) return false;
    if (made == Outcome::kDrawn) {
      PlacePicture(picture, settings->angle, settings->positions[i], *header, pixels);
    }
  }
  return true;
}
