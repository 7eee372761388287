// The offset effect: replaces the shape by a copy grown (positive distance)
// or shrunk (negative distance), so that the effects after it render the
// offset shape. It produces no image.
#pragma once

class CCurveGroup;

// Sets *group to a new group: the shape offset by 2n units, n = |distance|/2
// rounded up and at least 1, outwards for distance >= 0 and inwards for a
// negative one; |distance| is bounded by kMaxEffectWidth
// (effects/effect_limits.h). The ladder of offsets stops early when a rung vanishes, and
// the deepest rung reached is the result. The group *group pointed to is not
// changed and stays its owner's. When the copy or the ladder cannot be made,
// *group is left as it was.
void ApplyOffset(CCurveGroup** group, int distance);
