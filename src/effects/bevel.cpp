#include "effects/bevel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "effects/bevel_settings.h"
#include "geometry/rect.h"
#include "geometry/tolerance.h"
#include "raster/bitmap.h"
#include "raster/bitmap_edit.h"
#include "raster/box_blur.h"
#include "raster/pixel.h"
#include "raster/rasterize.h"
#include "raster/saturate.h"

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// A document offset in pixels, rounded half up and kept well inside the
// int range (an image that far away is not touched anyway).
int PixelOffset(double v) { return int(TruncClamped(std::floor(v + 0.5), -1000000000, 1000000000)); }

// The light's strength on a slope with the height differences nx (left
// minus right) and ny (below minus above): the light vector dotted with the
// unit normal (nx, ny, 255), |t|^shininess unless shininess is 1, at least 0
// (and 0 where a light or shininess that is not a number leaves no number).
float LightStrength(int nx, int ny, RPoint3 light, float shininess) {
  RPoint3 normal(float(nx), float(ny), 255.0f);
  normal.Normalize();
  float t = light.Dot(normal);
  if (FloatCompare(shininess, 1.0f) != 0) t = std::pow(std::fabs(t), shininess);
  return t > 0.0f ? t : 0.0f;
}

}  // namespace

int BevelWindow(float size) {
  float b = std::trunc(size + 0.5f);
  int window = !(b >= 5.0f) ? 5 : b > 51.0f ? 51 : int(b);
  return window % 2 == 0 ? window + 1 : window;
}

bool MakeBevelHeightField(const CCurveGroup& group, int window, int quadResolution,
                          BITMAPINFOHEADER* header, std::uint8_t** pixels) {
  std::memset(header, 0, sizeof *header);
  *pixels = nullptr;
  CCurveGroup* g = group.Copy();
  if (!g) return false;
  const FPRect bounds = g->GetBounds();
  const int width = PixelExtent(bounds.GetWidth()), height = PixelExtent(bounds.GetHeight());
  BITMAPINFOHEADER fillHeader;
  std::uint8_t* fill = nullptr;
  const bool filled = width > 0 && height > 0 &&
                      FillGroup(kOpaqueWhite, &g, width, height, &fillHeader, &fill,
                                quadResolution, 0) == 0;
  delete g;
  if (!filled) return false;
  // A one-pixel transparent border gives every pixel of the shape all eight
  // neighbours for its slope.
  MakeBitmapHeader(fillHeader.biWidth + 2, fillHeader.biHeight + 2, header);
  std::uint8_t* field = AllocateBitmap(*header);
  if (field) BlitBitmap(*header, field, fillHeader, fill, 1, 1);
  BlockFree(fill);
  if (!field || !BoxBlur(*header, field, window, false)) {
    BlockFree(field);
    std::memset(header, 0, sizeof *header);
    return false;
  }
  *pixels = field;
  return true;
}

void LightBevel(const BITMAPINFOHEADER& heightHeader, const std::uint8_t* heightPixels,
                std::uint32_t colour, RPoint3 light, float shininess, bool useTargetColour,
                const BITMAPINFOHEADER& targetHeader, std::uint8_t* targetPixels, int dx,
                int dy) {
  const int width = heightHeader.biWidth, height = heightHeader.biHeight;
  const long stride = long(BitmapStride(heightHeader));
  const long targetStride = long(BitmapStride(targetHeader));
  int ownColour[3];  // the colour in pixel byte order
  for (int c = 0; c < 3; ++c) ownColour[PixelByteOfChannel(c)] = ColourChannel(colour, c);
  // Height (blue byte) at row r, column c.
  auto at = [&](int r, int c) { return int(heightPixels[r * stride + 4 * c]); };
  for (int i = 1; i < height - 1; ++i) {
    const long ty = long(i) + dy;
    if (ty < 0 || ty >= targetHeader.biHeight) continue;
    for (int j = 1; j < width - 1; ++j) {
      const long tx = long(j) + dx;
      const int coverage = heightPixels[i * stride + 4 * j + 3];
      if (tx < 0 || tx >= targetHeader.biWidth || at(i, j) == 0 || coverage == 0) continue;
      const int nx = (at(i - 1, j - 1) + at(i, j - 1) + at(i + 1, j - 1)) -
                     (at(i - 1, j + 1) + at(i, j + 1) + at(i + 1, j + 1));
      const int ny = (at(i + 1, j - 1) + at(i + 1, j) + at(i + 1, j + 1)) -
                     (at(i - 1, j - 1) + at(i - 1, j) + at(i - 1, j + 1));
      const float lift = LightStrength(nx, ny, light, shininess) * 255.0f;
      std::uint8_t* p = targetPixels + ty * targetStride + 4 * tx;
      for (int b = 0; b < 3; ++b) {
        const float v = float(useTargetColour ? p[b] : ownColour[b]) + lift;
        p[b] = std::uint8_t(TruncToByte(v) * coverage / 255);
      }
      p[3] = std::uint8_t(coverage);
    }
  }
}

bool RenderBevel(CCurveGroup** group, const CBevelSettings& settings, BITMAPINFOHEADER* header,
                 std::uint8_t** pixels, int quadResolution, const FPRect* imageRect) {
  const bool newImage = settings.applyType == ApplyNone;
  if (newImage) {
    std::memset(header, 0, sizeof *header);
    *pixels = nullptr;
  } else if (!*pixels || BitmapByteSize(*header) == 0) {
    return false;
  }
  if (!group || !*group) return false;
  const CCurveGroup& shape = *(*group)->Root();
  BITMAPINFOHEADER fieldHeader;
  std::uint8_t* field = nullptr;
  if (!MakeBevelHeightField(shape, BevelWindow(settings.size), quadResolution, &fieldHeader,
                            &field)) {
    return false;
  }
  bool done = true;
  if (newImage) {
    // The field's border falls outside the image: its pixel (j, i) lights
    // the image's (j - 1, i - 1).
    MakeBitmapHeader(fieldHeader.biWidth - 2, fieldHeader.biHeight - 2, header);
    *pixels = AllocateBitmap(*header);
    if (*pixels) {
      LightBevel(fieldHeader, field, settings.color, settings.lightVector, settings.shininess,
                 false, *header, *pixels, -1, -1);
    } else {
      std::memset(header, 0, sizeof *header);
      done = false;
    }
  } else {
    // Where the shape's top-left corner lies in the image.
    int column = 0, row = 0;
    if (imageRect) {
      const FPRect bounds = shape.GetBounds();
      const double scale = quadResolution ? 4.0 : 1.0;
      column = PixelOffset((double(bounds.xMin) - imageRect->xMin) * scale);
      row = PixelOffset((double(imageRect->yMax) - bounds.yMax) * scale);
    }
    LightBevel(fieldHeader, field, settings.color, settings.lightVector, settings.shininess, true,
               *header, *pixels, column - 1, row - 1);
  }
  BlockFree(field);
  return done;
}

// A bevel's own image, whatever its apply type says: the composite renderer
// calls Render only for a bevel that is not procedural.
void CBevelSettings::Render(CCurveGroup** group, BITMAPINFOHEADER* header, std::uint8_t** bits) {
  CBevelSettings own(*this);
  own.applyType = ApplyNone;
  RenderBevel(group, own, header, bits, 0);
}
