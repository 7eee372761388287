#include "curves/offset.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "curves/cleanup.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/growable_array.h"
#include "curves/hull_grid.h"
#include "curves/loops.h"
#include "curves/outline_union.h"
#include "curves/segment.h"
#include "geometry/solve.h"

namespace {

// A turn wider than this (cosine) gets a rounded join of two quadratics
// instead of one.
constexpr float kRightAngleCosine = -0.001f;

// Whether offsetting a curve of orientation c by d moves it into itself.
bool IsInward(int c, float d) {
  const int s = FloatSign(d);
  return s != 0 && c == s;
}
bool IsOutward(int c, float d) {
  const int s = FloatSign(d);
  return s != 0 && c == -s;
}

RPoint2 UnitTangent(const CCurveSeg* s, float t) {
  RPoint2 d;
  s->Tangent(t, &d.x, &d.y);
  d.Normalize();
  return d;
}

// The segment after s in a closed curve wraps round to the first.
const CCurveSeg* Successor(const CCurveSeg* s, const CCurve* c, bool closed) {
  if (s->next) return s->next;
  return closed ? c->firstSeg : nullptr;
}
const CCurveSeg* Predecessor(const CCurveSeg* s, const CCurve* c, bool closed) {
  if (s->prev) return s->prev;
  return closed ? c->LastSegment() : nullptr;
}

// Control point of a rounded join: where the tangent line at p meets the one
// at q (their middle when the lines are parallel).
RPoint2 JoinControl(const RPoint2& p, const RPoint2& u, const RPoint2& q, const RPoint2& v) {
  RPoint2 x;
  if (!IntersectLines(p, u, q, v, &x.x, &x.y)) x = (p + q) * 0.5f;
  return x;
}

// Appends seg to e after *last, e's last segment (null while e is empty), and
// makes it the last: the offset curve grows at its tail without a walk along
// its list for every segment.
void AppendAt(CCurve* e, CCurveSeg** last, CCurveSeg* seg) {
  if (*last)
    seg->InsertAfter(*last);
  else
    e->AppendSegment(seg);
  *last = seg;
}

bool AppendQuad(CCurve* e, CCurveSeg** last, const RPoint2& ctrl, const RPoint2& end) {
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  if (!q) return false;
  q->ctrl = ctrl;
  q->end = end;
  AppendAt(e, last, q);
  return true;
}

// Joins the offset of s (whose last offset segment is g) to the offset of n
// at the vertex between them: a rounded join where the offset opens a gap,
// a bevel (trimmed later by TrimJoin) where the offsets overlap.
bool AppendJoin(CCurve* e, CCurveSeg** last, const CCurveSeg* g, const CCurveSeg* s, const CCurveSeg* n,
                float d) {
  const RPoint2 t1 = UnitTangent(s, 1.0f);
  const RPoint2 t0 = UnitTangent(n, 0.0f);
  const float cosTurn = t1 * t0;
  if (cosTurn >= kJoinCosine) return true;
  const RPoint2 v = s->end;
  const RPoint2 j = v + d * RPoint2(-t0.y, t0.x);
  if (FloatSign(t0.Cross(t1)) != FloatSign(d)) {
    CCurveSeg* bevel = new (std::nothrow) CCurveSeg(j.x, j.y);
    if (!bevel) return false;
    bevel->flags = kSegBevelJoin;
    AppendAt(e, last, bevel);
    return true;
  }
  if (cosTurn > kRightAngleCosine) return AppendQuad(e, last, JoinControl(g->end, t1, j, t0), j);
  // Wider than a right angle: two quadratics through the point M on the
  // bisector at distance |d| from the vertex.
  RPoint2 m = t0 + t1;
  m.Normalize();
  const RPoint2 mid = v + d * RPoint2(-m.y, m.x);
  return AppendQuad(e, last, JoinControl(g->end, t1, mid, m), mid) &&
         AppendQuad(e, last, JoinControl(j, t0, mid, m), j);
}

// Offset segments and joins of every segment of p, in a new curve; null on
// allocation failure.
CCurve* OffsetSegments(const CCurve* p, float d, bool closed) {
  CCurve* e = new (std::nothrow) CCurve();
  if (!e) return nullptr;
  e->color = p->color;
  e->depth = p->depth;
  bool failed = false;
  CCurveSeg* last = nullptr;
  for (const CCurveSeg* s = p->firstSeg; s && !failed; s = s->next) {
    RPoint2 start;
    CCurveSeg* f = s->OffsetCopy(d, &start.x, &start.y);
    if (!f) {
      failed = true;
      break;
    }
    if (s == p->firstSeg) e->start = start;
    AppendAt(e, &last, f);
    // The trimmed join leaves the part of f after the crossing (or what
    // precedes the cut, when nothing of f is left) at the tail.
    CCurveSeg* g = TrimJoin(e, f);
    if (g) last = g;
    const CCurveSeg* n = Successor(s, p, closed);
    failed = !g || (n && !AppendJoin(e, &last, g, s, n, d));
  }
  if (!failed) return e;
  delete e;
  return nullptr;
}

// Unlinks and destroys every node of a flat chain that `keep` rejects;
// returns the new head.
template <class Keep>
CCurveGroup* FilterChain(CCurveGroup* chain, Keep keep) {
  CCurveGroup* head = chain;
  for (CCurveGroup* n = chain; n;) {
    CCurveGroup* next = n->next;
    if (!keep(n)) {
      if (n == head) head = next;
      n->Unlink();
      delete n;
    }
    n = next;
  }
  return head;
}

// Destroys the nodes of the forest whose curve has no segments left, with
// their subtrees; returns the new head.
CCurveGroup* DropEmptyCurves(CCurveGroup* chain) {
  chain = FilterChain(chain, [](const CCurveGroup* n) { return n->curve && n->curve->firstSeg; });
  for (CCurveGroup* n = chain; n; n = n->next) {
    if (n->firstChild) DropEmptyCurves(n->firstChild);
  }
  return chain;
}

// Keeps the loops of the offset of a closed curve of orientation c whose
// direction fits the offset: inward only loops turning like the source;
// outward the loops turning the other way (the pieces the offset turned
// inside out), plus same-turning loops at least as large as the source.
CCurveGroup* FilterByOrientation(CCurveGroup* chain, const CCurve* p, int c, float d) {
  const bool inward = IsInward(c, d);
  const bool outward = IsOutward(c, d);
  if (!inward && !outward) return chain;
  const FPRect src = p->GetBounds();
  return FilterChain(chain, [&](const CCurveGroup* n) {
    const int l = FloatSign(n->curve->SignedArea());
    if (inward) return l == c;
    if (l != c) return true;
    const FPRect b = n->curve->GetBounds();
    return FloatCompare(b.GetHeight(), src.GetHeight()) >= 0 &&
           FloatCompare(b.GetWidth(), src.GetWidth()) >= 0;
  });
}

// Appends the chain after *tail (it becomes the whole result when there is
// none yet) and moves *tail to its last node, so that a long result is never
// walked again to find its end.
void AppendChain(CCurveGroup** head, CCurveGroup** tail, CCurveGroup* chain) {
  if (!chain) return;
  if (*tail) {
    (*tail)->AppendSiblings(chain);
  } else {
    *head = chain;
  }
  for (*tail = chain; (*tail)->next; *tail = (*tail)->next) {
  }
}

// Appends the offsets of a chain and, below every curve that survives, of its
// children to the flat result from *head to *tail.
void OffsetChainInto(const CCurveGroup* chain, float d, CCurveGroup** head, CCurveGroup** tail, bool* ok) {
  for (const CCurveGroup* n = chain; n && *ok; n = n->next) {
    if (!n->curve) continue;
    CCurveGroup* r = OffsetCurve(n->curve, d, ok);
    if (!r) continue;
    AppendChain(head, tail, r);
    OffsetChainInto(n->firstChild, d, head, tail, ok);
  }
}

// The offsets of a chain and of the children of its surviving curves, all in
// one flat chain.
CCurveGroup* OffsetChain(const CCurveGroup* chain, float d, bool* ok) {
  CCurveGroup* result = nullptr;
  CCurveGroup* tail = nullptr;
  OffsetChainInto(chain, d, &result, &tail, ok);
  if (*ok) return result;
  delete result;
  return nullptr;
}

// Keeps the curves of a nested offset forest that bound its filled region.
// A place is filled where the orientations of the curves around it
// (counter-clockwise +1, clockwise -1) add up to more than 0; `outside` is that
// sum just outside the chain. Normally outer curves and holes alternate and
// all stay. But when a ring is thinner than twice the distance, its grown hole
// comes to enclose its shrunk outline: the ring is gone, so both curves go,
// while the islands inside them stay (they move up into the dropped curve's
// place). Returns the new head.
CCurveGroup* KeepFilledBoundaries(CCurveGroup* chain, int outside) {
  CCurveGroup* head = chain;
  for (CCurveGroup* n = chain; n;) {
    CCurveGroup* next = n->next;
    const int inside = outside + (n->curve ? FloatSign(n->curve->SignedArea()) : 0);
    if (n->firstChild) KeepFilledBoundaries(n->firstChild, inside);
    if ((inside > 0) == (outside > 0)) {
      for (CCurveGroup* after = n; CCurveGroup* kid = n->firstChild; after = kid) {
        kid->Unlink();
        kid->InsertAfter(after);
      }
      if (n == head) head = n->next;
      n->Unlink();
      delete n;
    }
    n = next;
  }
  return head;
}

// How far outside a curve's hull a point may lie for ContainsPoint to look
// at it: well beyond the tolerance by which it accepts a point outside.
constexpr float kContainsMargin = 0.001f;

// The source forest as the stray test asks about it again and again: each
// curve's hull, closure and orientation, and each segment's hull and start,
// noted once, with grids that offer a point only the curves whose hulls may
// hold it and the segments whose hulls come within reach of it.
struct SourceCurve {
  const CCurve* curve;
  int orientation;  // FloatSign of the signed area
  bool closed;
  RayBands* bands;  // of a closed curve, when they pay
};

struct SourceSegment {
  const CCurveSeg* segment;
  RPoint2 start;
  int curve;  // its curve in Source::curves
};

struct Source {
  float reach = 0;  // how near the outline counts as near: half the offset distance
  ScratchArray<SourceCurve> curves;
  ScratchArray<FPRect> curveHulls;
  ScratchArray<SourceSegment> segments;
  ScratchArray<FPRect> segmentHulls;
  HullGrid curveGrid;    // by hull, widened by kContainsMargin
  HullGrid segmentGrid;  // by hull, widened by the reach

  Source() = default;
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source() {
    for (int k = 0; k < curves.Count(); ++k) DestroyRayBands(curves.Data()[k].bands);
  }

  // The source of an offset by d. False when an allocation fails.
  bool Note(const CCurveGroup* forest, float d) {
    reach = 0.5f * std::fabs(d);
    const int curveCount = forest->CountNodes(), segmentCount = forest->CountSegments();
    if (!curves.Init(curveCount) || !curveHulls.Init(curveCount) || !segments.Init(segmentCount) ||
        !segmentHulls.Init(segmentCount)) {
      return false;
    }
    for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
      if (n->curve && !NoteCurve(n->curve)) return false;
    }
    return curveGrid.Note(curveHulls.Data(), curveHulls.Count(), kContainsMargin) &&
           segmentGrid.Note(segmentHulls.Data(), segmentHulls.Count(), reach);
  }

 private:
  bool NoteCurve(const CCurve* c) {
    const FPRect hull = c->GetHullBounds();
    SourceCurve sc{c, FloatSign(c->SignedArea()), c->IsClosed() != 0, nullptr};
    bool ok = true;
    if (sc.closed) sc.bands = NoteRayBands(*c, hull, &ok);
    if (!ok) return false;
    if (!curves.Push(sc)) {
      DestroyRayBands(sc.bands);
      return false;
    }
    if (!curveHulls.Push(hull)) return false;
    RPoint2 start = c->start;
    for (const CCurveSeg* s = c->firstSeg; s; s = s->next) {
      FPRect segmentHull;
      s->GetHullBounds(segmentHull);
      if (!segments.Push({s, start, curves.Count() - 1}) || !segmentHulls.Push(segmentHull)) return false;
      start = s->end;
    }
    return true;
  }
};

// Whether p lies more than `reach` outside the rectangle (false for NaN sides).
bool BeyondReach(const FPRect& r, const RPoint2& p, float reach) {
  return p.x < r.xMin - reach || p.x > r.xMax + reach || p.y < r.yMin - reach || p.y > r.yMax + reach;
}

// Whether p lies within the reach of the source's outline (each segment taken
// as 16 chords; segments whose hull, or whose curve's hull, is farther away
// are skipped).
bool NearOutline(const Source& source, const RPoint2& p) {
  constexpr int kChords = 16;
  const float reach = source.reach;
  return source.segmentGrid.VisitNear(p, [&](int k) {
    const SourceSegment& ss = source.segments.Data()[k];
    const FPRect& hull = source.segmentHulls.Data()[k];
    const bool close = p.x >= hull.xMin - reach && p.x <= hull.xMax + reach && p.y >= hull.yMin - reach &&
                       p.y <= hull.yMax + reach;
    if (!close || BeyondReach(source.curveHulls.Data()[ss.curve], p, reach)) return false;
    RPoint2 a = ss.start;
    for (int i = 1; i <= kChords; ++i) {
      RPoint2 b;
      ss.segment->EvaluatePoint(float(i) / kChords, b);
      // Distance from p to the chord ab: project p onto it, clamped to the ends.
      const RPoint2 e = b - a;
      const float len2 = e * e;
      const float t = len2 > 0 ? std::clamp(((p - a) * e) / len2, 0.0f, 1.0f) : 0.0f;
      const RPoint2 gap = a + t * e - p;
      if (gap * gap <= reach * reach) return true;
      a = b;
    }
    return false;
  });
}

// Whether p lies in the region the source fills: the orientations of the
// curves around it (counter-clockwise +1, clockwise -1) do not cancel out
// (the input need not be oriented yet). The sum does not depend on the order
// the curves come in.
bool InFilledRegion(const Source& source, const RPoint2& p) {
  int winding = 0;
  source.curveGrid.VisitNear(p, [&](int k) {
    const SourceCurve& sc = source.curves.Data()[k];
    if (sc.closed && sc.curve->ContainsPoint(p.x, p.y, source.curveHulls.Data()[k], sc.bands) == 0) {
      winding += sc.orientation;
    }
    return false;
  });
  return winding != 0;
}

// Whether a loop is no wider than `width` on average: twice its area over
// its perimeter (a strip of width w and length l has area w·l and perimeter
// about 2·l; a circle of radius r gives r).
bool IsNarrowLoop(const CCurve* loop, float width) {
  float perimeter = 0;
  for (const CCurveSeg* s = loop->firstSeg; s; s = s->next) perimeter += s->Length();
  return std::fabs(loop->SignedArea()) <= width * perimeter;
}

// Whether a loop of the offset of `source` by d is a stray: a narrow loop
// (on average at most |d| wide) with a point on the wrong side of the source
// (outside its region when d > 0 shrinks it, inside when d < 0 grows it) or
// within |d|/2 of its outline. Every point of a true offset lies |d| away
// from the source on the side the offset moves to; such loops are slivers
// left where offset pieces cross almost tangentially or fold back, or where
// the two sides of a stroke thinner than 2|d| pass each other.
// Loops on average thinner than twice the 0.01 nudge that separates loops at
// crossings are strays wherever they lie: they enclose next to nothing.
// Open curves have no side and are left alone.
bool IsStrayLoop(const CCurve* loop, const Source& source, float d) {
  if (!loop->IsClosed() || !IsNarrowLoop(loop, std::fabs(d))) return false;
  if (IsNarrowLoop(loop, kSliverWidth)) return true;
  const bool inside = d > 0;
  for (const CCurveSeg* s = loop->firstSeg; s; s = s->next) {
    for (float t : {0.0f, 0.25f, 0.5f, 0.75f}) {
      RPoint2 p;
      s->EvaluatePoint(t, p);
      if (InFilledRegion(source, p) != inside || NearOutline(source, p)) return true;
    }
  }
  return false;
}

// Destroys the stray loops of an offset forest, innermost first, so that a
// stray whose only children were strays goes too; a loop that keeps children
// stays. Returns the new head.
CCurveGroup* DropStrayLoops(CCurveGroup* chain, const Source& source, float d) {
  for (CCurveGroup* n = chain; n; n = n->next) {
    if (n->firstChild) DropStrayLoops(n->firstChild, source, d);
  }
  return FilterChain(chain, [&](const CCurveGroup* n) {
    return n->firstChild || !IsStrayLoop(n->curve, source, d);
  });
}

// Hull bounds of the curves of a top-level chain (nodes without a curve do
// not count).
FPRect ChainHullBounds(const CCurveGroup* chain) {
  FPRect r;
  r.SetEmpty();
  for (const CCurveGroup* n = chain; n; n = n->next) {
    if (n->curve) r.Union(n->curve->GetHullBounds());
  }
  return r;
}

// Splits a quadratic where its offset by d has cusps: where the radius of
// curvature equals |d| on the side the offset moves to. Between the cusps
// the offset runs backwards (a swallowtail) and one offset quadratic through
// the offset ends and middle would bulge round it instead; split there, the
// offsets of the outer pieces cross at the tail's base and the backward piece
// comes off as a loop of the wrong orientation. With P(t) = A·t² + B·t + S,
// P' × P'' = 2·(B × A) is constant, so the radius |P'|³ / |2·(B × A)| equals
// |d| where |2A·t + B|² = (|d|·|2·(B × A)|)^(2/3), a quadratic in t.
// Returns the number of splits made, or -1 when one cannot be allocated.
int SplitAtOffsetCusps(CQuadSeg* q, float d) {
  const RPoint2 s = q->GetStart();
  const RPoint2 a = s - 2.0f * q->ctrl + q->end;
  const RPoint2 b = 2.0f * (q->ctrl - s);
  const float bend = 2.0f * b.Cross(a);
  if (FloatSign(bend) == 0 || FloatSign(bend) != FloatSign(d)) return 0;
  const float speed2 = static_cast<float>(std::cbrt(std::pow(std::fabs(double(d) * bend), 2.0)));
  float roots[2];
  const int n = SolveQuadratic(4.0f * (a * a), 4.0f * (a * b), b * b - speed2, roots);
  float cuts[2];
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (FloatSign(roots[i]) == 1 && FloatCompare(roots[i], 1.0f) == -1) cuts[count++] = roots[i];
  }
  if (count == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);
  if (count == 2 && FloatCompare(cuts[0], cuts[1]) == 0) count = 1;
  // The later cut first: this segment keeps the part before it.
  if (count == 2 && !q->SplitAt(cuts[1])) return -1;
  if (count > 0 && !q->SplitAt(count == 2 ? cuts[0] / cuts[1] : cuts[0])) return -1;
  return count;
}

void SplitTightBends(CCurveGroup* forest, float d, bool* ok) {
  for (CCurveGroup* n = forest; n && *ok; n = NextInForest(n, forest)) {
    for (CCurveSeg* s = n->curve ? n->curve->firstSeg : nullptr; s && *ok; s = s->next) {
      if (s->type != kQuadSeg) continue;
      // The pieces of a split have their cusps at their ends: skip them.
      const int splits = SplitAtOffsetCusps(static_cast<CQuadSeg*>(s), d);
      *ok = splits >= 0;
      for (int k = 0; k < splits; ++k) s = s->next;
    }
  }
}

// Tidies a copy of the input for offsetting: cleaned, crossings separated,
// short corner segments removed, nested and oriented. Null when nothing is
// left (the copy is then destroyed).
CCurveGroup* PrepareForOffset(CCurveGroup* g, float d, bool* ok) {
  g->RoundCoordinates();
  g = CleanupTree(g, ok);
  if (g) ResolveSelfCrossingsTree(g, ok);
  if (g) {
    g->RoundCoordinates();
    g = CleanupTree(g, ok);
  }
  if (g) {
    // A loop that encloses next to nothing (the sliver a self-crossing
    // leaves between two nudged joints) has no side to move to: its offset
    // would be a ring round it, which merges with the offsets near it.
    g->Flatten();
    g = FilterChain(g, [](const CCurveGroup* n) {
      return !n->curve->IsClosed() || !ThinnerThan(*n->curve, kSliverWidth);
    });
  }
  if (g) {
    g = g->RebuildByContainment(ok)->Root();
    g->NormalizeOrientation();
    g = RemoveShortSegmentsForest(g, d, ok);
  }
  if (g) SplitTightBends(g, d, ok);
  return g;
}

// Whether direction b runs back along direction a: within the largest turn
// that gets no join (about 5.1 degrees) of a reversed. False when either has
// no length.
bool TurnsBack(const RPoint2& a, const RPoint2& b) {
  const double dot = double(a.x) * b.x + double(a.y) * b.y;
  return dot <= -double(kJoinCosine) * std::hypot(a.x, a.y) * std::hypot(b.x, b.y) && dot < 0;
}

}  // namespace

CCurveSeg* TrimJoin(CCurve*, CCurveSeg* f) {
  CCurveSeg* bevel = f->prev;
  if (!bevel || !(bevel->flags & kSegBevelJoin)) return f;
  CCurveSeg* r = bevel->prev;
  if (!r) return f;
  float tr[2], ts[2];
  if (r->Intersect(f, tr, ts) != 1) return f;
  if (FloatSign(tr[0]) != 0) {
    if (!r->SplitAt(tr[0])) return nullptr;
  } else {
    r = r->prev;
    if (!r) return f;
  }
  CCurveSeg* s = f;
  if (FloatSign(ts[0]) == 1) {
    if (FloatCompare(ts[0], 1.0f) != 0 && !s->SplitAt(ts[0])) return nullptr;
    s = s->next;
  }
  // Drop the tail of r, the bevel and the head of f.
  while (r->next != s) {
    CCurveSeg* gone = r->next;
    gone->Unlink();
    delete gone;
  }
  return s ? s : r;
}

CCurveGroup* OffsetCurve(const CCurve* p, float d, bool* ok) {
  const int c = FloatSign(p->SignedArea());
  const float reach = std::fabs(d);
  if (IsInward(c, d)) {
    const FPRect hull = p->GetHullBounds();
    if (hull.GetWidth() < reach || hull.GetHeight() < reach) return nullptr;
  }
  const bool closed = p->IsClosed();
  CCurve* e = OffsetSegments(p, d, closed);
  if (!e) {
    *ok = false;
    return nullptr;
  }
  if (closed && e->firstSeg) e->LastSegment()->end = e->start;
  e->RoundCoordinates();
  CCurveGroup* loops = nullptr;
  CCurveGroup* node = nullptr;
  if (Cleanup(e) < 0) *ok = false;
  if (*ok) loops = ResolveSelfCrossings(e, ok);
  if (*ok) node = new (std::nothrow) CCurveGroup();
  if (!node) {
    *ok = false;
    delete loops;
    delete e;
    return nullptr;
  }
  node->SetCurve(e);
  CCurveGroup* chain = nullptr;
  CCurveGroup* tail = nullptr;
  AppendChain(&chain, &tail, loops);
  AppendChain(&chain, &tail, node);
  if (!closed) return FilterChain(chain, [](const CCurveGroup* n) { return !n->curve->IsClosed(); });
  return FilterByOrientation(chain, p, c, d);
}


bool KeepSegment(const CCurveSeg* seg, float d) {
  if (FloatCompare(seg->Length(), std::fabs(d)) == 1) return true;
  const CCurve* c = seg->curve;
  const bool closed = c && c->IsClosed();
  const CCurveSeg* p = Predecessor(seg, c, closed);
  const CCurveSeg* n = Successor(seg, c, closed);
  if (!p || !n) return true;
  // Short segments next to a corner that the offset closes would only fold
  // over; a corner closes when it turns to the side of the offset.
  const int side = FloatSign(d);
  const RPoint2 in = p->DerivativePoint(1.0f), first = seg->DerivativePoint(0.0f);
  const RPoint2 last = seg->DerivativePoint(1.0f), out = n->DerivativePoint(0.0f);
  const int before = FloatSign(in.Cross(first));
  if (before != 0 && before == side) return false;
  const int after = FloatSign(last.Cross(out));
  if (after != 0 && after == side) return false;
  // A short segment where the outline runs back over itself (a hairline
  // spur or a zig-zag, which encloses nothing) goes too: the side such a
  // turn takes is a matter of rounding, and its offset would swing a join
  // all the way round the turn, across the outline it came from.
  return !(TurnsBack(in, first) || TurnsBack(first, last) || TurnsBack(last, out));
}

int RemoveShortSegments(CCurve* curve, float d) {
  if (FloatCompare(std::fabs(d), kShortSegmentDistance) == 1) return 0;
  const bool closed = curve->IsClosed();
  for (CCurveSeg* s = curve->firstSeg; s;) {
    if (KeepSegment(s, d)) {
      s = s->next;
      continue;
    }
    CCurveSeg* last = curve->LastSegment();
    if (closed && s == curve->firstSeg && last != s) curve->start = last->end;
    if (closed && s == last && s->prev) s->prev->end = s->end;
    CCurveSeg* next = s->Unlink();
    delete s;
    s = next;
  }
  return Cleanup(curve) < 0 ? -1 : 1;
}

CCurveGroup* OffsetForest(CCurveGroup* chain, float d, bool* ok) {
  CCurveGroup* flat = OffsetChain(chain, d, ok);
  return flat ? CleanupTree(flat, ok) : nullptr;
}

CCurveGroup* RemoveShortSegmentsForest(CCurveGroup* chain, float d, bool* ok) {
  if (!chain) return nullptr;
  chain = chain->Root();
  for (CCurveGroup* n = chain; n; n = NextInForest(n, chain)) {
    if (n->curve && RemoveShortSegments(n->curve, d) < 0) *ok = false;
  }
  return DropEmptyCurves(chain);
}

CCurveGroup* OffsetGroup(const CCurveGroup* forest, float d, bool* ok) {
  bool fine = true;
  if (!ok) ok = &fine;
  if (!forest || FloatSign(d) == 0) return nullptr;
  const FPRect hull = ChainHullBounds(forest);
  if (hull.GetWidth() < d || hull.GetHeight() < d) return nullptr;
  CCurveGroup* g = forest->Copy();
  if (!g) {
    *ok = false;
    return nullptr;
  }
  g = PrepareForOffset(g, d, ok);
  CCurveGroup* h = g && *ok ? OffsetForest(g, d, ok) : nullptr;
  if (h) {
    h->RoundCoordinates();
    h = CleanupTree(h, ok);
  }
  if (h) h = MergeSiblingPairs(h, ok);
  if (h) h = KeepFilledBoundaries(h->RebuildByContainment(ok), 0);
  delete g;
  Source source;
  if (h && !source.Note(forest, d)) *ok = false;
  if (h && *ok) h = DropStrayLoops(h, source, d);
  if (*ok) return h;
  delete h;
  return nullptr;
}
