#include "effects/stars.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "base/random.h"
#include "base/render_abort.h"
#include "curves/curve_group.h"
#include "effects/star_settings.h"
#include "geometry/rect.h"
#include "raster/bitmap.h"
#include "raster/bitmap_scale.h"
#include "raster/pixel.h"
#include "raster/saturate.h"

namespace {

constexpr float kSixthOfTurn = 1.0471976f;  // pi / 3

// A draw from the generator spread over lo .. hi.
float RandomIn(float lo, float hi) {
  return lo + static_cast<float>(RandomNext()) * std::fabs(hi - lo) / static_cast<float>(kRandMax);
}

// trunc(v) for a value already known to lie well inside the int range.
int Trunc(float v) { return static_cast<int>(v); }

// trunc(v) limited to 0 .. limit; NaN gives 0.
long TruncLimited(double v, long limit) {
  if (!(v > 0.0)) return 0;
  return v >= static_cast<double>(limit) ? limit : static_cast<long>(v);
}

// The order in which runs of 16 stars visit the cells of the 4 x 4 grid,
// spreading consecutive stars over the whole area.
constexpr int kCellOrder[16][2] = {{0, 0}, {3, 3}, {0, 3}, {3, 0}, {1, 3}, {2, 0}, {0, 1}, {2, 3},
                                   {3, 2}, {1, 0}, {0, 2}, {3, 1}, {1, 1}, {2, 2}, {1, 2}, {2, 1}};

}  // namespace

long StarCount(float density, int width, int height) {
  // Per side trunc(side x 0.02 x density + 0.5), at most one star per pixel
  // of the reduced image so that absurd densities stay bounded.
  auto along = [density](int side) {
    return TruncLimited(side * 0.01 * density * 2.0 + 0.5, std::max(1, side / 4));
  };
  return std::max(5L, along(width) * along(height));
}

void StarCell(long k, int* column, int* row) {
  const int* cell = kCellOrder[k % 16];
  *column = cell[0];
  *row = cell[1];
}

void DrawDot(RPoint2 centre, int radius, float intensity, std::uint32_t colour,
             const BITMAPINFOHEADER& header, std::uint8_t* pixels) {
  const int width = header.biWidth, height = header.biHeight;
  if (centre.x > -1.0f && centre.y > -1.0f && centre.x < width && centre.y < height) {
    int alpha = static_cast<int>(TruncLimited(intensity * 255.0, 255));
    PutPixel(Trunc(centre.x), Trunc(centre.y), (colour & 0x00FFFFFFu) | std::uint32_t(alpha) << 24,
             header, pixels, -1);
  }
  if (radius <= 0) return;
  const float red = ColourChannel(colour, 0) / 255.0f;
  const float green = ColourChannel(colour, 1) / 255.0f;
  const float blue = ColourChannel(colour, 2) / 255.0f;
  const std::uint32_t cap = PackColour(red, green, blue, intensity, true);
  // The square's steps whose pixel can lie inside the bitmap; the others
  // would be dropped by AddPixel anyway.
  auto firstStep = [radius](float c) {
    return std::max(0.0, std::floor(static_cast<double>(radius) - c - 1.0));
  };
  auto lastStep = [radius](float c, int side) {
    return std::min(2.0 * radius, std::ceil(static_cast<double>(side) - c + radius));
  };
  const double ky0 = firstStep(centre.y), ky1 = lastStep(centre.y, height);
  const double kx0 = firstStep(centre.x), kx1 = lastStep(centre.x, width);
  for (double ky = ky0; ky <= ky1; ++ky) {
    const float y = centre.y - radius + static_cast<float>(ky);
    for (double kx = kx0; kx <= kx1; ++kx) {
      const float x = centre.x - radius + static_cast<float>(kx);
      const float dx = x - centre.x, dy = y - centre.y;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (!(d < radius)) continue;
      const float a = (1.0f - d / radius) * intensity;
      AddPixel(Trunc(x), Trunc(y), PackColour(red, green, blue, a, true), header, pixels, -1, &cap);
    }
  }
}

void DrawStar(const CStarSettings& settings, RPoint2 p, const BITMAPINFOHEADER& header,
              std::uint8_t* pixels) {
  // The dot diameter at a ray's root, and the star's scale.
  const double rootWidth =
      std::trunc(std::min(1e6, std::max(0.0, settings.rayLength * 2.0 * settings.starWeight)));
  const double scale = (RandomIn(-0.8f, 1.0f) + 1.0) * double(settings.starSize);
  // Past this distance from p (which lies on the bitmap) no dot reaches it.
  const double reach = std::hypot(header.biWidth, header.biHeight) + 1.5 * rootWidth + 2.0;
  // Six rays in the sectors 0, 1, 2, 3, 4 and 0 again: the sector index
  // cycles modulo 5, so the sector from 300 to 360 degrees stays empty.
  for (int ray = 0; ray < 6; ++ray) {
    const int sector = ray % 5;
    const float d = RandomIn(0.0f, 1.0f);
    const float angle = (d + sector) * kSixthOfTurn;
    RandomIn(-0.5f, 0.5f);  // drawn but unused: keeps the sequence of draws
    const float jitter = RandomIn(-0.5f, 0.5f);
    const float e = RandomIn(-0.1f, 0.4f);
    RandomIn(0.0f, 0.5f);  // drawn but unused
    const float intensity = std::min(std::max(e + 1.0f, 0.0f), 1.0f);
    const RPoint2 u(std::cos(angle), std::sin(angle));

    // The ray's m = trunc(g) dots shrink from the root width to half of it
    // and fade from the intensity to nothing; dot k lies m k / g from the
    // centre, less than one unit after the one before. Only the dots within
    // reach of the bitmap are drawn, so the count stays bounded by the
    // bitmap's size whatever the star's size.
    const double g = (double(jitter) + 1.0) * scale;
    if (!(g >= 1.0) || !std::isfinite(g)) continue;
    const double m = std::trunc(g), spacing = m / g;
    const long count = long(std::min(m, std::floor(reach / spacing) + 1.0));
    const double widthStep = (rootWidth - 0.5 * rootWidth) / g;
    const double intensityStep = intensity / g;
    for (long k = 0; k < count; ++k) {
      if (RenderAbortRequested()) return;
      const double along = double(k) * spacing;
      const double w = rootWidth - double(k) * widthStep;
      const float i = float(intensity - double(k) * intensityStep);
      DrawDot(RPoint2(float(p.x + u.x * along), float(p.y + u.y * along)), TruncToInt(w * 0.5),
              i, settings.color, header, pixels);
    }
  }
}

void DrawStars(const CStarSettings& settings, const BITMAPINFOHEADER& header,
               std::uint8_t* pixels) {
  ReseedRandomFromClock();
  const int width = header.biWidth, height = header.biHeight;
  const long count = StarCount(settings.density, width, height);
  const float cellWidth = width * 0.25f, cellHeight = height * 0.25f;
  for (long k = 0; k < count && !RenderAbortRequested(); ++k) {
    int column = 0, row = 0;
    StarCell(k, &column, &row);
    const float x = RandomIn(0.0f, cellWidth) + column * cellWidth;
    const float y = RandomIn(0.0f, cellHeight) + row * cellHeight;
    DrawStar(settings, RPoint2(x, y), header, pixels);
  }
}

void RenderStars(CCurveGroup** group, CStarSettings* settings, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, int quadResolution) {
  *pixels = nullptr;
  FPRect area = group && *group ? (*group)->Root()->GetBounds()
                                : FPRect(0.0f, 0.0f, static_cast<float>(header->biWidth),
                                         static_cast<float>(header->biHeight));
  const int width = PixelExtent(area.GetWidth()), height = PixelExtent(area.GetHeight());
  // The reduction by 4 needs the enlarged sides above 4, and they must stay
  // within the int range.
  const bool usable = width >= 2 && height >= 2 && width <= (1 << 28) && height <= (1 << 28);
  // Scaling back by 0.25 would not restore a ray length that saturated when
  // it was scaled up: the values from before are put back instead.
  const float starSize = settings->starSize;
  const std::int32_t rayLength = settings->rayLength;
  settings->Scale(4.0f);
  MakeBitmapHeader(usable ? 4 * width : 0, usable ? 4 * height : 0, header);
  std::uint8_t* bits = usable ? AllocateBitmap(*header) : nullptr;
  if (bits) {
    DrawStars(*settings, *header, bits);
    if (!quadResolution) {
      ReduceBitmap(*header, bits, bits, 4);
      MakeBitmapHeader(width, height, header);
    }
  } else {
    std::memset(header, 0, sizeof *header);
  }
  settings->starSize = starSize;
  settings->rayLength = rayLength;
  *pixels = bits;
}

void CStarSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  RenderStars(group, this, header, bits, 0);
}
