#include "effects/offset_effect.h"

#include <algorithm>

#include "curves/cleanup.h"
#include "curves/curve_group.h"
#include "effects/effect_limits.h"
#include "effects/offset_settings.h"
#include "effects/outer_rung.h"

namespace {

// Each rung of the ladder lies this far beyond the previous one.
constexpr float kRungSpacing = 2.0f;

// The distance truncated toward zero, within ±kMaxEffectWidth; NaN counts as 0.
int TruncatedDistance(float d) {
  if (!(d == d)) return 0;
  const float reach = static_cast<float>(kMaxEffectWidth);
  return static_cast<int>(d < -reach ? -reach : d > reach ? reach : d);
}

}  // namespace

void ApplyOffset(CCurveGroup** group, int distance) {
  if (!group || !*group) return;
  CCurveGroup* g = (*group)->Copy();
  if (!g) return;
  const bool inwards = distance < 0;
  if (inwards) g->Reverse();
  distance = BoundedEffectWidth(inwards ? -std::max(distance, -kMaxEffectWidth) : distance);
  float deepest = 0.0f;
  float step = inwards ? kRungSpacing : -kRungSpacing;
  if (!AppendMarkedLadder(g, step, RungsToReach(distance), true, &deepest)) {
    delete g;
    return;
  }
  bool ok = true;
  g = CleanupTree(g, &ok);
  if (!g || !ok) {
    delete g;
    return;
  }
  CCurveGroup* result = KeepDeepestRung(g, deepest);
  if (result) *group = result;
}

// Makes no image: the header and pixels are left as they are. The group this
// replaces is destroyed, as every effect that replaces its group does.
void COffsetSettings::Render(CCurveGroup** group, BITMAPINFOHEADER*, std::uint8_t**) {
  CCurveGroup* before = *group;
  ApplyOffset(group, TruncatedDistance(distance));
  if (*group != before) delete before;
}
