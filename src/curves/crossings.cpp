#include "curves/crossings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "base/block_alloc.h"
#include "curves/curve.h"
#include "curves/intersect.h"
#include "curves/growable_array.h"
#include "curves/segment.h"
#include "curves/segment_prefetch.h"

namespace {

bool IsInterior(float t) { return FloatSign(t) == 1 && FloatCompare(t, 1.0f) == -1; }

// The segment before seg, wrapping from the first to the last of a closed curve.
CCurveSeg* PreviousSegment(const CCurveSeg* seg) {
  if (seg->prev) return seg->prev;
  if (seg->curve && seg->curve->IsClosed()) {
    CCurveSeg* last = seg->curve->LastSegment();
    return last != seg ? last : nullptr;
  }
  return nullptr;
}

// The segment after seg, wrapping from the last to the first of a closed curve.
CCurveSeg* NextSegment(const CCurveSeg* seg) {
  if (seg->next) return seg->next;
  if (seg->curve && seg->curve->IsClosed()) {
    CCurveSeg* first = seg->curve->firstSeg;
    return first != seg ? first : nullptr;
  }
  return nullptr;
}

// The tangent as a unit vector (cubic tangents are raw derivatives).
RPoint2 CrossingTangent(const CCurveSeg* seg, float t) {
  RPoint2 d;
  seg->Tangent(t, &d.x, &d.y);
  d.Normalize();
  return d;
}

// Whether (x, tX) and (y, tY) name the same place on the outline: the same
// segment at the same parameter, or the end of one and the start of the next.
bool SamePosition(const CCurveSeg* x, float tX, const CCurveSeg* y, float tY) {
  if (x == y) return FloatCompare(tX, tY) == 0;
  if (Follows(x, y)) return FloatCompare(tX, 1.0f) == 0 && FloatSign(tY) == 0;
  if (Follows(y, x)) return FloatCompare(tY, 1.0f) == 0 && FloatSign(tX) == 0;
  return false;
}

bool SameCrossing(const Crossing& p, const Crossing& q) {
  return (SamePosition(p.segA, p.tA, q.segA, q.tA) && SamePosition(p.segB, p.tB, q.segB, q.tB)) ||
         (SamePosition(p.segA, p.tA, q.segB, q.tB) && SamePosition(p.segB, p.tB, q.segA, q.tA));
}

// A record's reference to one of its segments, for finding the records that
// refer to a given segment.
struct SegRef {
  const CCurveSeg* seg;
  int record;  // position in the list
};

// The segments whose positions can be the same place as a position on s: s
// and the segments that follow it or that it follows.
int Neighbourhood(const CCurveSeg* s, const CCurveSeg* out[5]) {
  int n = 0;
  out[n++] = s;
  if (s->next) out[n++] = s->next;
  if (s->prev) out[n++] = s->prev;
  if (s->curve && !s->next) out[n++] = s->curve->firstSeg;
  if (s->curve && !s->prev) out[n++] = s->curve->LastSegment();
  return n;
}

// Whether an earlier kept record is the same crossing as records[i]. A
// record that is the same crossing refers to a segment in the neighbourhood
// of records[i]'s segA, so only the records that refer to one of those are
// compared.
bool RepeatsKept(Crossing* const* records, const bool* kept, const SegRef* refs, int refCount, int i) {
  const CCurveSeg* near[5];
  const int n = Neighbourhood(records[i]->segA, near);
  for (int k = 0; k < n; ++k) {
    const SegRef* from = std::lower_bound(refs, refs + refCount, near[k], [](const SegRef& r, const CCurveSeg* s) {
      return std::less<const CCurveSeg*>()(r.seg, s);
    });
    for (const SegRef* r = from; r != refs + refCount && r->seg == near[k] && r->record < i; ++r) {
      if (kept[r->record] && SameCrossing(*records[r->record], *records[i])) return true;
    }
  }
  return false;
}

// Removes every record that repeats an earlier kept one. Crossings at a
// vertex are found once on each of the segments that meet there, and those
// records need not be neighbours in the list. Returns the list, or null after
// destroying it when an allocation fails.
Crossing* Dedupe(Crossing* list, bool* ok) {
  int count = 0;
  for (Crossing* r = list; r; r = r->next) ++count;
  if (count < 2) return list;
  ScratchArray<Crossing*> records;
  ScratchArray<SegRef> refs;
  ScratchArray<bool> kept;
  if (!records.Init(count) || !refs.Init(2 * count) || !kept.Init(count)) {
    DestroyCrossings(list);
    *ok = false;
    return nullptr;
  }
  int i = 0;
  for (Crossing* r = list; r; r = r->next, ++i) {
    records.Push(r);
    kept.Push(true);
    refs.Push(SegRef{r->segA, i});
    refs.Push(SegRef{r->segB, i});
  }
  SegRef* ref = refs.Data();
  std::sort(ref, ref + refs.Count(), [](const SegRef& p, const SegRef& q) {
    if (p.seg != q.seg) return std::less<const CCurveSeg*>()(p.seg, q.seg);
    return p.record < q.record;
  });
  Crossing* const* rec = records.Data();
  bool* keep = kept.Data();
  Crossing* tail = rec[0];
  for (i = 1; i < count; ++i) {
    keep[i] = !RepeatsKept(rec, keep, ref, refs.Count(), i);
    if (keep[i]) {
      tail->next = rec[i];
      tail = rec[i];
    }
  }
  tail->next = nullptr;
  for (i = 1; i < count; ++i) {
    if (!keep[i]) delete rec[i];
  }
  return list;
}

// A segment's control hull, widened so that the intersection solvers'
// parameter tolerance can never reach past it.
struct SegBox {
  CCurveSeg* seg;
  int index;  // position in its curve
  int side;   // 0 first curve, 1 second curve
  FPRect r;
};

struct SegPair {
  int i, j;  // positions of a and b in their curves
  CCurveSeg* a;
  CCurveSeg* b;
};

// The box of the segment at `index` of its curve. With `hull`, adds the
// segment's hull to it, as CCurve::GetHullBounds does.
SegBox BoxOf(CCurveSeg* s, int index, int side, FPRect* hull) {
  SegBox box{s, index, side, FPRect()};
  s->GetHullBounds(box.r);
  if (hull) hull->Union(box.r);
  const float pad = 0.001f + 0.0005f * std::max(box.r.GetWidth(), box.r.GetHeight());
  box.r.Inset(-pad);
  return box;
}

// Appends the boxes of the curve's segments. With `hull`, also finds the
// curve's hull as CCurve::GetHullBounds does, in the same walk.
bool AddBoxes(const CCurve* curve, int side, ScratchArray<SegBox>& boxes, FPRect* hull = nullptr) {
  int index = 0;
  if (hull) hull->InitToPoint(curve->start);
  for (CCurveSeg* s = curve->firstSeg; s; s = s->next, ++index) {
    if (!boxes.Push(BoxOf(s, index, side, hull))) return false;
  }
  return true;
}

bool BoxesMeet(const FPRect& a, const FPRect& b) {
  return !(a.xMin > b.xMax || b.xMin > a.xMax || a.yMin > b.yMax || b.yMin > a.yMax);
}

// Keeps only the boxes of each curve that meet the span of the other curve's
// boxes: the rest can pair with nothing. When a small curve meets a large
// one, the sweep then sorts and scans only the stretch of the large one
// that comes near it. The boxes kept stay in order.
void DropDistantBoxes(ScratchArray<SegBox>& boxes) {
  SegBox* box = boxes.Data();
  const int n = boxes.Count();
  FPRect span[2];
  bool any[2] = {false, false};
  for (int k = 0; k < n; ++k) {
    const FPRect& b = box[k].r;
    // The sweep's comparisons treat a NaN side in their own way: keep all.
    if (!std::isfinite(b.xMin) || !std::isfinite(b.xMax) || !std::isfinite(b.yMin) || !std::isfinite(b.yMax)) return;
    FPRect& r = span[box[k].side];
    if (!any[box[k].side]) {
      r = box[k].r;
      any[box[k].side] = true;
      continue;
    }
    r.xMin = std::min(r.xMin, box[k].r.xMin);
    r.xMax = std::max(r.xMax, box[k].r.xMax);
    r.yMin = std::min(r.yMin, box[k].r.yMin);
    r.yMax = std::max(r.yMax, box[k].r.yMax);
  }
  if (!any[0] || !any[1]) {
    boxes.Truncate(0);
    return;
  }
  int kept = 0;
  for (int k = 0; k < n; ++k) {
    if (BoxesMeet(box[k].r, span[1 - box[k].side])) box[kept++] = box[k];
  }
  boxes.Truncate(kept);
}

bool ByXMin(const SegBox& p, const SegBox& q) { return p.r.xMin < q.r.xMin; }

bool AllFinite(const ScratchArray<SegBox>& boxes) {
  for (int k = 0; k < boxes.Count(); ++k) {
    const FPRect& r = boxes.Data()[k].r;
    if (!std::isfinite(r.xMin) || !std::isfinite(r.xMax) || !std::isfinite(r.yMin) || !std::isfinite(r.yMax)) {
      return false;
    }
  }
  return true;
}

bool PushPair(const SegBox& p, const SegBox& q, bool self, ScratchArray<SegPair>& pairs) {
  const SegBox& first = (self ? p.index < q.index : p.side == 0) ? p : q;
  const SegBox& second = &first == &p ? q : p;
  return pairs.Push(SegPair{first.index, second.index, first.seg, second.seg});
}

// Every pair of boxes of one list, sorted by xMin, that overlap: each box
// meets the later ones that start before it ends.
bool SweepOneList(SegBox* box, int n, bool self, ScratchArray<SegPair>& pairs) {
  for (int m = 0; m < n; ++m) {
    const SegBox& p = box[m];
    for (int k = m + 1; k < n && box[k].r.xMin <= p.r.xMax; ++k) {
      const SegBox& q = box[k];
      if (q.r.yMin > p.r.yMax || p.r.yMin > q.r.yMax) continue;
      if (!self && p.side == q.side) continue;
      if (!PushPair(p, q, self, pairs)) return false;
    }
  }
  return true;
}

// Every box of `from` against the boxes of `to` (both sorted by xMin) that
// start within its x span: at the same xMin when `sameStart`, strictly after
// it otherwise. Run both ways, once with and once without, every overlapping
// pair of finite boxes is found exactly once.
bool SweepAcross(const SegBox* from, int nFrom, const SegBox* to, int nTo, bool sameStart,
                 ScratchArray<SegPair>& pairs) {
  int begin = 0;
  for (int m = 0; m < nFrom; ++m) {
    const SegBox& p = from[m];
    while (begin < nTo && (to[begin].r.xMin < p.r.xMin || (!sameStart && to[begin].r.xMin == p.r.xMin))) ++begin;
    for (int k = begin; k < nTo && to[k].r.xMin <= p.r.xMax; ++k) {
      const SegBox& q = to[k];
      if (q.r.yMin > p.r.yMax || p.r.yMin > q.r.yMax) continue;
      if (!PushPair(p, q, false, pairs)) return false;
    }
  }
  return true;
}

// Pairs of segments whose hulls overlap, found by a sweep along x and
// returned in the order (i, j) that a plain double loop would visit them.
// With `self`, pairs i < j of one curve; otherwise first-curve i against
// second-curve j. Boxes of two curves are swept as two lists, so that a
// stretch of one curve with many boxes side by side is not paired with
// itself only to be passed over; boxes with a NaN side keep the one-list
// sweep, whose comparisons treat NaN in their own way.
bool OverlappingPairs(ScratchArray<SegBox>& boxes, bool self, ScratchArray<SegPair>& pairs) {
  SegBox* box = boxes.Data();
  const int n = boxes.Count();
  if (self || !AllFinite(boxes)) {
    std::sort(box, box + n, ByXMin);
    if (!SweepOneList(box, n, self, pairs)) return false;
  } else {
    // Side 0 first, each side in order of xMin. Noted boxes come so already;
    // the pairs are put in order below, so the order of equal xMin is free.
    const auto bySideAndX = [](const SegBox& p, const SegBox& q) {
      return p.side != q.side ? p.side < q.side : p.r.xMin < q.r.xMin;
    };
    if (!std::is_sorted(box, box + n, bySideAndX)) std::sort(box, box + n, bySideAndX);
    int n0 = 0;
    while (n0 < n && box[n0].side == 0) ++n0;
    if (!SweepAcross(box, n0, box + n0, n - n0, true, pairs) ||
        !SweepAcross(box + n0, n - n0, box, n0, false, pairs)) {
      return false;
    }
  }
  std::sort(pairs.Data(), pairs.Data() + pairs.Count(), [](const SegPair& p, const SegPair& q) {
    return p.i != q.i ? p.i < q.i : p.j < q.j;
  });
  return true;
}

// Intersects every candidate pair; when the first intersection of a pair is a
// real crossing, a record for each intersection goes to the front of the list.
Crossing* CollectCrossings(const ScratchArray<SegPair>& pairs, bool* ok) {
  Crossing* list = nullptr;
  for (int k = 0; k < pairs.Count(); ++k) {
    const SegPair& pair = pairs.Data()[k];
    float ta[kMaxIntersections], tb[kMaxIntersections];
    const int n = pair.a->Intersect(pair.b, ta, tb);
    if (n <= 0 || !IsCrossing(pair.a, ta[0], pair.b, tb[0])) continue;
    for (int h = 0; h < n; ++h) {
      Crossing* r = new (std::nothrow) Crossing();
      if (!r) {
        DestroyCrossings(list);
        *ok = false;
        return nullptr;
      }
      *r = Crossing{{}, ta[h], tb[h], RPoint2(0, 0), RPoint2(0, 0), pair.a, pair.b, list};
      list = r;
    }
  }
  return Dedupe(list, ok);
}

Crossing* FindPairCrossings(CCurve* curve, CCurve* other, bool* ok) {
  ScratchArray<SegBox> boxes;
  ScratchArray<SegPair> pairs;
  const bool self = other == nullptr;
  const int segments = curve->SegmentCount() + (self ? 0 : other->SegmentCount());
  if (!boxes.Init(segments) || !pairs.Init(segments) || !AddBoxes(curve, 0, boxes) || (!self && !AddBoxes(other, 1, boxes))) {
    *ok = false;
    return nullptr;
  }
  if (!self) DropDistantBoxes(boxes);
  if (!OverlappingPairs(boxes, self, pairs)) {
    *ok = false;
    return nullptr;
  }
  return CollectCrossings(pairs, ok);
}

}  // namespace

struct SegmentBoxes : public CBlockObject {
  ScratchArray<SegBox> boxes;  // sorted by xMin
  ScratchArray<float> reach;   // reach[k]: the largest xMax of boxes 0..k
  FPRect span;                 // of every box
  FPRect hull;                 // of the curve, as CCurve::GetHullBounds
  CCurveSeg* last = nullptr;   // of the curve's list

  // The stretch [from, to) of the boxes that can meet r: those before the
  // first whose running xMax reaches r.xMin, and those from the first whose
  // xMin passes r.xMax on, cannot.
  struct Stretch {
    int from, to;
  };
  Stretch Near(const FPRect& r) const {
    const SegBox* box = boxes.Data();
    const float* far = reach.Data();
    const int n = boxes.Count();
    const int from = int(std::lower_bound(far, far + n, r.xMin) - far);
    const auto passes = [](float x, const SegBox& b) { return x < b.r.xMin; };
    return {from, int(std::upper_bound(box + from, box + n, r.xMax, passes) - box)};
  }

  // Appends the boxes of the stretch that meet r, marked as the given side,
  // to `out`; false when it cannot grow.
  bool Meeting(const FPRect& r, Stretch near, int side, ScratchArray<SegBox>* out) const {
    const SegBox* box = boxes.Data();
    for (int k = near.from; k < near.to; ++k) {
      if (!BoxesMeet(box[k].r, r)) continue;
      SegBox b = box[k];
      b.side = side;
      if (!out->Push(b)) return false;
    }
    return true;
  }
};

namespace {

// Re-expresses a parameter of `seg` after seg was split at `at`: the part
// beyond the split now belongs to the new segment that follows seg.
void ReexpressAfterSplit(CCurveSeg* seg, float at, CCurveSeg** ref, float* t) {
  if (*ref != seg) return;
  if (FloatCompare(*t, at) == 1) {
    *ref = seg->next;
    *t = (*t - at) / (1.0f - at);
  } else {
    *t = *t / at;
  }
}

// The records' references to their segments, found by segment: a split then
// re-expresses only the references to the segment it splits instead of
// looking through every record. An open-addressed table maps each segment
// to the chain of references to it; it never grows, since at most two
// segments per record are known at the start and every split adds one.
class SegmentRefs {
 public:
  // False when an allocation fails.
  bool Init(Crossing* list) {
    int records = 0;
    for (Crossing* r = list; r; r = r->next) ++records;
    int size = 16;
    while (size < 8 * records) size *= 2;
    if (!refs_.Init(2 * records) || !slots_.Init(size)) return false;
    for (int k = 0; k < size; ++k) slots_.Push(Slot{nullptr, -1});
    mask_ = size - 1;
    for (Crossing* r = list; r; r = r->next) {
      for (bool b : {false, true}) {
        refs_.Push(Ref{r, b, -1});
        Link(refs_.Count() - 1);
      }
    }
    return true;
  }

  // The references of the record at `index` (its place in the list at Init).
  int RefOf(int index, bool b) const { return 2 * index + (b ? 1 : 0); }

  // Forgets both references of a record that is dropped.
  void Drop(int index) {
    for (bool b : {false, true}) {
      Unlink(RefOf(index, b));
      refs_.Data()[RefOf(index, b)].record = nullptr;
    }
  }

  // The reference now names another segment: moves it to that one's chain.
  void Moved(int ref, const CCurveSeg* from) {
    Unlink(ref, from);
    Link(ref);
  }

  // seg was just split at `at`: every reference to it but those of `except`
  // is re-expressed, and those beyond the split move to the new segment.
  void Split(CCurveSeg* seg, float at, const Crossing* except) {
    Slot& slot = Find(seg);
    int k = slot.head;
    slot.head = -1;
    while (k >= 0) {
      Ref& ref = refs_.Data()[k];
      const int following = ref.next;
      if (ref.record != except) ReexpressAfterSplit(seg, at, SegOf(ref), TOf(ref));
      Link(k);
      k = following;
    }
  }

 private:
  struct Ref {
    Crossing* record;
    bool b;    // segB rather than segA
    int next;  // the next reference to the same segment, or -1
  };
  struct Slot {
    const CCurveSeg* seg;
    int head;
  };

  static CCurveSeg** SegOf(Ref& ref) { return ref.b ? &ref.record->segB : &ref.record->segA; }
  static float* TOf(Ref& ref) { return ref.b ? &ref.record->tB : &ref.record->tA; }

  // The slot of the segment, claimed when it has none yet.
  Slot& Find(const CCurveSeg* seg) {
    std::uintptr_t h = reinterpret_cast<std::uintptr_t>(seg);
    h = (h >> 4) * 0x9E3779B97F4A7C15ull;
    Slot* slot = slots_.Data();
    for (std::uintptr_t k = (h >> 20) & std::uintptr_t(mask_);; k = (k + 1) & std::uintptr_t(mask_)) {
      if (slot[k].seg == seg) return slot[k];
      if (!slot[k].seg) {
        slot[k].seg = seg;
        return slot[k];
      }
    }
  }

  void Link(int k) {
    Ref& ref = refs_.Data()[k];
    Slot& slot = Find(*SegOf(ref));
    ref.next = slot.head;
    slot.head = k;
  }

  void Unlink(int k) { Unlink(k, *SegOf(refs_.Data()[k])); }
  void Unlink(int k, const CCurveSeg* seg) {
    int* link = &Find(seg).head;
    while (*link >= 0 && *link != k) link = &refs_.Data()[*link].next;
    if (*link == k) *link = refs_.Data()[k].next;
  }

  ScratchArray<Ref> refs_;
  ScratchArray<Slot> slots_;
  int mask_ = 0;
};

// Moves one side of record r (at `index` in the list) onto a segment end:
// splits inside the segment, steps to the previous segment at its start.
// Returns 0 on allocation failure and -1 when the position is the start of an
// open curve (no vertex there).
int PlaceAtSegmentEnd(SegmentRefs& refs, int index, Crossing* r, bool b) {
  CCurveSeg** seg = b ? &r->segB : &r->segA;
  float* t = b ? &r->tB : &r->tA;
  if (IsInterior(*t)) {
    CCurveSeg* s = *seg;
    const float at = *t;
    if (!s->SplitAt(at)) return 0;
    refs.Split(s, at, r);
  } else if (FloatSign(*t) == 0) {
    CCurveSeg* p = PreviousSegment(*seg);
    if (!p) return -1;
    CCurveSeg* from = *seg;
    *seg = p;
    refs.Moved(refs.RefOf(index, b), from);
  }
  *t = 1.0f;
  return 1;
}

// Moves seg's end onto p. When seg closes its curve the curve's start moves
// with it: a crossing placed at the closing vertex (or on the last segment
// within the parameter tolerance of its end) may lie a little off that
// vertex, and a curve left open by the move would be relinked as an open
// chain, its loops handed back as open pieces.
void MoveEnd(CCurveSeg* seg, const RPoint2& p) {
  CCurve* c = seg->curve;
  const bool closes = c && !seg->next && c->IsClosed();
  seg->end = p;
  if (closes) c->start = p;
}

}  // namespace

void DestroyCrossings(Crossing* list) {
  while (list) {
    Crossing* next = list->next;
    delete list;
    list = next;
  }
}

int TangentBefore(const CCurveSeg* seg, float t, float* dx, float* dy) {
  if (FloatSign(t) != 0) {
    seg->Tangent(t, dx, dy);
    return 1;
  }
  const CCurveSeg* p = PreviousSegment(seg);
  if (!p) return 0;
  p->Tangent(1.0f, dx, dy);
  return 1;
}

int TangentAfter(const CCurveSeg* seg, float t, float* dx, float* dy) {
  if (FloatCompare(t, 1.0f) != 0) {
    seg->Tangent(t, dx, dy);
    return 1;
  }
  const CCurveSeg* n = NextSegment(seg);
  if (!n) return 0;
  n->Tangent(0.0f, dx, dy);
  return 1;
}

int IsCrossing(const CCurveSeg* a, float tA, const CCurveSeg* b, float tB) {
  const bool aInside = IsInterior(tA);
  const bool bInside = IsInterior(tB);
  if (aInside && bInside) return FloatCompare(CrossingTangent(a, tA) * CrossingTangent(b, tB), 1.0f) != 0;
  if (!aInside && bInside) return IsCrossing(b, tB, a, tA);

  // The incoming direction reversed and the outgoing direction at b's vertex.
  RPoint2 bIn, bOut;
  if (!TangentBefore(b, tB, &bIn.x, &bIn.y) || !TangentAfter(b, tB, &bOut.x, &bOut.y)) return 0;
  bIn = -bIn;
  bIn.Normalize();
  bOut.Normalize();
  if (aInside) {
    // b's outline crosses a when it arrives and leaves on opposite sides of a.
    const RPoint2 da = CrossingTangent(a, tA);
    const RPoint2 n(-da.y, da.x);
    return FloatSign(bIn * n) != FloatSign(bOut * n);
  }
  RPoint2 aIn, aOut;
  if (!TangentBefore(a, tA, &aIn.x, &aIn.y) || !TangentAfter(a, tA, &aOut.x, &aOut.y)) return 0;
  aIn = -aIn;
  aIn.Normalize();
  aOut.Normalize();
  // Both at vertices: b crosses when its two legs lie on different sides of
  // the corner that a's two legs form. When a runs straight through, that
  // corner is a half-plane and the sides are those of a's line.
  if (FloatSign(aIn.Cross(aOut)) == 0 && FloatSign(aIn * aOut) == -1) {
    const int in = FloatSign(aOut.Cross(bIn));
    const int out = FloatSign(aOut.Cross(bOut));
    return in != 0 && out != 0 && in != out;
  }
  return AngleClass(aIn, aOut, bIn) != AngleClass(aIn, aOut, bOut);
}

Crossing* FindSelfCrossings(CCurve* curve, bool* ok) {
  // Cubics that double back along their chord are split first, so that every
  // record below refers to a segment that no longer changes.
  for (CCurveSeg* s = curve->firstSeg; s; s = s->next) {
    if (!s->SplitAtReversal()) {
      *ok = false;
      return nullptr;
    }
  }
  return FindPairCrossings(curve, nullptr, ok);
}

Crossing* FindCrossings(CCurve* curve, CCurve* other, bool* ok) {
  return FindPairCrossings(curve, other, ok);
}

namespace {

// A float's bits as an unsigned key in the float's order (for numbers;
// -0 comes just before +0, which compare equal).
uint32_t OrderKey(float x) {
  uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

// Sorts boxes by xMin. Boxes with equal xMin may come in any order: the
// searches that read the notes find the same pairs either way. Long lists
// are radix sorted, a byte of the key per pass through a second array
// (passes where every key has the same byte are skipped); false when that
// array cannot be allocated.
bool SortByXMin(SegBox* box, int n) {
  if (n < 64) {
    std::sort(box, box + n, [](const SegBox& p, const SegBox& q) { return p.r.xMin < q.r.xMin; });
    return true;
  }
  SegBox* spare = static_cast<SegBox*>(BlockAlloc(std::size_t(n) * sizeof(SegBox), "SortByXMin"));
  if (!spare) return false;
  SegBox* from = box;
  SegBox* to = spare;
  for (int shift = 0; shift < 32; shift += 8) {
    int start[257] = {};
    for (int k = 0; k < n; ++k) ++start[((OrderKey(from[k].r.xMin) >> shift) & 255) + 1];
    if (std::find(start + 1, start + 257, n) != start + 257) continue;
    for (int b = 0; b < 256; ++b) start[b + 1] += start[b];
    for (int k = 0; k < n; ++k) to[start[(OrderKey(from[k].r.xMin) >> shift) & 255]++] = from[k];
    std::swap(from, to);
  }
  if (from != box) std::memcpy(box, from, std::size_t(n) * sizeof(SegBox));
  BlockFree(spare);
  return true;
}

// Completes notes whose boxes and hull are in: sorts the boxes and finds
// their span and running reach. Null (the notes destroyed) when an
// allocation fails (*ok false) or a box is not finite.
SegmentBoxes* FinishNotes(SegmentBoxes* b, bool* ok) {
  if (!b->reach.Init(b->boxes.Count())) {
    delete b;
    *ok = false;
    return nullptr;
  }
  SegBox* box = b->boxes.Data();
  const int n = b->boxes.Count();
  b->last = n > 0 ? box[n - 1].seg : nullptr;
  for (int k = 0; k < n; ++k) {
    if (!IsFinite(box[k].r)) {
      delete b;
      return nullptr;
    }
  }
  if (!SortByXMin(box, n)) {
    delete b;
    *ok = false;
    return nullptr;
  }
  for (int k = 0; k < n; ++k) {
    const FPRect& r = box[k].r;
    if (k == 0) {
      b->span = r;
    } else {
      b->span.xMin = std::min(b->span.xMin, r.xMin);
      b->span.xMax = std::max(b->span.xMax, r.xMax);
      b->span.yMin = std::min(b->span.yMin, r.yMin);
      b->span.yMax = std::max(b->span.yMax, r.yMax);
    }
    b->reach.Push(k == 0 ? r.xMax : std::max(b->reach.Data()[k - 1], r.xMax));
  }
  return b;
}

}  // namespace

SegmentBoxes* NoteSegmentBoxes(const CCurve* curve, bool* ok, int count) {
  SegmentBoxes* b = new (std::nothrow) SegmentBoxes();
  const int expected = count >= 0 ? count : curve->SegmentCount();
  if (!b || !b->boxes.Init(expected) || !AddBoxes(curve, 0, b->boxes, &b->hull)) {
    delete b;
    *ok = false;
    return nullptr;
  }
  return FinishNotes(b, ok);
}

SegmentBoxNotes::SegmentBoxNotes(const CCurve* curve, int expected) : curve_(curve) {
  notes_ = new (std::nothrow) SegmentBoxes();
  failed_ = !notes_ || !notes_->boxes.Init(expected);
}

SegmentBoxNotes::~SegmentBoxNotes() { delete notes_; }

void SegmentBoxNotes::Restart() {
  if (failed_) return;
  notes_->boxes.Truncate(0);
  notes_->hull.InitToPoint(curve_->start);
}

void SegmentBoxNotes::Leave(CCurveSeg* s) {
  if (failed_) return;
  failed_ = !notes_->boxes.Push(BoxOf(s, notes_->boxes.Count(), 0, &notes_->hull));
}

SegmentBoxes* SegmentBoxNotes::Take(bool* ok) {
  if (failed_) {
    *ok = false;
    return nullptr;
  }
  SegmentBoxes* b = notes_;
  notes_ = nullptr;
  return FinishNotes(b, ok);
}

void DestroySegmentBoxes(SegmentBoxes* boxes) { delete boxes; }

int NotedSegmentCount(const SegmentBoxes& boxes) { return boxes.boxes.Count(); }

FPRect NotedHull(const SegmentBoxes& boxes) { return boxes.hull; }

FPRect NotedSpan(const SegmentBoxes& boxes) { return boxes.span; }

CCurveSeg* NotedLastSegment(const SegmentBoxes& boxes) { return boxes.last; }

void PrefetchNotedSegments(const SegmentBoxes& boxes) {
  const SegBox* box = boxes.boxes.Data();
  for (int k = 0; k < boxes.boxes.Count(); ++k) PrefetchSegment(box[k].seg);
}

// The boxes of each curve that meet the span of the other's, as
// DropDistantBoxes keeps them, taken from the noted boxes; the sweep then
// finds the same pairs.
Crossing* FindCrossings(CCurve*, CCurve*, const SegmentBoxes& curveBoxes, const SegmentBoxes& otherBoxes,
                        bool* ok) {
  if (curveBoxes.boxes.Count() == 0 || otherBoxes.boxes.Count() == 0) return nullptr;
  const SegmentBoxes::Stretch near[2] = {curveBoxes.Near(otherBoxes.span), otherBoxes.Near(curveBoxes.span)};
  // Room for every box of both stretches: the boxes are collected in one
  // scan, without growing.
  const int room = (near[0].to - near[0].from) + (near[1].to - near[1].from);
  if (room == 0) return nullptr;
  ScratchArray<SegBox> boxes;
  if (!boxes.Init(room) || !curveBoxes.Meeting(otherBoxes.span, near[0], 0, &boxes)) {
    *ok = false;
    return nullptr;
  }
  // Every pair takes a box from each curve.
  const int first = boxes.Count();
  if (first == 0) return nullptr;
  if (!otherBoxes.Meeting(curveBoxes.span, near[1], 1, &boxes)) {
    *ok = false;
    return nullptr;
  }
  if (boxes.Count() == first) return nullptr;
  ScratchArray<SegPair> pairs;
  if (!pairs.Init(boxes.Count()) || !OverlappingPairs(boxes, false, pairs)) {
    *ok = false;
    return nullptr;
  }
  return CollectCrossings(pairs, ok);
}

int SplitAtCrossings(Crossing** list) {
  if (!*list) return 1;
  SegmentRefs refs;
  if (!refs.Init(*list)) return 0;
  Crossing** link = list;
  for (int index = 0; Crossing* r = *link; ++index) {
    const int a = PlaceAtSegmentEnd(refs, index, r, false);
    const int b = a == 1 ? PlaceAtSegmentEnd(refs, index, r, true) : a;
    if (b == 0) return 0;
    if (b < 0) {
      refs.Drop(index);
      *link = r->next;
      delete r;
      continue;
    }
    MoveEnd(r->segA, r->segB->end);
    link = &r->next;
  }
  for (Crossing* r = *list; r; r = r->next) {
    r->pointA = r->segA->end;
    r->pointB = r->segB->end;
  }
  return 1;
}
