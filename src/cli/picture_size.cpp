/*
 * Works out how much to scale the shapes for the rendered picture and then applies that scale.
 * PictureScale turns the --scale, --width and --height options and the shapes' bounds into one
 * factor, and refuses any factor that would make the picture too large. ScaleRender takes that
 * factor and applies it to the shapes and to the lengths of the look and background. A caller
 * therefore calls PictureScale first and passes its result to ScaleRender.
 */
#include "cli/picture_size.h"

#include <cmath>

#include "cli/render_args.h"
#include "curves/curve_group.h"
#include "effects/background_settings.h"
#include "effects/look_scale.h"
#include "geometry/matrix.h"
#include "geometry/rect.h"

namespace {

// "W x H" of the scaled shapes, rounded up to whole pixels.
std::string ScaledSizeText(const FPRect& bounds, double scale) {
  // Each side is rounded up, so that a fraction of a pixel counts as a whole one: a width of 10.2
  // at scale 2 is 20.4, shown as 21.
  return std::to_string(static_cast<long long>(std::ceil(bounds.GetWidth() * scale))) + " x " +
         std::to_string(static_cast<long long>(std::ceil(bounds.GetHeight() * scale)));
}

}  // namespace

bool PictureScale(const RenderOptions& o, const FPRect& bounds, float* scale, std::string* error) {
  const double width = bounds.GetWidth(), height = bounds.GetHeight();
  // A zero or negative --scale counts as not given, so the scale is 1.
  double s = o.scale > 0 ? o.scale : 1.0;
  if (o.pictureWidth > 0 || o.pictureHeight > 0) {
    // The !(x > 0) test fails for zero and for NaN alike, so no division below can be by zero or
    // NaN.
    if ((o.pictureWidth > 0 && !(width > 0)) || (o.pictureHeight > 0 && !(height > 0))) {
      *error = "the shapes have no width or height to size the picture by";
      return false;
    }
    // A side that was not asked for gives infinity, so it never wins the min: --width 200 over 100
    // units wide gives 2, and with no --height the scale stays 2.
    const double byWidth = o.pictureWidth > 0 ? o.pictureWidth / width : INFINITY;
    const double byHeight = o.pictureHeight > 0 ? o.pictureHeight / height : INFINITY;
    s = std::min(byWidth, byHeight);
  }
  // The test is negated so that a NaN or infinite span fails it as well.
  if (!(width * s <= kMaxPictureSide && height * s <= kMaxPictureSide)) {
    *error = "the shapes would span " + ScaledSizeText(bounds, s) + " pixels; a picture is at most " +
             std::to_string(kMaxPictureSide) + " pixels on a side";
    return false;
  }
  *scale = static_cast<float>(s);
  return true;
}

void ScaleRender(float scale, CCurveGroup* shapes, CEffectSettings* look, CBackgroundSettings* background) {
  // An exact 1 returns early and leaves the shapes and the look untouched.
  if (scale == 1.0f) return;
  CMatrix m;
  m.Scale(scale, scale);
  shapes->Transform(m);
  ScaleLookLengths(look, scale);
  ScaleLookLengths(background, scale);
}
