#include "effects/offset_effect.h"

#include "curves/cleanup.h"
#include "curves/curve_group.h"
#include "effects/offset_settings.h"
#include "effects/outer_rung.h"

namespace {

// Each rung of the ladder lies this far beyond the previous one.
constexpr float kRungSpacing = 2.0f;
// Distances beyond this many units are taken as this many: far more rungs
// than any picture needs, and the count stays within an int.
constexpr float kMaxDistance = 1.0e6f;

// The distance truncated toward zero; NaN counts as 0.
int TruncatedDistance(float d) {
  if (!(d == d)) return 0;
  d = d < -kMaxDistance ? -kMaxDistance : d > kMaxDistance ? kMaxDistance : d;
  return static_cast<int>(d);
}

}  // namespace

void ApplyOffset(CCurveGroup** group, int distance) {
  if (!group || !*group) return;
  CCurveGroup* g = (*group)->Copy();
  if (!g) return;
  bool inwards = distance < 0;
  if (inwards) {
    g->Reverse();
    distance = -distance;
  }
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
