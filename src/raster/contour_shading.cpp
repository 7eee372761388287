#include "raster/contour_shading.h"

#include <algorithm>
#include <cmath>

#include "curves/curve_group.h"
#include "geometry/tolerance.h"
#include "raster/pixel.h"

std::uint32_t InterpolateRamp(const std::uint32_t* colours, const float* positions, int n,
                              float u) {
  if (n <= 1) return colours[0];
  int i = 0;
  while (i < n - 1 && u > positions[i + 1]) ++i;
  if (i == n - 1) return colours[n - 1];
  // Ramps from the editors ascend; for others (a first stop above u, stops
  // out of order or repeated) f is kept within the two stops.
  float f = (u - positions[i]) / (positions[i + 1] - positions[i]);
  if (!(f >= 0.0f)) f = 0.0f;
  if (f > 1.0f) f = 1.0f;
  return BlendColours(colours[i], colours[i + 1], f);
}

void ShadeByDistance(CCurveGroup* group, const std::uint32_t* colours, const float* positions,
                     int n, float curveExponent) {
  if (!group || n < 1) return;
  float e = std::clamp(curveExponent, 0.0f, 100.0f) * 0.02f;
  float deepest = group->MaxAbsDepth();
  for (CCurveGroup* node = group; node; node = NextInForest(node, group)) {
    CCurve* c = node->curve;
    if (!c) continue;
    if (n == 1) {
      c->color = colours[0];
      continue;
    }
    float t = FloatSign(deepest) > 0 ? std::fabs(c->depth) / deepest : 0.0f;
    float u = std::pow(t, e);  // pow(0, 0) is 1
    c->color = InterpolateRamp(colours, positions, n, u);
  }
}
