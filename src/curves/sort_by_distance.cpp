// Orders a chain of curves far to near from the origin (the back-to-front
// painting order of extruded side faces): a radix sort on a distance key,
// then pairwise refinement with rays cast from the origin.
#include <cmath>
#include <utility>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "curves/intersect.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

float CornerDistance(const FPRect& r, bool largest) {
  float d = r.GetPoint(0).Mag();
  for (int i = 1; i < 4; ++i) d = largest ? std::fmax(d, r.GetPoint(i).Mag()) : std::fmin(d, r.GetPoint(i).Mag());
  return d;
}

// Sorts a[lo..hi] by sortKey on bits `bit` down to 0, exchanging from both ends.
void RadixExchange(CCurveGroup** a, int lo, int hi, int bit) {
  if (hi <= lo || bit < 0) return;
  auto bitSet = [bit](const CCurveGroup* n) { return (n->GetSortKey() >> bit) & 1; };
  int i = lo, j = hi;
  while (i <= j) {
    while (i <= j && !bitSet(a[i])) ++i;
    while (i <= j && bitSet(a[j])) --j;
    if (i < j) std::swap(a[i++], a[j--]);
  }
  RadixExchange(a, lo, j, bit - 1);
  RadixExchange(a, i, hi, bit - 1);
}

struct Sector {
  float start;
  float width;
};

Sector SectorBetween(const RPoint2& p, const RPoint2& q) {
  float start = std::atan2(p.y, p.x);
  if (start < 0) start += kTwoPi;
  const float c = p.Cross(q) / (p.Mag() * q.Mag());
  const float arc = std::asin(std::fmin(std::fabs(c), 1.0f));
  return Sector{start, c >= 0 ? arc : kTwoPi - arc};
}

// The angular sector a rectangle covers seen from the origin, counter-clockwise
// from a bounding direction p to another q chosen by the signs of its sides.
Sector SectorOf(const FPRect& r) {
  const int x0 = FloatSign(r.xMin), x1 = FloatSign(r.xMax);
  const int y0 = FloatSign(r.yMin), y1 = FloatSign(r.yMax);
  RPoint2 p, q;
  if (x0 < 0 && x1 > 0) {
    if (y0 < 0 && y1 > 0) return Sector{0, kTwoPi};
    if (y0 < 0 && y1 < 0) {
      p = RPoint2(r.xMin, r.yMax);
      q = RPoint2(r.xMax, r.yMax);
    } else if (y0 < 0) {
      p = RPoint2(-1, 0);
      q = RPoint2(1, 0);
    } else if (y0 > 0) {
      p = RPoint2(r.xMax, r.yMin);
      q = RPoint2(r.xMin, r.yMin);
    } else {
      p = RPoint2(1, 0);
      q = RPoint2(-1, 0);
    }
  } else if (x0 < 0 && x1 < 0) {
    p = y1 <= 0 ? RPoint2(r.xMin, r.yMax) : RPoint2(r.xMax, r.yMax);
    q = y0 <= 0 ? RPoint2(r.xMax, r.yMin) : RPoint2(r.xMin, r.yMin);
  } else if (x0 < 0) {
    p = y1 > 0 ? RPoint2(0, 1) : (y1 < 0 ? RPoint2(r.xMin, r.yMax) : RPoint2(-1, 0));
    q = y0 < 0 ? RPoint2(0, -1) : (y0 == 0 ? RPoint2(-1, 0) : RPoint2(r.xMin, r.yMin));
  } else if (x0 > 0) {
    p = y0 > 0 ? RPoint2(r.xMax, r.yMin) : RPoint2(r.xMin, r.yMin);
    q = y1 < 0 ? RPoint2(r.xMax, r.yMax) : RPoint2(r.xMin, r.yMax);
  } else {
    p = y0 < 0 ? RPoint2(0, -1) : (y0 == 0 ? RPoint2(1, 0) : RPoint2(r.xMax, r.yMin));
    q = y1 > 0 ? RPoint2(0, 1) : (y1 < 0 ? RPoint2(r.xMax, r.yMax) : RPoint2(1, 0));
  }
  return SectorBetween(p, q);
}

// Whether curve c is nearer the origin than curve n, judged by up to four
// rays cast from the origin into the sector both cover.
bool IsNearer(const CCurve& c, const CCurve& n) {
  const Sector sc = SectorOf(c.GetBounds()), sn = SectorOf(n.GetBounds());
  const Sector& earlier = sc.start <= sn.start ? sc : sn;
  const Sector& later = sc.start <= sn.start ? sn : sc;
  const float start = later.start;
  const float width = std::fmin(earlier.width - (later.start - earlier.start), later.width);
  if (FloatSign(width) == 0) return false;
  float step = 0.75f * width;
  for (int ray = 0; ray < 4; ++ray, step *= 0.5f) {
    const RPoint2 dir(std::cos(start + step), std::sin(start + step));
    float dc = 0, dn = 0;
    if (NearestRayHit(&c, RPoint2(0, 0), dir, &dc) > 0 && NearestRayHit(&n, RPoint2(0, 0), dir, &dn) > 0) {
      return FloatCompare(dc, dn) == -1;
    }
  }
  return false;
}

void AssignKeys(CCurveGroup* chain) {
  const float farthest = CornerDistance(chain->GetHullBounds(), true);
  const float scale = farthest > 0 ? 65000.0f / farthest : 0.0f;
  for (CCurveGroup* n = chain; n; n = n->next) {
    const float d = n->curve ? n->curve->GetHullBounds().GetCenter().Mag() : 0.0f;
    const float key = 65001.0f - d * scale;
    n->sortKey = (key >= 0 && key <= 65535.0f) ? int(key) : 0;
  }
}

// Moves a nearer curve behind a farther one it overlaps along a ray. Each
// exchange is counted so that an inconsistent (cyclic) order cannot loop.
void RefineByRays(CCurveGroup** a, int count) {
  long exchangesLeft = long(count) * count;
  for (int i = 0; i < count;) {
    bool exchanged = false;
    const float m = CornerDistance(a[i]->curve->GetHullBounds(), false);
    for (int j = i + 1; j < count && exchangesLeft > 0; ++j) {
      const float farN = CornerDistance(a[j]->curve->GetHullBounds(), true);
      if (FloatCompare(farN, m) != 1) break;
      if (IsNearer(*a[i]->curve, *a[j]->curve)) {
        std::swap(a[i], a[j]);
        --exchangesLeft;
        exchanged = true;
        break;
      }
    }
    if (!exchanged) ++i;
  }
}

CCurveGroup* Relink(CCurveGroup** a, int count) {
  for (int i = 0; i < count; ++i) {
    a[i]->prev = i > 0 ? a[i - 1] : nullptr;
    a[i]->next = i + 1 < count ? a[i + 1] : nullptr;
  }
  return a[0];
}

}  // namespace

// Every node must hold a curve. When the working array cannot be allocated
// the chain keeps its order.
bool CCurveGroup::SortByDistance(CCurveGroup** chain) {
  CCurveGroup* head = *chain;
  if (!head) return true;
  int count = 0;
  for (CCurveGroup* n = head; n; n = n->next) ++count;
  auto** a = static_cast<CCurveGroup**>(BlockAlloc(sizeof(CCurveGroup*) * count, "SortByDistance"));
  if (!a) return false;
  int i = 0;
  for (CCurveGroup* n = head; n; n = n->next) a[i++] = n;
  AssignKeys(head);
  RadixExchange(a, 0, count - 1, 15);
  RefineByRays(a, count);
  *chain = Relink(a, count);
  BlockFree(a);
  return true;
}
