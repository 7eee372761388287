// The straight segment, which is also the base of the curved kinds: its
// geometry, the operations shared by every kind and the list operations.
#include "curves/segment.h"

#include <cmath>

#include "base/text_io.h"
#include "curves/curve.h"

// Derived constructors overwrite type; every link starts null.
CCurveSeg::CCurveSeg()
    : type(kStraightSeg), flags(0), end(0, 0), next(nullptr), prev(nullptr), curve(nullptr),
      edge(nullptr) {}

CCurveSeg::CCurveSeg(float x, float y) : CCurveSeg() { end = RPoint2(x, y); }

// The destructor leaves the neighbours' next and prev untouched, so a linked segment must be
// unlinked before it is deleted alone.
CCurveSeg::~CCurveSeg() = default;

void CCurveSeg::CopyFieldsFrom(const CCurveSeg& other) {
  flags = other.flags;
  end = other.end;
}

CCurveSeg* CCurveSeg::Clone() const {
  CCurveSeg* s = new (std::nothrow) CCurveSeg();
  if (s) s->CopyFieldsFrom(*this);
  return s;
}

void CCurveSeg::GetHullBounds(FPRect& r) const {
  r.InitToPoint(GetStart());
  r.Union(end);
}

// A straight segment coincides with its hull, so both bounds are the chord's box.
void CCurveSeg::GetBounds(FPRect& r) const { GetHullBounds(r); }

// A straight segment is monotonic in y, so it never has an interior extremum.
int CCurveSeg::YExtremumParam(float, float*) const { return 0; }

float CCurveSeg::SplitCoords(float t, float startX, float startY, float leftX[3], float leftY[3],
                             float rightX[3], float rightY[3]) const {
  // Only slots 0 and 1 of each array are filled. For t = 0.25 from (0,0) to (4,8): left
  // (0,0)–(1,2), right (1,2)–(4,8).
  const float x = startX + t * (end.x - startX);
  const float y = startY + t * (end.y - startY);
  leftX[0] = startX;
  leftY[0] = startY;
  leftX[1] = rightX[0] = x;
  leftY[1] = rightY[0] = y;
  rightX[1] = end.x;
  rightY[1] = end.y;
  return y;
}

void CCurveSeg::Transform(const CMatrix& m) { m.MapInPlace(end.x, end.y); }

void CCurveSeg::Evaluate(float t, float* x, float* y) const {
  const RPoint2 s = GetStart();
  if (x) *x = s.x + t * (end.x - s.x);
  if (y) *y = s.y + t * (end.y - s.y);
}

// Unit direction from start to end; the raw difference when it has no length.
static RPoint2 ChordDirection(const CCurveSeg& seg) {
  RPoint2 d = seg.end - seg.GetStart();
  d.Normalize(1.0f);
  return d;
}

// The unit chord direction, whatever the length; OffsetPoint therefore returns a unit tangent for
// straight segments.
void CCurveSeg::Derivative(float, RPoint2& d) const { d = ChordDirection(*this); }

void CCurveSeg::Tangent(float, float* dx, float* dy) const {
  const RPoint2 d = ChordDirection(*this);
  *dx = d.x;
  *dy = d.y;
}

// A zero second derivative makes OffsetPoint return before any curvature term.
void CCurveSeg::SecondDerivative(float, RPoint2& d2) const { d2 = RPoint2(0, 0); }

float CCurveSeg::Length() const { return GetStart().Distance(end); }

int CCurveSeg::SplitAt(float t) {
  CCurveSeg* right = new (std::nothrow) CCurveSeg(end.x, end.y);
  if (!right) return 0;
  right->flags = flags;
  RPoint2 split;
  // The split point is evaluated while end still holds the old end; the new segment already
  // carries it.
  EvaluatePoint(t, split);
  end = split;
  right->InsertAfter(this);
  return 1;
}

// A straight segment cannot run back along its chord; CQuadSeg inherits this too.
int CCurveSeg::SplitAtReversal() { return 1; }

int CCurveSeg::IsStraight() const { return 1; }

// No control points to swap; CQuadSeg inherits this, since a reversed quadratic keeps its control
// point.
void CCurveSeg::ReverseControls() {}

// The segment before this one in its closed curve: prev, or the curve's last.
static const CCurveSeg* PreviousWrapped(const CCurveSeg& seg) {
  if (seg.prev) return seg.prev;
  return seg.curve ? seg.curve->LastSegment() : nullptr;
}

// The segment after this one in its closed curve: next, or the curve's first.
static const CCurveSeg* NextWrapped(const CCurveSeg& seg) {
  if (seg.next) return seg.next;
  return seg.curve ? seg.curve->firstSeg : nullptr;
}

int CCurveSeg::YDirectionBefore(float t) const {
  if (FloatSign(t) == 0) {
    const CCurveSeg* p = PreviousWrapped(*this);
    // A vertex reports the direction of the stretch that arrives at it; the p != this check stops
    // a one-segment curve from asking itself. A chord rising from y = 0 to y = 5 gives −1 here and
    // +1 after.
    if (p && p != this) return p->YDirectionBefore(1.0f);
  }
  return -FloatSign(end.y - GetStart().y);
}

int CCurveSeg::YDirectionAfter(float t) const {
  if (FloatCompare(t, 1.0f) == 0) {
    const CCurveSeg* n = NextWrapped(*this);
    if (n && n != this) return n->YDirectionAfter(0.0f);
  }
  return FloatSign(end.y - GetStart().y);
}

// For a chord from (0,0) to (4,0) and d = 2 the normal is (0,1), so the copy runs from (0,2) to
// (4,2); its flags are 0.
CCurveSeg* CCurveSeg::OffsetCopy(float d, float* startX, float* startY) const {
  const RPoint2 s = GetStart();
  const RPoint2 u = ChordDirection(*this);
  const RPoint2 shift = RPoint2(-u.y, u.x) * d;
  CCurveSeg* seg = new (std::nothrow) CCurveSeg(end.x + shift.x, end.y + shift.y);
  if (!seg) return nullptr;
  *startX = s.x + shift.x;
  *startY = s.y + shift.y;
  return seg;
}

// The offset point moves along the left normal; the derivative of the offset
// curve is D scaled by (1 - d·k), k the signed curvature (D × K)/|D|³, which
// shortens it where the curve turns toward the offset side.
void CCurveSeg::OffsetPoint(float t, float d, RPoint2& point, RPoint2& tangent) const {
  RPoint2 p;
  EvaluatePoint(t, p);
  RPoint2 deriv;
  Derivative(t, deriv);
  RPoint2 normal(-deriv.y, deriv.x);
  normal.Normalize(d);
  point = p + normal;

  RPoint2 k;
  SecondDerivative(t, k);
  tangent = deriv;
  if (FloatSign(k.Mag()) == 0) return;
  const double len2 = double(deriv.x) * deriv.x + double(deriv.y) * deriv.y;
  const double cross = double(deriv.x) * k.y - double(deriv.y) * k.x;
  if (len2 <= 0 || cross == 0) return;  // zero curvature: the offset runs parallel
  // |D|³ / (D × K); the scale (radius − d)/radius equals 1 − d·k: for radius 10 and d = 2 the
  // derivative shrinks to 0.8 of its length.
  const double radius = std::pow(len2, 1.5) / cross;  // signed radius of curvature
  tangent = deriv * float((radius - d) / radius);
}

CCurveSeg* CCurveSeg::ElevateDegree() const {
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  if (!q) return nullptr;
  // A control at the chord's midpoint traces the same line at uniform speed: (0,0)–(4,2) gets
  // control (2,1).
  q->ctrl = (GetStart() + end) * 0.5f;
  q->end = end;
  q->flags = flags;
  return q;
}

void CCurveSeg::GetCubicControls(RPoint2 pts[4]) const {
  const RPoint2 s = GetStart();
  const RPoint2 d = end - s;
  pts[0] = s;
  pts[1] = s + d * 0.33333334f;
  pts[2] = s + d * 0.6666667f;
  pts[3] = end;
}

float CCurveSeg::AreaTerm() const {
  const RPoint2 s = GetStart();
  // Summed over a closed curve this gives twice the signed area: the square (0,0), (1,0), (1,1),
  // (0,1) gives terms 0, 0, 2 and 0.
  return (s.x - end.x) * (s.y + end.y);
}

bool CCurveSeg::WriteRecord(std::FILE* f, int code, const RPoint2* pts, int count) const {
  // Lines of code, version 1, flags, then one line per point; the first failed write ends the
  // record where it stands.
  if (!WriteIntLine(f, code) || !WriteIntLine(f, 1) || !WriteUnsignedLine(f, flags)) return false;
  for (int i = 0; i < count; ++i) {
    if (!WriteFloat2Line(f, pts[i].x, pts[i].y)) return false;
  }
  return true;
}

bool CCurveSeg::ReadRecord(std::FILE* f, RPoint2* const* pts, int count) {
  int version = 0;
  unsigned readFlags = 0;
  if (!ReadInt(f, &version) || !ReadUnsigned(f, &readFlags)) return false;
  // Points are buffered and assigned only after every read succeeds, so a failure leaves the
  // segment unchanged; count may be at most 3, and the version is read but not checked.
  RPoint2 values[3];
  for (int i = 0; i < count; ++i) {
    if (!ReadFloat2(f, &values[i].x, &values[i].y)) return false;
  }
  flags = readFlags;
  for (int i = 0; i < count; ++i) *pts[i] = values[i];
  return true;
}

bool CCurveSeg::Write(std::FILE* f) const { return WriteRecord(f, kCodeStraight, &end, 1); }

bool CCurveSeg::Read(std::FILE* f) {
  RPoint2* pts[] = {&end};
  return ReadRecord(f, pts, 1);
}

// Unlike Evaluate, both outputs are written unconditionally and must not be null.
void CCurveSeg::GetStart(float* x, float* y) const {
  const RPoint2 s = GetStart();
  *x = s.x;
  *y = s.y;
}

// An unlinked segment, such as one from OffsetCopy, has no curve and reports (0,0), which is why
// OffsetCopy hands back its start separately.
RPoint2 CCurveSeg::StartOfList() const { return curve ? curve->start : RPoint2(0, 0); }

int CCurveSeg::GetControlPoints(RPoint2 pts[4]) const {
  int n = 0;
  pts[n++] = GetStart();
  // The casts rely on the constructors having set type to match the class: 2 points for straight,
  // 3 for quadratic, 4 for cubic.
  if (type == kQuadSeg) pts[n++] = static_cast<const CQuadSeg*>(this)->ctrl;
  if (type == kCubicSeg) {
    pts[n++] = static_cast<const CCubicSeg*>(this)->ctrl1;
    pts[n++] = static_cast<const CCubicSeg*>(this)->ctrl2;
  }
  pts[n++] = end;
  return n;
}

void CCurveSeg::EvaluatePoint(float t, RPoint2& p) const { Evaluate(t, &p.x, &p.y); }

RPoint2 CCurveSeg::DerivativePoint(float t) const {
  RPoint2 d;
  Derivative(t, d);
  return d;
}

RPoint2 CCurveSeg::OffsetPointOnly(float t, float d) const {
  RPoint2 point, tangent;
  OffsetPoint(t, d, point, tangent);
  return point;
}

// This must be unlinked: its old neighbours are not patched. firstSeg needs no update, since this
// ends up after p.
void CCurveSeg::InsertAfter(CCurveSeg* p) {
  curve = p->curve;
  prev = p;
  next = p->next;
  if (next) next->prev = this;
  p->next = this;
}

void CCurveSeg::InsertBefore(CCurveSeg* p) {
  curve = p->curve;
  next = p;
  prev = p->prev;
  if (prev) {
    prev->next = this;
  } else if (curve && curve->firstSeg == p) {
    curve->firstSeg = this;
  }
  p->prev = this;
}

// Clearing curve as well makes GetStart of the unlinked segment (0,0); returning the old next lets
// a walk continue. edge is left as it was.
CCurveSeg* CCurveSeg::Unlink() {
  CCurveSeg* after = next;
  if (prev) {
    prev->next = next;
  } else if (curve && curve->firstSeg == this) {
    curve->firstSeg = next;
  }
  if (next) next->prev = prev;
  next = prev = nullptr;
  curve = nullptr;
  return after;
}

// Follows only next, so it must be given the first segment of a chain; null does nothing.
void DestroySegmentChain(CCurveSeg* first) {
  while (first) {
    CCurveSeg* after = first->next;
    delete first;
    first = after;
  }
}
