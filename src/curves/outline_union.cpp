#include "curves/outline_union.h"

#include <algorithm>
#include <cmath>

#include "curves/cleanup.h"
#include "curves/crossings.h"
#include "curves/curve.h"
#include "curves/curve_area.h"
#include "curves/curve_group.h"
#include "curves/growable_array.h"
#include "curves/hull_grid.h"
#include "curves/loops.h"
#include "curves/segment.h"
#include "curves/winding.h"

namespace {

// Distance of the two probe points either side of a piece at which the
// winding is measured: well inside the hundredths grid, so no other outline
// of a prepared shape passes between the probe and the piece. Far from the
// origin floats are coarser than that (beyond 2^15 a step is 1/256), and the
// probes would round onto the piece itself: there the distance grows to two
// steps of the float grid at the piece (SideStep).
constexpr float kSideStep = 0.001f;

// Piece ends this close are one vertex. Crossing ends are made identical by
// the split; the tolerance only covers a vertex that several crossings share.
constexpr float kJoinTolerance = 0.001f;

// Pieces of a curve that crosses nothing are sampled at this many segments
// at most to decide whether the curve bounds the region.
constexpr int kWholeCurveSamples = 8;

// Marks the segments that end where outlines cross while a union is built.
constexpr unsigned kSegJunction = 8;

struct Outline {
  CCurve* curve;
  FPRect hull;
  int depth;  // curves that enclose this one without crossing it
  int sign;   // factor of its winding: +1 fills, -1 cuts
  int fate;   // kWhole, kTurned, kEmptied or kInPieces
  double left;  // see NoteWindingTable
  int firstSegment;  // its segments in the winding table
  int segments;
  int firstBand;     // its bands in the winding table, or -1 (see NoteSegmentBands)
  GridAxis rows;     // the heights of its bands
  RayBands* bands;   // for point tests while the crossings are found, else null
  SegmentBoxes* boxes;  // for the search for crossings, else null
};

// What becomes of a curve: kept as drawn, kept reversed, emptied, or cut into
// pieces at its crossings.
enum : int { kWhole = 0, kTurned = 1, kEmptied = 2, kInPieces = 3 };

// The heights of a segment's control points and the largest x among them;
// the heights from minus to plus infinity when a y is NaN, the x plus
// infinity when an x is NaN.
struct YSpan {
  float low;
  float high;
  float right;
};

// Every segment of the outlines as the winding test reads it, each outline's
// segments side by side, with the spans of their control points; the
// segments of a long outline also listed by the bands of height they span.
struct WindingTable {
  ScratchArray<WindingSegment> segments;
  ScratchArray<YSpan> spans;
  ScratchArray<int> bandStart;  // band b of an outline lists members[bandStart[firstBand + b]] on
  ScratchArray<int> members;    // up to members[bandStart[firstBand + b + 1]]
};

// The region the outlines fill by the rule.
struct Region {
  const ScratchArray<Outline>& outlines;
  const WindingTable& table;
  const HullGrid& reach;  // see NoteReaches
  FillRule rule;
};

// A stretch of one outline between two crossings.
struct Piece {
  CCurveSeg* first;
  CCurveSeg* last;
  RPoint2 start;
  RPoint2 end;
  RPoint2 middle;  // a point halfway along, to tell apart pieces with the same ends
  int outline;
  int keep;   // 0 drop, 1 keep as drawn, -1 keep reversed
  int state;  // kLoose, kInPath, kEmitted
};

enum : int { kLoose = 0, kInPath = 1, kEmitted = 2 };

bool SamePoint(const RPoint2& a, const RPoint2& b) {
  // Points apart by more than twice the tolerance along an axis lie further
  // apart than it: the quick look spares most square roots.
  const double dx = double(a.x) - b.x, dy = double(a.y) - b.y;
  if (std::fabs(dx) > 2.0 * kJoinTolerance || std::fabs(dy) > 2.0 * kJoinTolerance) return false;
  return a.Distance(b) <= kJoinTolerance;
}

float AreaSign(const CCurve* c) { return float(SignedAreaSign(*c)); }

bool HullsMeet(const FPRect& a, const FPRect& b) {
  return a.xMin <= b.xMax && b.xMin <= a.xMax && a.yMin <= b.yMax && b.yMin <= a.yMax;
}

// Two outlines by their places in the list.
struct OutlinePair {
  int first;
  int second;
};

bool InOrder(const OutlinePair& a, const OutlinePair& b) {
  return a.first < b.first || (a.first == b.first && a.second < b.second);
}

// Every pair first < second of outlines with segments whose hulls meet, in
// order of first, then second. The hulls are swept by their left sides: of
// two hulls that meet, the one whose left side comes later starts before the
// other ends. A hull with a NaN side meets none. False when an allocation
// fails.
bool MeetingPairs(const ScratchArray<Outline>& outlines, ScratchArray<OutlinePair>& pairs) {
  const Outline* o = outlines.Data();
  const int n = outlines.Count();
  ScratchArray<int> sweep;
  if (!sweep.Init(n) || !pairs.Init(4 * n)) return false;
  for (int i = 0; i < n; ++i) {
    const FPRect& h = o[i].hull;
    if (o[i].curve->firstSeg && !std::isnan(h.xMin) && !std::isnan(h.xMax) && !std::isnan(h.yMin) &&
        !std::isnan(h.yMax)) {
      sweep.Push(i);
    }
  }
  int* order = sweep.Data();
  std::sort(order, order + sweep.Count(), [o](int a, int b) { return o[a].hull.xMin < o[b].hull.xMin; });
  for (int k = 0; k < sweep.Count(); ++k) {
    const FPRect& a = o[order[k]].hull;
    for (int m = k + 1; m < sweep.Count() && o[order[m]].hull.xMin <= a.xMax; ++m) {
      if (!HullsMeet(a, o[order[m]].hull)) continue;
      const OutlinePair pair{std::min(order[k], order[m]), std::max(order[k], order[m])};
      if (!pairs.Push(pair)) return false;
    }
  }
  std::sort(pairs.Data(), pairs.Data() + pairs.Count(), InOrder);
  return true;
}

// WindingNumber of the outline, from its segments in the table. A segment
// whose control points all lie above p, all below or all at or left of it
// winds 0 times, so only the others are tested.
int OutlineWinding(const WindingTable& table, const Outline& o, const RPoint2& p) {
  const WindingSegment* segments = table.segments.Data();
  const YSpan* spans = table.spans.Data();
  const auto wind = [&](int k) {
    if (spans[k].low > p.y || spans[k].high < p.y || spans[k].right <= p.x) return 0;
    return SegmentWinding(segments[k], p);
  };
  int w = 0;
  if (o.firstBand < 0) {
    for (int k = o.firstSegment; k < o.firstSegment + o.segments; ++k) w += wind(k);
    return w;
  }
  // Every segment whose span holds p.y is listed in p's band; a NaN p.y
  // winds 0 times round every segment.
  const int* start = table.bandStart.Data() + o.firstBand + o.rows.Cell(p.y);
  for (int m = start[0]; m < start[1]; ++m) w += wind(table.members.Data()[m]);
  return w;
}

// The signed windings of the outlines round one point, added up.
struct Tally {
  RPoint2 p;
  double clear;  // ClearRightOf(p)
  int w;

  explicit Tally(const RPoint2& at) : p(at), clear(ClearRightOf(at)), w(0) {}

  // Adds the outline's winding unless it cannot wind round p.
  void Add(const WindingTable& table, const Outline& o) {
    if (p.x > o.hull.xMax || p.y < o.hull.yMin || p.y > o.hull.yMax || o.left > clear) return;
    w += o.sign * OutlineWinding(table, o, p);
  }

  // Whether the point lies in the region the outlines fill by the rule.
  bool Filled(FillRule rule) const { return rule == FillRule::kEvenOdd ? w % 2 != 0 : w != 0; }
};

// Whether p lies in the region: the signed windings of all outlines round p
// added up, judged by the rule.
bool Filled(const Region& region, const RPoint2& p) {
  Tally tally(p);
  region.reach.VisitNear(p, [&](int i) {
    tally.Add(region.table, region.outlines.Data()[i]);
    return false;
  });
  return tally.Filled(region.rule);
}

// Filled for two points, which are looked up together when the grid offers
// the same outlines for both.
void FilledBoth(const Region& region, const RPoint2& a, const RPoint2& b, bool* inA, bool* inB) {
  if (!region.reach.OffersTheSame(a, b)) {
    *inA = Filled(region, a);
    *inB = Filled(region, b);
    return;
  }
  Tally ta(a), tb(b);
  region.reach.VisitNear(a, [&](int i) {
    ta.Add(region.table, region.outlines.Data()[i]);
    tb.Add(region.table, region.outlines.Data()[i]);
    return false;
  });
  *inA = ta.Filled(region.rule);
  *inB = tb.Filled(region.rule);
}

// Bands are made for outlines of at least this many segments, about one band
// for every two segments; an outline whose segments would be listed more
// than kMostBandEntries times each on average is walked whole instead.
constexpr int kMinBandedUnionSegments = 16;
constexpr int kMostBandEntries = 8;

// Lists the segments of a long outline by the bands of height their spans
// reach into (GridAxis::Cell is monotonic, so a height within a span falls in
// a band between those of its ends). An outline with a span that is not
// finite is left unbanded. False when an allocation fails.
bool NoteSegmentBands(Outline& o, WindingTable& table) {
  o.firstBand = -1;
  if (o.segments < kMinBandedUnionSegments) return true;
  const YSpan* spans = table.spans.Data() + o.firstSegment;
  float low = spans[0].low, high = spans[0].high;
  for (int k = 0; k < o.segments; ++k) {
    if (!std::isfinite(spans[k].low) || !std::isfinite(spans[k].high)) return true;
    low = std::min(low, spans[k].low);
    high = std::max(high, spans[k].high);
  }
  GridAxis rows;
  rows.origin = low;
  rows.count = o.segments / 2;
  rows.scale = float(rows.count / (double(high) - double(low)));
  if (!std::isfinite(rows.scale) || !(rows.scale > 0)) return true;
  long entries = 0;
  for (int k = 0; k < o.segments; ++k) entries += rows.Cell(spans[k].high) - rows.Cell(spans[k].low) + 1;
  if (entries > long(kMostBandEntries) * o.segments) return true;
  // Counted into the starts, then placed, which moves each start on to the
  // next band's; the starts are moved back after.
  const int first = table.bandStart.Count();
  const int placed = table.members.Count();
  for (int b = 0; b <= rows.count; ++b) {
    if (!table.bandStart.Push(placed)) return false;
  }
  int* start = table.bandStart.Data() + first;
  for (int k = 0; k < o.segments; ++k) {
    for (int b = rows.Cell(spans[k].low); b <= rows.Cell(spans[k].high); ++b) ++start[b + 1];
  }
  for (int b = 0; b < rows.count; ++b) start[b + 1] += start[b] - placed;
  for (long e = 0; e < entries; ++e) {
    if (!table.members.Push(0)) return false;
  }
  start = table.bandStart.Data() + first;
  int* members = table.members.Data();
  for (int k = 0; k < o.segments; ++k) {
    for (int b = rows.Cell(spans[k].low); b <= rows.Cell(spans[k].high); ++b) {
      members[start[b]++] = o.firstSegment + k;
    }
  }
  for (int b = rows.count; b > 0; --b) start[b] = start[b - 1];
  start[0] = placed;
  o.firstBand = first;
  o.rows = rows;
  return true;
}

// Notes every segment of the outlines in the table, and for each outline the
// smallest x of its segments' cubic control points when the curve ends
// exactly where it starts and every coordinate is finite (else minus
// infinity): it winds 0 times round a point whose ClearRightOf lies before
// that x (see ClearRightOf), so the winding is not counted for such points.
// `segments` is their number. False when an allocation fails.
bool NoteWindingTable(ScratchArray<Outline>& outlines, int segments, WindingTable& table) {
  if (!table.segments.Init(segments) || !table.spans.Init(segments) || !table.bandStart.Init(segments) ||
      !table.members.Init(2 * segments)) {
    return false;
  }
  for (int i = 0; i < outlines.Count(); ++i) {
    Outline& o = outlines.Data()[i];
    o.left = -HUGE_VAL;
    o.firstSegment = table.segments.Count();
    o.segments = 0;
    if (!o.curve->firstSeg) continue;
    double left = HUGE_VAL;
    bool finite = true;
    for (const CCurveSeg* s = o.curve->firstSeg; s; s = s->next) {
      WindingSegment w;
      NoteWindingSegment(*s, &w);
      YSpan span{HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
      bool nanY = false, nanX = false;
      for (int k = 0; k < w.count; ++k) {
        const RPoint2& c = w.controls[k];
        nanY = nanY || std::isnan(c.y);
        nanX = nanX || std::isnan(c.x);
        span.low = std::min(span.low, c.y);
        span.high = std::max(span.high, c.y);
        span.right = std::max(span.right, c.x);
      }
      if (nanY) {
        span.low = -HUGE_VALF;
        span.high = HUGE_VALF;
      }
      if (nanX) span.right = HUGE_VALF;
      for (int k = 0; k < 4; ++k) {
        finite = finite && std::isfinite(w.x[k]) && std::isfinite(w.y[k]);
        left = std::min(left, w.x[k]);
      }
      if (!table.segments.Push(w) || !table.spans.Push(span)) return false;
      ++o.segments;
    }
    const WindingSegment& first = table.segments.Data()[o.firstSegment];
    const WindingSegment& last = table.segments.Data()[o.firstSegment + o.segments - 1];
    if (finite && last.x[3] == first.x[0] && last.y[3] == first.y[0]) o.left = left;
    if (!NoteSegmentBands(o, table)) return false;
  }
  return true;
}

// Lists every outline in a grid by the rectangle of points whose winding it
// may count (see Filled): within its hull's height, at or left of its hull's
// right side, and not so far left of its left edge that ClearRightOf(p) lies
// before that edge. Going by ClearRightOf, a point more than 1e-5 of the
// edge's size before the edge is such a point, with room to spare for
// rounding; an outline without a left edge reaches every point on its left.
// False when an allocation fails.
bool NoteReaches(const ScratchArray<Outline>& outlines, HullGrid& reach) {
  ScratchArray<FPRect> rects;
  if (!rects.Init(outlines.Count())) return false;
  for (int i = 0; i < outlines.Count(); ++i) {
    const Outline& o = outlines.Data()[i];
    FPRect r = o.hull;
    r.xMin = float(o.left - 2e-5 * (1.0 + std::fabs(o.left)));
    rects.Push(r);
  }
  return reach.Note(rects.Data(), rects.Count(), 0.0f);
}

// The probe distance at p: kSideStep, or two steps of the float grid at p's
// larger coordinate where those are longer, so that a probe's coordinates
// differ from p's however the step is divided between the axes.
float SideStep(const RPoint2& p) {
  const float m = std::fmax(std::fabs(p.x), std::fabs(p.y));
  if (!std::isfinite(m)) return kSideStep;
  return std::fmax(kSideStep, 2.0f * (std::nextafter(m, INFINITY) - m));
}

// Whether the region lies on the left (+1), on the right (-1) or on both or
// neither side (0) of the segment's middle.
int RegionSide(const Region& region, const CCurveSeg* s) {
  RPoint2 p;
  s->EvaluatePoint(0.5f, p);
  RPoint2 d;
  s->Tangent(0.5f, &d.x, &d.y);
  if (FloatSign(d.Mag()) == 0) d = s->end - s->GetStart();
  if (FloatSign(d.Mag()) == 0) return 0;
  d.Normalize(SideStep(p));
  const RPoint2 left(p.x - d.y, p.y + d.x);
  const RPoint2 right(p.x + d.y, p.y - d.x);
  bool inLeft = false, inRight = false;
  FilledBoth(region, left, right, &inLeft, &inRight);
  return inLeft == inRight ? 0 : (inLeft ? 1 : -1);
}

// On which side of a curve that crosses nothing the region lies (+1 left,
// -1 right), or 0 when the curve bounds it nowhere. Several segments are
// sampled, since a stretch of it may run along another outline.
int WholeCurveSide(const Region& region, const CCurve* c) {
  const int n = c->SegmentCount();
  const int step = std::max(1, n / kWholeCurveSamples);
  int index = 0;
  for (const CCurveSeg* s = c->firstSeg; s; s = s->next, ++index) {
    if (index % step != 0) continue;
    if (const int side = RegionSide(region, s)) return side;
  }
  return 0;
}

// Hands every curve with segments to the outline list.
bool CollectOutlines(CCurveGroup* chain, ScratchArray<Outline>& outlines) {
  for (CCurveGroup* n = chain; n; n = n->next) {
    if (!n->curve || !n->curve->firstSeg) continue;
    if (!outlines.Push(Outline{n->curve, FPRect(), 0, 1, kWhole, -HUGE_VAL, 0, 0, -1, GridAxis(), nullptr, nullptr})) return false;
  }
  return true;
}

// Whether `inner` lies inside `outer`, judged by points at a quarter, half
// and three quarters of every segment: none may lie outside and some must lie
// inside; with `strictly`, every one must lie inside. Curves that only touch
// (a hole whose corners meet its outline) are inside, strictly not; curves
// that cross, and shifted copies, which run on both sides of the outline they
// copy, are not.
// The outer curve's noted hull must be its hull as it is.
bool Encloses(const Outline& outer, const CCurve* inner, bool strictly) {
  bool inside = false;
  for (const CCurveSeg* s = inner->firstSeg; s; s = s->next) {
    for (float t : {0.25f, 0.5f, 0.75f}) {
      RPoint2 p;
      s->EvaluatePoint(t, p);
      const int where = outer.curve->ContainsPoint(p.x, p.y, outer.hull, outer.bands);
      if (where == 1 || (strictly && where == 2)) return false;
      inside = inside || where == 0;
    }
  }
  return inside;
}

// Empties the later of two near copies. The hulls are found once: emptying a
// curve changes no other curve. False when an allocation fails.
bool DropNearCopies(ScratchArray<Outline>& outlines) {
  Outline* o = outlines.Data();
  for (int i = 0; i < outlines.Count(); ++i) o[i].hull = o[i].curve->GetHullBounds();
  ScratchArray<OutlinePair> pairs;
  if (!MeetingPairs(outlines, pairs)) return false;
  for (int k = 0; k < pairs.Count(); ++k) {
    const Outline& a = o[pairs.Data()[k].first];
    CCurve* c = o[pairs.Data()[k].second].curve;
    if (!a.curve->firstSeg || !c->firstSeg) continue;
    // A thin ring's two outlines can match too; the inner one lies inside.
    if (TraceSameOutline(a.curve, c, kNearCopyDistance) && !Encloses(a, c, true) &&
        !Encloses(o[pairs.Data()[k].second], a.curve, true)) {
      DestroySegmentChain(c->firstSeg);
      c->firstSeg = nullptr;
    }
  }
  return true;
}

// Adds the list at the front of *all.
void Gather(Crossing** all, Crossing* list) {
  if (!list) return;
  Crossing* tail = list;
  while (tail->next) tail = tail->next;
  tail->next = *all;
  *all = list;
}

// Finds every crossing, self and mutual, and, with `countDepth`, the depth of
// every curve: the number of curves that enclose it. Notes the hulls after
// the self crossings, and the pairs of curves whose hulls meet. Null without
// crossings or on failure.
Crossing* FindAllCrossings(ScratchArray<Outline>& outlines, bool countDepth, ScratchArray<OutlinePair>& meeting,
                           bool* ok) {
  Outline* o = outlines.Data();
  const int n = outlines.Count();
  Crossing* all = nullptr;
  // Self crossings first: finding them splits cubics that double back, which
  // must happen before any record refers to their segments.
  for (int i = 0; i < n && *ok; ++i) {
    if (o[i].curve->firstSeg) Gather(&all, FindSelfCrossings(o[i].curve, ok));
  }
  for (int i = 0; i < n; ++i) o[i].hull = o[i].curve->GetHullBounds();
  if (*ok && !MeetingPairs(outlines, meeting)) *ok = false;
  // Finding crossings changes no curve, so bands noted now serve every
  // point test of the depth count, and boxes every search for crossings (a
  // curve with a box that is not finite gets none and is searched the plain
  // way).
  for (int i = 0; i < n && *ok && countDepth; ++i) o[i].bands = NoteRayBands(*o[i].curve, o[i].hull, ok);
  for (int i = 0; i < n && *ok; ++i) {
    if (o[i].curve->firstSeg) o[i].boxes = NoteSegmentBoxes(o[i].curve, ok);
  }
  for (int k = 0; k < meeting.Count() && *ok; ++k) {
    const int i = meeting.Data()[k].first, j = meeting.Data()[k].second;
    Gather(&all, o[i].boxes && o[j].boxes ? FindCrossings(o[i].curve, o[j].curve, *o[i].boxes, *o[j].boxes, ok)
                                          : FindCrossings(o[i].curve, o[j].curve, ok));
    if (!countDepth) continue;
    if (Encloses(o[i], o[j].curve, false)) {
      ++o[j].depth;
    } else if (Encloses(o[j], o[i].curve, false)) {
      ++o[i].depth;
    }
  }
  for (int i = 0; i < n; ++i) {
    DestroyRayBands(o[i].bands);
    o[i].bands = nullptr;
    DestroySegmentBoxes(o[i].boxes);
    o[i].boxes = nullptr;
  }
  if (!*ok) {
    DestroyCrossings(all);
    return nullptr;
  }
  return all;
}

// Gives every curve its sign by the nesting rule: even depths fill, odd
// depths cut, whichever way the curve runs. The other rules take every
// winding as it is.
void AssignSigns(ScratchArray<Outline>& outlines, FillRule rule) {
  if (rule != FillRule::kNesting) return;
  for (int i = 0; i < outlines.Count(); ++i) {
    Outline& o = outlines.Data()[i];
    const float area = o.curve->firstSeg ? AreaSign(o.curve) : 0.0f;
    o.sign = (o.depth % 2 == 0 ? 1 : -1) * (area < 0 ? -1 : 1);
  }
}

// Marks the segments that end at a crossing.
void MarkJunctions(const Crossing* list) {
  for (const Crossing* r = list; r; r = r->next) {
    r->segA->flags |= kSegJunction;
    r->segB->flags |= kSegJunction;
  }
}

// Where v lies on the straight segment, strictly between its ends and within
// kJoinTolerance of it: the parameter there, else -1.
float ParamOnLine(const CCurveSeg* s, const RPoint2& v) {
  const RPoint2 a = s->GetStart();
  const RPoint2 d = s->end - a;
  const float length2 = d.x * d.x + d.y * d.y;
  if (length2 <= 0.0f) return -1.0f;
  const float t = ((v.x - a.x) * d.x + (v.y - a.y) * d.y) / length2;
  if (t <= 0.0f || t >= 1.0f || SamePoint(a, v) || SamePoint(s->end, v)) return -1.0f;
  const RPoint2 foot(a.x + t * d.x, a.y + t * d.y);
  return SamePoint(foot, v) ? t : -1.0f;
}

// A segment's end, as TouchIndex lists it.
struct SegmentEnd {
  RPoint2 at;
  CCurveSeg* seg;
};

// Each outline's segments as they were before any touching was marked: the
// ends, those with a NaN first and the others by height, and the straight
// segments in order. An outline split since is walked as a list instead.
struct TouchIndex {
  ScratchArray<SegmentEnd> ends;  // outline i's are ends[start[i]] up to ends[start[i + 1]]
  ScratchArray<int> start;
  ScratchArray<int> nanEnds;      // how many of outline i's ends come first for a NaN
  ScratchArray<CCurveSeg*> straight;  // outline i's are straight[straightStart[i]] on
  ScratchArray<int> straightStart;
  ScratchArray<bool> split;
};

// False when an allocation fails.
bool NoteTouchIndex(const ScratchArray<Outline>& outlines, TouchIndex& index) {
  const int n = outlines.Count();
  int segments = 0;
  for (int i = 0; i < n; ++i) {
    for (const CCurveSeg* s = outlines.Data()[i].curve->firstSeg; s; s = s->next) ++segments;
  }
  if (!index.ends.Init(segments) || !index.start.Init(n + 1) || !index.nanEnds.Init(n) ||
      !index.straight.Init(segments) || !index.straightStart.Init(n + 1) || !index.split.Init(n)) {
    return false;
  }
  for (int i = 0; i < n; ++i) {
    const int first = index.ends.Count();
    index.start.Push(first);
    index.straightStart.Push(index.straight.Count());
    index.split.Push(false);
    for (CCurveSeg* s = outlines.Data()[i].curve->firstSeg; s; s = s->next) {
      index.ends.Push(SegmentEnd{s->end, s});
      if (s->type == kStraightSeg) index.straight.Push(s);
    }
    SegmentEnd* e = index.ends.Data();
    const auto hasNaN = [](const SegmentEnd& p) { return std::isnan(p.at.x) || std::isnan(p.at.y); };
    SegmentEnd* finite = std::partition(e + first, e + index.ends.Count(), hasNaN);
    index.nanEnds.Push(int(finite - (e + first)));
    std::sort(finite, e + index.ends.Count(), [](const SegmentEnd& p, const SegmentEnd& q) { return p.at.y < q.at.y; });
  }
  index.start.Push(index.ends.Count());
  index.straightStart.Push(index.straight.Count());
  return true;
}

// Marks u and w as meeting at a junction.
void MarkJunction(CCurveSeg* u, CCurveSeg* w) {
  u->flags |= kSegJunction;
  w->flags |= kSegJunction;
}

// What MarkTouchings does for the vertex v (the end of u) and the segment w
// of the other curve, walking its list: 1 when w was split, -1 when the
// split could not be allocated, else 0.
int TouchSegment(CCurveSeg* u, const RPoint2& v, CCurveSeg* w) {
  if (SamePoint(w->end, v)) {
    MarkJunction(u, w);
    return 0;
  }
  if (w->type != kStraightSeg) return 0;
  const float t = ParamOnLine(w, v);
  if (t < 0.0f) return 0;
  if (!w->SplitAt(t)) return -1;
  w->end = v;
  MarkJunction(u, w);
  return 1;
}

// TouchSegment for every segment of the outline b that the index lists,
// unsplit: marks and splits do not depend on one another (a split moves
// only the end of its own segment, and the new part starts at v, so v lies
// neither on it nor at its end), so the ends near v are looked up by height
// (SamePoint holds for none further than twice the tolerance in height) and
// the straight segments are tried in order after them.
int TouchIndexed(CCurveSeg* u, const RPoint2& v, const TouchIndex& index, int b) {
  const SegmentEnd* e = index.ends.Data();
  const int first = index.start.Data()[b], last = index.start.Data()[b + 1];
  const int sorted = first + index.nanEnds.Data()[b];
  for (int k = first; k < sorted; ++k) {
    if (SamePoint(e[k].at, v)) MarkJunction(u, e[k].seg);
  }
  const double tolerance = 2.0 * kJoinTolerance;
  const SegmentEnd* from = std::partition_point(
      e + sorted, e + last, [&](const SegmentEnd& p) { return double(p.at.y) - v.y < -tolerance; });
  for (const SegmentEnd* p = from; p < e + last && double(p->at.y) - v.y <= tolerance; ++p) {
    if (SamePoint(p->at, v)) MarkJunction(u, p->seg);
  }
  int split = 0;
  for (int k = index.straightStart.Data()[b]; k < index.straightStart.Data()[b + 1]; ++k) {
    CCurveSeg* w = index.straight.Data()[k];
    if (SamePoint(w->end, v)) continue;
    const float t = ParamOnLine(w, v);
    if (t < 0.0f) continue;
    if (!w->SplitAt(t)) return -1;
    w->end = v;
    MarkJunction(u, w);
    split = 1;
  }
  return split;
}

// Marks where the outline a touches the outline b without crossing it: each
// vertex of a that lies on a vertex of b, or inside a straight segment of b,
// which is split there. Where two outlines run along each other (shapes that
// share an edge, outlines that rounding laid on each other), these are the
// ends of the shared stretch: cut there, the shared pieces have the same ends
// and the twin is dropped, and the pieces that leave the stretch are judged
// on their own. False when a split cannot be allocated.
bool MarkTouchings(const ScratchArray<Outline>& outlines, int a, int b, TouchIndex& index) {
  const FPRect& hull = outlines.Data()[b].hull;
  for (CCurveSeg* u = outlines.Data()[a].curve->firstSeg; u; u = u->next) {
    const RPoint2 v = u->end;
    if (v.x < hull.xMin - kJoinTolerance || v.x > hull.xMax + kJoinTolerance ||
        v.y < hull.yMin - kJoinTolerance || v.y > hull.yMax + kJoinTolerance) {
      continue;
    }
    // A NaN height is not looked up by height: SamePoint answers for it
    // in its own way.
    if (!index.split.Data()[b] && !std::isnan(v.y)) {
      const int split = TouchIndexed(u, v, index, b);
      if (split < 0) return false;
      if (split > 0) index.split.Data()[b] = true;
      continue;
    }
    for (CCurveSeg* w = outlines.Data()[b].curve->firstSeg; w; w = w->next) {
      const int split = TouchSegment(u, v, w);
      if (split < 0) return false;
      if (split > 0) index.split.Data()[b] = true;
    }
  }
  return true;
}

// MarkTouchings for every pair of curves whose hulls meet, both ways round,
// in order of the first curve, then the second. Splitting a straight segment
// leaves the hulls as they are, and no curve is emptied after the pairs are
// found.
bool MarkAllTouchings(ScratchArray<Outline>& outlines, const ScratchArray<OutlinePair>& meeting) {
  ScratchArray<OutlinePair> pairs;
  TouchIndex index;
  if (!pairs.Init(2 * meeting.Count()) || !NoteTouchIndex(outlines, index)) return false;
  for (int k = 0; k < meeting.Count(); ++k) {
    const OutlinePair p = meeting.Data()[k];
    pairs.Push(p);
    pairs.Push(OutlinePair{p.second, p.first});
  }
  std::sort(pairs.Data(), pairs.Data() + pairs.Count(), InOrder);
  for (int k = 0; k < pairs.Count(); ++k) {
    if (!MarkTouchings(outlines, pairs.Data()[k].first, pairs.Data()[k].second, index)) return false;
  }
  return true;
}

// Decides every curve while all are still whole: a curve with crossing ends
// is cut into pieces, each classified by the region beside it; a curve that
// crosses nothing is kept when it bounds the region (turned to have it on its
// left, but by the nesting rule), else emptied later.
bool ClassifyPieces(ScratchArray<Outline>& outlines, FillRule rule, ScratchArray<Piece>& pieces) {
  // Each piece ends at a junction.
  int segments = 0, junctions = 0;
  for (int i = 0; i < outlines.Count(); ++i) {
    for (const CCurveSeg* s = outlines.Data()[i].curve->firstSeg; s; s = s->next) {
      ++segments;
      if (s->flags & kSegJunction) ++junctions;
    }
  }
  WindingTable table;
  if (!pieces.Init(junctions) || !NoteWindingTable(outlines, segments, table)) return false;
  HullGrid reach;
  if (!NoteReaches(outlines, reach)) return false;
  const Region region{outlines, table, reach, rule};
  for (int i = 0; i < outlines.Count(); ++i) {
    Outline& o = outlines.Data()[i];
    CCurve* c = o.curve;
    if (!c->firstSeg) continue;
    CCurveSeg* junction = nullptr;
    for (CCurveSeg* s = c->firstSeg; s && !junction; s = s->next) {
      if (s->flags & kSegJunction) junction = s;
    }
    if (!junction) {
      const int side = WholeCurveSide(region, c);
      o.fate = side == 0 ? kEmptied : side < 0 && rule != FillRule::kNesting ? kTurned : kWhole;
      continue;
    }
    o.fate = kInPieces;
    // Round the ring from the segment after the first junction.
    CCurveSeg* s = junction;
    do {
      const RPoint2 start = s->end;
      CCurveSeg* first = s->next ? s->next : c->firstSeg;
      int count = 1;
      CCurveSeg* last = first;
      while (!(last->flags & kSegJunction)) {
        last = last->next ? last->next : c->firstSeg;
        ++count;
      }
      CCurveSeg* middle = first;
      for (int k = 0; k < count / 2; ++k) middle = middle->next ? middle->next : c->firstSeg;
      const int keep = RegionSide(region, middle);
      RPoint2 mid;
      middle->EvaluatePoint(0.5f, mid);
      if (!pieces.Push(Piece{first, last, start, last->end, mid, i, keep, kLoose})) return false;
      s = last;
    } while (s != junction);
  }
  return true;
}

// Reverses a detached chain that starts at `start`; returns its new head.
CCurveSeg* ReverseChain(CCurveSeg* first, const RPoint2& start) {
  CCurve holder;
  holder.start = start;
  holder.SetSegments(first);
  holder.Reverse();
  CCurveSeg* head = holder.firstSeg;
  holder.firstSeg = nullptr;
  return head;
}

// Takes the segments out of every curve that was cut and splits them into
// the pieces; dropped pieces are destroyed, reversed ones turned. Curves that
// crossed nothing and bound nothing are emptied, those with the region on
// their right turned.
void CutPieces(ScratchArray<Outline>& outlines, ScratchArray<Piece>& pieces) {
  for (int i = 0; i < outlines.Count(); ++i) {
    const Outline& o = outlines.Data()[i];
    CCurve* c = o.curve;
    if (o.fate == kTurned) {
      c->Reverse();
    } else if (o.fate == kEmptied) {
      DestroySegmentChain(c->firstSeg);
      c->firstSeg = nullptr;
    } else if (o.fate == kInPieces) {
      CCurveSeg* last = c->LastSegment();
      last->next = c->firstSeg;
      c->firstSeg->prev = last;
      c->firstSeg = nullptr;
    }
  }
  Piece* p = pieces.Data();
  for (int k = 0; k < pieces.Count(); ++k) {
    p[k].first->prev = nullptr;
    p[k].last->next = nullptr;
  }
  for (int k = 0; k < pieces.Count(); ++k) {
    if (p[k].keep == 0) {
      DestroySegmentChain(p[k].first);
      p[k].first = p[k].last = nullptr;
      p[k].state = kEmitted;
    } else if (p[k].keep < 0) {
      p[k].first = ReverseChain(p[k].first, p[k].start);
      std::swap(p[k].start, p[k].end);
    }
  }
}


// Kept pieces ordered by the x of their start, for finding the piece that
// continues a loop.
struct PieceIndex {
  const ScratchArray<Piece>* pieces;
  ScratchArray<int>* order;

  const Piece& At(int k) const { return pieces->Data()[order->Data()[k]]; }

  // The first loose piece starting at p, or -1.
  int StartingAt(const RPoint2& p) const {
    int lo = 0, hi = order->Count();
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (At(mid).start.x < p.x - kJoinTolerance) {
        lo = mid + 1;
      } else {
        hi = mid;
      }
    }
    for (int k = lo; k < order->Count() && At(k).start.x <= p.x + kJoinTolerance; ++k) {
      if (At(k).state == kLoose && SamePoint(At(k).start, p)) return order->Data()[k];
    }
    return -1;
  }
};

// Drops the second of two kept pieces that trace the same stretch the same
// way: where two outlines run along each other, both bound the region.
void DropTwinPieces(ScratchArray<Piece>& pieces, const PieceIndex& index) {
  Piece* p = pieces.Data();
  for (int k = 0; k < index.order->Count(); ++k) {
    Piece& a = p[index.order->Data()[k]];
    if (a.state != kLoose) continue;
    for (int m = k + 1; m < index.order->Count() && index.At(m).start.x <= a.start.x + kJoinTolerance; ++m) {
      Piece& b = p[index.order->Data()[m]];
      if (b.state == kLoose && SamePoint(a.start, b.start) && SamePoint(a.end, b.end) &&
          a.middle.Distance(b.middle) <= kNearCopyDistance) {
        DestroySegmentChain(b.first);
        b.first = b.last = nullptr;
        b.state = kEmitted;
      }
    }
  }
}

// Where the loops go as they are made.
struct UnionLoopSink {
  CCurveGroup* head = nullptr;
  CCurveGroup* tail = nullptr;
};

// Makes one loop of the pieces path[from..count) and appends it to the sink,
// unless it is a sliver. False when an allocation fails (the pieces stay).
bool EmitLoop(ScratchArray<Piece>& pieces, const ScratchArray<Outline>& outlines, const int* path,
              int from, int count, UnionLoopSink& sink) {
  Piece* p = pieces.Data();
  const Piece& head = p[path[from]];
  CCurveGroup* node = NewLoopNode(*outlines.Data()[head.outline].curve, head.start, head.first);
  if (!node) return false;
  for (int k = from; k < count; ++k) {
    if (k > from) node->curve->AppendSegments(p[path[k]].first);
    p[path[k]].state = kEmitted;
  }
  if (ThinnerThan(*node->curve, kSliverWidth)) {
    delete node;
  } else {
    AppendNode(&sink.head, &sink.tail, node);
  }
  return true;
}

// Joins the kept pieces into loops. A loop that comes back to the start of
// a piece already on it closes there, so touching lobes part. A loop that
// finds no piece to continue with (a crossing the search missed) is closed
// as it stands. False when an allocation fails.
bool JoinPieces(ScratchArray<Piece>& pieces, const ScratchArray<Outline>& outlines,
                const PieceIndex& index, ScratchArray<int>& path, UnionLoopSink& sink) {
  Piece* p = pieces.Data();
  for (int k = 0; k < index.order->Count(); ++k) {
    const int seed = index.order->Data()[k];
    if (p[seed].state != kLoose) continue;
    path.Truncate(0);
    path.Push(seed);
    p[seed].state = kInPath;
    RPoint2 at = p[seed].end;
    while (path.Count() > 0) {
      int back = -1;
      for (int m = 0; m < path.Count() && back < 0; ++m) {
        if (SamePoint(p[path.Data()[m]].start, at)) back = m;
      }
      if (back >= 0) {
        if (!EmitLoop(pieces, outlines, path.Data(), back, path.Count(), sink)) return false;
        path.Truncate(back);
        continue;
      }
      const int next = index.StartingAt(at);
      if (next < 0) {
        if (!EmitLoop(pieces, outlines, path.Data(), 0, path.Count(), sink)) return false;
        path.Truncate(0);
        continue;
      }
      path.Push(next);
      p[next].state = kInPath;
      at = p[next].end;
    }
  }
  return true;
}

// Destroys what an interrupted union still holds outside the chain.
CCurveGroup* Abandon(CCurveGroup* chain, ScratchArray<Piece>* pieces, UnionLoopSink* sink, bool* ok) {
  *ok = false;
  if (pieces) {
    for (int k = 0; k < pieces->Count(); ++k) {
      Piece& p = pieces->Data()[k];
      if (p.state != kEmitted) DestroySegmentChain(p.first);
    }
  }
  if (sink) delete sink->head;
  delete chain;
  return nullptr;
}

}  // namespace

namespace {

float CurveLength(const CCurve& curve) {
  float length = 0.0f;
  for (const CCurveSeg* s = curve.firstSeg; s; s = s->next) length += s->Length();
  return length;
}

float MeanWidthOver(const CCurve& curve, float length) {
  return length > 0.0f ? std::fabs(curve.SignedArea()) / length : 0.0f;
}

}  // namespace

float MeanWidth(const CCurve& curve) { return MeanWidthOver(curve, CurveLength(curve)); }

bool ThinnerThan(const CCurve& curve, float width) {
  const float length = CurveLength(curve);
  // An area sum beyond width * length by 1% on either side stays on that
  // side through its rounding to a float and the rounded quotient; the
  // product must lie well above the smallest normal float for that.
  const double limit = double(width) * length;
  double area = 0, error = 0;
  if (std::isfinite(length) && limit >= 1e-30 && std::isfinite(limit) && EstimateSignedArea(curve, &area, &error)) {
    if (std::fabs(area) - error >= 1.01 * limit) return false;
    if (std::fabs(area) + error <= 0.99 * limit) return true;
  }
  return MeanWidthOver(curve, length) < width;
}

CCurveGroup* UniteOutlines(CCurveGroup* chain, FillRule rule, bool* ok) {
  if (!chain) return nullptr;
  ScratchArray<Outline> outlines;
  if (!outlines.Init(16) || !CollectOutlines(chain, outlines)) return Abandon(chain, nullptr, nullptr, ok);
  // By the even-odd rule a near copy cancels the area it shares with the
  // first: both count.
  if (rule != FillRule::kEvenOdd && !DropNearCopies(outlines)) return Abandon(chain, nullptr, nullptr, ok);
  ScratchArray<OutlinePair> meeting;
  Crossing* all = FindAllCrossings(outlines, rule == FillRule::kNesting, meeting, ok);
  if (!*ok) return Abandon(chain, nullptr, nullptr, ok);
  // Without crossings nesting curves all bound the region, as drawn. By the
  // other rules a curve inside another may bound nothing or need turning.
  if (!all && rule == FillRule::kNesting) return DropEmptyNodes(chain);
  const int split = SplitAtCrossings(&all);
  MarkJunctions(all);
  DestroyCrossings(all);
  if (!split || !MarkAllTouchings(outlines, meeting)) return Abandon(chain, nullptr, nullptr, ok);

  AssignSigns(outlines, rule);
  ScratchArray<Piece> pieces;
  ScratchArray<int> order;
  ScratchArray<int> path;
  if (!ClassifyPieces(outlines, rule, pieces) || !order.Init(pieces.Count()) ||
      !path.Init(pieces.Count())) {
    return Abandon(chain, nullptr, nullptr, ok);
  }
  // Nothing below allocates until the loops are made.
  CutPieces(outlines, pieces);
  for (int k = 0; k < pieces.Count(); ++k) {
    if (pieces.Data()[k].state == kLoose) order.Push(k);
  }
  const Piece* p = pieces.Data();
  std::sort(order.Data(), order.Data() + order.Count(), [p](int a, int b) { return p[a].start.x < p[b].start.x; });
  const PieceIndex index{&pieces, &order};
  DropTwinPieces(pieces, index);
  UnionLoopSink sink;
  if (!JoinPieces(pieces, outlines, index, path, sink)) return Abandon(chain, &pieces, &sink, ok);
  chain = DropEmptyNodes(chain);
  if (!sink.head) return chain;
  for (CCurveGroup* n = sink.head; n; n = n->next) n->curve->ClearSegmentFlags(kSegJunction);
  // The loops' pieces end where crossings cut segments, sometimes a hair
  // after a vertex: cleaning removes such stubs.
  CCurveGroup* loops = CleanupTree(sink.head, ok);
  if (!*ok) {
    delete loops;
    delete chain;
    return nullptr;
  }
  if (!chain) return loops;
  if (loops) chain->AppendSiblings(loops);
  return chain;
}
