#include "raster/rung_rays.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/segment.h"
#include "geometry/solve.h"
#include "geometry/tolerance.h"

namespace {

// The y values where the segment crosses the vertical line at x.
int VerticalCrossings(const CCurveSeg* s, float x, float ys[3]) {
  RPoint2 st = s->GetStart();
  float ts[3];
  int n;
  if (s->type == kStraightSeg) {
    float dx = s->end.x - st.x;
    if (dx == 0.0f) return 0;  // along the line: its neighbours report the ends
    ts[0] = (x - st.x) / dx;
    n = 1;
  } else if (s->type == kQuadSeg) {
    const RPoint2 c = static_cast<const CQuadSeg*>(s)->ctrl;
    n = SolveQuadratic(st.x - 2 * c.x + s->end.x, 2 * (c.x - st.x), st.x - x, ts);
  } else {
    RPoint2 p[4];
    s->GetCubicControls(p);
    n = SolveCubic(-p[0].x + 3 * p[1].x - 3 * p[2].x + p[3].x, 3 * p[0].x - 6 * p[1].x + 3 * p[2].x,
                   3 * (p[1].x - p[0].x), p[0].x - x, ts);
  }
  n = ClipParameters(ts, n, false);
  for (int i = 0; i < n; ++i) s->Evaluate(std::fmin(std::fmax(ts[i], 0.0f), 1.0f), nullptr, &ys[i]);
  return n;
}

// The smallest and largest x of s's control points; false when one is not
// finite.
bool ControlExtentX(const CCurveSeg* s, float* lo, float* hi) {
  RPoint2 c[4];
  const int n = s->GetControlPoints(c);
  *lo = *hi = c[0].x;
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return false;
    *lo = std::fmin(*lo, c[i].x);
    *hi = std::fmax(*hi, c[i].x);
  }
  return true;
}

// The margin a vertical line at x keeps from control points that span
// [lo, hi]: half a unit plus 1/1000 of the largest coordinate.
float VerticalMargin(float lo, float hi, float x) {
  return 0.5f + 0.001f * std::fmax(std::fabs(x), std::fmax(std::fabs(lo), std::fabs(hi)));
}

// Whether control points spanning [lo, hi] (finite) all lie more than the
// margin to one side of the vertical line at x, so that VerticalCrossings
// cannot report a crossing of their segment: its solvers accept a parameter
// up to the tolerance beyond either end (at most 3/10000 of the segment's
// width off its hull) and a double root where the discriminant is within the
// tolerance of 0 (a point up to 1/4 of a unit off the line), both well inside
// the margin, which also covers the rounding of the solvers' terms. Every
// segment of a curve whose extent is far is far itself: its extent lies
// within the curve's and its margin is no wider.
bool FarFromVertical(float lo, float hi, float x) {
  const float margin = VerticalMargin(lo, hi, x);
  return hi < x - margin || lo > x + margin;
}

// Adds the crossings of s (a segment of `curve`) with the rays from v to the
// nearest found so far. A crossing of the vertex's own curve at distance 0 is
// the vertex itself and does not count.
void AddCrossings(const CCurve* curve, const CCurveSeg* s, const CCurve* own, const RPoint2& v,
                  float reach, RayHit* best) {
  float ys[3];
  const int n = VerticalCrossings(s, v.x, ys);
  for (int i = 0; i < n; ++i) {
    const float distance = std::fabs(ys[i] - v.y);
    if (distance > reach || (curve == own && FloatSign(distance) == 0)) continue;
    if (!best->curve || distance < best->distance) *best = {curve, ys[i], distance};
  }
}

void NearestOnCurve(const CCurve* curve, const CCurve* own, const RPoint2& v, float reach,
                    RayHit* best) {
  if (!curve) return;
  for (const CCurveSeg* s = curve->firstSeg; s; s = s->next) {
    float lo, hi;
    if (ControlExtentX(s, &lo, &hi) && FarFromVertical(lo, hi, v.x)) continue;
    AddCrossings(curve, s, own, v, reach, best);
  }
}

// Bands of a run: about four members a band, at most 65536 bands, none
// narrower than the reach, and no more listings than eight a member (beyond
// that the run is one band).
constexpr int kMaxBands = 1 << 16;
constexpr long kListingsPerMember = 8;

}  // namespace

int RungIndex::BandRun::BandOf(float x) const {
  const float k = std::floor((x - left) / width);
  if (!(k > 0)) return 0;
  return k >= float(count - 1) ? count - 1 : int(k);
}

bool RungIndex::Note(const CCurveGroup* group) {
  noted_ = false;
  topBands_ = -1;
  if (!group) return true;
  const CCurveGroup* head = group;
  while (head->prev) head = head->prev;
  long nodes = 0, segs = 0;
  size_ = 0;
  for (const CCurveGroup* n = head; n; n = NextInForest(n, head)) {
    ++nodes;
    for (const CCurveSeg* s = n->curve ? n->curve->firstSeg : nullptr; s; s = s->next) {
      float lo, hi;
      if (!ControlExtentX(s, &lo, &hi)) return true;
      size_ = std::fmax(size_, std::fmax(std::fabs(lo), std::fabs(hi)));
      ++segs;
    }
    if (nodes > INT_MAX / 4 || segs > INT_MAX / 4) return true;
  }
  // Within size_ no ray keeps a wider margin than this from a segment.
  reach_ = 2.0f * VerticalMargin(size_, size_, size_);
  if (!std::isfinite(reach_)) return true;
  if (!NoteNodes(head, int(nodes), int(segs)) || !MakeSlots()) return false;
  // Room enough that only the listings may grow: a run for each curve and
  // each chain, with at most one band for every four members plus two bounds.
  int widest = int(nodes);
  for (int i = 0; i < nodes_.Count(); ++i) widest = std::max(widest, nodes_.Data()[i].segCount);
  if (!runs_.Init(int(2 * nodes + 1)) || !bounds_.Init(int((nodes + segs) / 4 + 2 * (2 * nodes + 1))) ||
      !members_.Init(int(nodes + segs)) || !extents_.Init(widest) || !cursor_.Init(widest / 4 + 2))
    return false;
  for (int i = 0; i < nodes_.Count(); ++i) {
    NodeNote& note = nodes_.Data()[i];
    if (note.segCount > 0) {
      extents_.Truncate(0);
      for (int k = note.firstSeg; k < note.firstSeg + note.segCount; ++k) {
        const SegNote& s = segs_.Data()[k];
        if (!extents_.Push({k, s.lo, s.hi})) return false;
      }
      if (!AddRun(&nodes_.Data()[i].segBands)) return false;
    }
    const CCurveGroup* child = nodes_.Data()[i].node->firstChild;
    if (child && !NoteChain(child, &nodes_.Data()[i].childBands)) return false;
  }
  if (!NoteChain(head, &topBands_)) return false;
  noted_ = true;
  return true;
}

// Nodes in pre-order with their segments' extents.
bool RungIndex::NoteNodes(const CCurveGroup* head, int nodes, int segs) {
  if (!nodes_.Init(nodes) || !segs_.Init(segs)) return false;
  for (const CCurveGroup* n = head; n; n = NextInForest(n, head)) {
    NodeNote note{n, 0, 0, segs_.Count(), 0, -1, -1};
    for (const CCurveSeg* s = n->curve ? n->curve->firstSeg : nullptr; s; s = s->next) {
      SegNote e{s, 0, 0};
      ControlExtentX(s, &e.lo, &e.hi);
      note.lo = note.segCount ? std::fmin(note.lo, e.lo) : e.lo;
      note.hi = note.segCount ? std::fmax(note.hi, e.hi) : e.hi;
      ++note.segCount;
      if (!segs_.Push(e)) return false;
    }
    if (!nodes_.Push(note)) return false;
  }
  return true;
}

// An open-addressed table of node addresses, at most half full; the slot
// count is a power of two.
bool RungIndex::MakeSlots() {
  int slots = 16;
  while (slots < 2 * nodes_.Count()) slots *= 2;
  if (!slots_.Init(slots)) return false;
  for (int k = 0; k < slots; ++k) slots_.Push(-1);
  mask_ = unsigned(slots - 1);
  for (int i = 0; i < nodes_.Count(); ++i) slots_.Data()[Probe(nodes_.Data()[i].node)] = i;
  return true;
}

// The slot that holds n, or the free slot where it would go: linear probing
// from a multiplicative hash of the address.
unsigned RungIndex::Probe(const CCurveGroup* n) const {
  const std::uint64_t key = reinterpret_cast<std::uintptr_t>(n);
  unsigned k = unsigned((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
  while (slots_.Data()[k] >= 0 && nodes_.Data()[slots_.Data()[k]].node != n) k = (k + 1) & mask_;
  return k;
}

const RungIndex::NodeNote* RungIndex::Find(const CCurveGroup* n) const {
  const int i = slots_.Data()[Probe(n)];
  return i >= 0 ? &nodes_.Data()[i] : nullptr;
}

// The bands over the curves of the chain that starts at head, in chain order.
bool RungIndex::NoteChain(const CCurveGroup* head, int* run) {
  extents_.Truncate(0);
  for (const CCurveGroup* n = head; n; n = n->next) {
    const NodeNote* note = Find(n);
    if (note && note->segCount > 0 && !extents_.Push({int(note - nodes_.Data()), note->lo, note->hi}))
      return false;
  }
  return extents_.Count() == 0 || AddRun(run);
}

// Lists the members of extents_ in a new run of bands, by a counting sort
// that keeps their order within each band.
bool RungIndex::AddRun(int* run) {
  const Extent* e = extents_.Data();
  const int n = extents_.Count();
  float lo = e[0].lo, hi = e[0].hi;
  for (int i = 1; i < n; ++i) {
    lo = std::fmin(lo, e[i].lo);
    hi = std::fmax(hi, e[i].hi);
  }
  BandRun r{lo - reach_, 1.0f, 1, bounds_.Count()};
  const float span = hi + reach_ - r.left;
  const float fit = std::floor(span / reach_);
  if (std::isfinite(span) && fit > 1.0f) {
    r.count = int(std::fmin(fit, float(n / 4 < kMaxBands ? n / 4 : kMaxBands)));
    if (r.count < 1) r.count = 1;
    r.width = span / float(r.count);
    long listings = 0;
    for (int i = 0; i < n; ++i) listings += r.BandOf(e[i].hi + reach_) - r.BandOf(e[i].lo - reach_) + 1;
    if (!(r.width > 0) || listings > kListingsPerMember * n + 64) r = BandRun{lo - reach_, 1.0f, 1, r.first};
  }
  cursor_.Truncate(0);
  for (int k = 0; k <= r.count; ++k)
    if (!bounds_.Push(0) || !cursor_.Push(0)) return false;
  int* first = bounds_.Data() + r.first;
  for (int i = 0; i < n; ++i)
    for (int k = r.BandOf(e[i].lo - reach_); k <= r.BandOf(e[i].hi + reach_); ++k) ++first[k + 1];
  first[0] = members_.Count();
  for (int k = 0; k < r.count; ++k) {
    first[k + 1] += first[k];
    cursor_.Data()[k] = first[k];
  }
  for (int k = members_.Count(); k < first[r.count]; ++k)
    if (!members_.Push(0)) return false;
  for (int i = 0; i < n; ++i)
    for (int k = r.BandOf(e[i].lo - reach_); k <= r.BandOf(e[i].hi + reach_); ++k)
      members_.Data()[cursor_.Data()[k]++] = e[i].member;
  *run = runs_.Count();
  return runs_.Push(r);
}

void RungIndex::NearestOnNoted(const NodeNote& note, const CCurve* own, const RPoint2& v, float reach,
                               RayHit* best) const {
  if (note.segBands < 0) return;
  const BandRun& r = runs_.Data()[note.segBands];
  const int k = r.BandOf(v.x);
  const int* b = bounds_.Data() + r.first;
  for (int i = b[k]; i < b[k + 1]; ++i) {
    const SegNote& s = segs_.Data()[members_.Data()[i]];
    if (FarFromVertical(s.lo, s.hi, v.x)) continue;
    AddCrossings(note.node->curve, s.seg, own, v, reach, best);
  }
}

void RungIndex::NearestInChain(int run, const CCurve* own, const RPoint2& v, float reach, RayHit* best) const {
  if (run < 0) return;
  const BandRun& r = runs_.Data()[run];
  const int k = r.BandOf(v.x);
  const int* b = bounds_.Data() + r.first;
  for (int i = b[k]; i < b[k + 1]; ++i) {
    const NodeNote& note = nodes_.Data()[members_.Data()[i]];
    if (FarFromVertical(note.lo, note.hi, v.x)) continue;
    NearestOnNoted(note, own, v, reach, best);
  }
}

bool RungIndex::Cast(const CCurve* own, const RPoint2& v, float reach, RayHit* best) const {
  const CCurveGroup* node = own->group;
  if (!noted_ || !node || !(std::fabs(v.x) <= size_)) return false;
  const NodeNote* self = Find(node);
  const NodeNote* parent = node->parent ? Find(node->parent) : nullptr;
  if (!self || (node->parent && !parent)) return false;
  if (parent) NearestOnNoted(*parent, own, v, reach, best);
  NearestInChain(self->childBands, own, v, reach, best);
  NearestInChain(parent ? parent->childBands : topBands_, own, v, reach, best);
  return true;
}

RayHit CastRays(const CCurve* own, const RPoint2& v, float reach, const RungIndex* index) {
  RayHit best;
  if (index && index->Cast(own, v, reach, &best)) return best;
  const CCurveGroup* node = own->group;
  if (!node) {
    NearestOnCurve(own, own, v, reach, &best);
    return best;
  }
  if (node->parent) NearestOnCurve(node->parent->curve, own, v, reach, &best);
  for (const CCurveGroup* c = node->firstChild; c; c = c->next)
    NearestOnCurve(c->curve, own, v, reach, &best);
  const CCurveGroup* head = node;
  while (head->prev) head = head->prev;
  for (const CCurveGroup* g = head; g; g = g->next) NearestOnCurve(g->curve, own, v, reach, &best);
  return best;
}
