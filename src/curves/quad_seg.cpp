// The quadratic Bézier segment: start S (the previous end), control C, end E.
// Polynomial form A·t² + B·t + S with A = S − 2C + E and B = 2(C − S).
#include <cmath>

#include "curves/segment.h"

CQuadSeg::CQuadSeg() : ctrl() { type = kQuadSeg; }

// Expanding (1−t)²S + 2t(1−t)C + t²E gives these coefficients; for S (0,0), C (1,2), E (2,0) they
// are A (0,−4) and B (2,4).
void CQuadSeg::Coefficients(RPoint2& a, RPoint2& b, RPoint2& s) const {
  s = GetStart();
  a = s - ctrl * 2.0f + end;
  b = (ctrl - s) * 2.0f;
}

// CopyFieldsFrom copies only flags and end, so the control point is copied here; the links stay
// null from the constructor.
CCurveSeg* CQuadSeg::Clone() const {
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  if (!q) return nullptr;
  q->CopyFieldsFrom(*this);
  q->ctrl = ctrl;
  return q;
}

// The curve lies in the triangle S, C, E, so this box contains it but can be looser than
// GetBounds.
void CQuadSeg::GetHullBounds(FPRect& r) const {
  r.InitToPoint(GetStart());
  r.Union(ctrl);
  r.Union(end);
}

// The extremum of one axis lies at −B/(2A) of that axis.
static bool AxisExtremum(float a, float b, float* t) {
  // The derivative 2A·t + B vanishes at t = −B/(2A); a zero A means the axis is linear and has no
  // interior extremum, and only t strictly inside (0, 1) counts because the ends are already in
  // the box.
  const float twoA = 2.0f * a;
  if (FloatSign(twoA) == 0) return false;
  *t = -b / twoA;
  return FloatSign(*t) == 1 && FloatCompare(*t, 1.0f) == -1;
}

// Starts from the two ends and adds each axis's interior extremum: for S (0,0), C (1,2), E (2,0)
// the y extremum at t = 0.5 is y = 1, so the box is 1 high where the hull is 2.
void CQuadSeg::GetBounds(FPRect& r) const {
  RPoint2 a, b, s;
  Coefficients(a, b, s);
  r.InitToPoint(s);
  r.Union(end);
  float t = 0;
  RPoint2 p;
  if (AxisExtremum(a.x, b.x, &t)) {
    EvaluatePoint(t, p);
    r.Union(p);
  }
  if (AxisExtremum(a.y, b.y, &t)) {
    EvaluatePoint(t, p);
    r.Union(p);
  }
}

// dy/dt is proportional to (1−t)·c + t·a, which is zero at t = −c/(a−c); equal signs mean y is
// monotonic, and a flat end gives t = 0 or 1. For start 0, control 2, end 0: c = 2, a = −2, t =
// 0.5.
int CQuadSeg::YExtremumParam(float startY, float* t) const {
  const float c = ctrl.y - startY;
  const float a = end.y - ctrl.y;
  if (FloatSign(c) == 0) {
    *t = 0;
    return 1;
  }
  if (FloatSign(a) == 0) {
    *t = 1;
    return 1;
  }
  if ((a > 0) == (c > 0)) return 0;
  *t = -c / (a - c);
  return 1;
}

// de Casteljau on one coordinate triple.
static float SplitTriple(float t, float p0, float p1, float p2, float left[3], float right[3]) {
  // The left triple covers [0, t] and the right [t, 1]; both share p012, the point at t. For 0, 2,
  // 0 at t = 0.5 both halves meet at 1.
  const float p01 = p0 + t * (p1 - p0);
  const float p12 = p1 + t * (p2 - p1);
  const float p012 = p01 + t * (p12 - p01);
  left[0] = p0;
  left[1] = p01;
  left[2] = p012;
  right[0] = p012;
  right[1] = p12;
  right[2] = p2;
  return p012;
}

float CQuadSeg::SplitCoords(float t, float startX, float startY, float leftX[3], float leftY[3],
                            float rightX[3], float rightY[3]) const {
  // Clamping keeps both halves on the segment; a NaN t becomes 0, since fmax returns its non-NaN
  // argument.
  t = std::fmin(std::fmax(t, 0.0f), 1.0f);
  SplitTriple(t, startX, ctrl.x, end.x, leftX, rightX);
  return SplitTriple(t, startY, ctrl.y, end.y, leftY, rightY);
}

// The start is not stored here, so it moves only with the previous segment's end or the curve's
// start.
void CQuadSeg::Transform(const CMatrix& m) {
  m.MapInPlace(ctrl.x, ctrl.y);
  m.MapInPlace(end.x, end.y);
}

// The stored points are returned exactly at t = 0 and t = 1; other values go through the clamped
// split, so t beyond the ends gives the nearer end point.
void CQuadSeg::Evaluate(float t, float* x, float* y) const {
  const RPoint2 s = GetStart();
  RPoint2 p = s;
  if (FloatCompare(t, 1.0f) == 0) {
    p = end;
  } else if (FloatSign(t) != 0) {
    float lx[3], ly[3], rx[3], ry[3];
    p.y = SplitCoords(t, s.x, s.y, lx, ly, rx, ry);
    p.x = lx[2];
  }
  if (x) *x = p.x;
  if (y) *y = p.y;
}

void CQuadSeg::EvaluatePoint(float t, RPoint2& p) const { Evaluate(t, &p.x, &p.y); }

// Unlike the straight segment's unit direction, this derivative keeps its length: 2(C − S) at t =
// 0 and 2(E − C) at t = 1.
void CQuadSeg::Derivative(float t, RPoint2& d) const {
  RPoint2 a, b, s;
  Coefficients(a, b, s);
  d = a * (2.0f * t) + b;
}

void CQuadSeg::Tangent(float t, float* dx, float* dy) const {
  const RPoint2 first = ctrl - GetStart();
  RPoint2 d = first + ((end - ctrl) - first) * t;
  d.Normalize(1.0f);
  *dx = d.x;
  *dy = d.y;
}

void CQuadSeg::SecondDerivative(float, RPoint2& d2) const {
  RPoint2 a, b, s;
  Coefficients(a, b, s);
  d2 = a * 2.0f;
}

// The control polygon's length, which bounds the arc length from above: √5 + √5 ≈ 4.47 for S
// (0,0), C (1,2), E (2,0).
float CQuadSeg::Length() const { return GetStart().Distance(ctrl) + ctrl.Distance(end); }

// Both halves are computed from the original start, control and end before ctrl and end are
// overwritten; the new segment's start is then the new end. An allocation failure returns before
// anything changes.
int CQuadSeg::SplitWithNew(float t, unsigned newFlags) {
  CQuadSeg* right = new (std::nothrow) CQuadSeg();
  if (!right) return 0;
  const RPoint2 s = GetStart();
  float lx[3], ly[3], rx[3], ry[3];
  SplitCoords(t, s.x, s.y, lx, ly, rx, ry);
  right->flags = newFlags;
  right->ctrl = RPoint2(rx[1], ry[1]);
  right->end = end;
  ctrl = RPoint2(lx[1], ly[1]);
  end = RPoint2(lx[2], ly[2]);
  right->InsertAfter(this);
  return 1;
}

int CQuadSeg::SplitAt(float t) { return SplitWithNew(t, flags); }

int CQuadSeg::SplitAtYExtremum() {
  float t = 0;
  // No extremum, or one at an end, leaves the segment whole; 1 reports that nothing failed.
  if (!YExtremumParam(GetStart().y, &t) || FloatSign(t) != 1 || FloatCompare(t, 1.0f) != -1) return 1;
  return SplitWithNew(t, flags);
}

// The projection onto d is (A·d)t² + (B·d)t + S·d, stationary at t = −(B·d)/(2A·d); with d (0, 1)
// this is the y extremum.
int CQuadSeg::SplitAtDirectionExtremum(const RPoint2& d) {
  RPoint2 a, b, s;
  Coefficients(a, b, s);
  const float den = 2.0f * (a * d);
  if (FloatSign(den) == 0) return 1;
  const float t = -(b * d) / den;
  if (FloatSign(t) != 1 || FloatCompare(t, 1.0f) != -1) return 1;
  return SplitWithNew(t, flags);
}

int CQuadSeg::IsStraight() const {
  const RPoint2 s = GetStart();
  const RPoint2 d = end - s;
  const RPoint2 c = ctrl - s;
  // A zero cross product puts the control on the chord's line, even beyond the end; a zero-length
  // chord counts as straight only when the control coincides with the start too.
  if (FloatSign(d.Mag()) != 0) return FloatSign(d.x * c.y - d.y * c.x) == 0;
  return FloatSign(c.Mag()) == 0;
}

int CQuadSeg::YDirectionBefore(float t) const {
  // At the start the base asks the previous segment in the closed curve.
  if (FloatSign(t) == 0) return CCurveSeg::YDirectionBefore(t);
  float dx = 0, dy = 0;
  Tangent(t, &dx, &dy);
  return -FloatSign(dy);
}

int CQuadSeg::YDirectionAfter(float t) const {
  // At the end the base asks the next segment in the closed curve.
  if (FloatCompare(t, 1.0f) == 0) return CCurveSeg::YDirectionAfter(t);
  float dx = 0, dy = 0;
  Tangent(t, &dx, &dy);
  return FloatSign(dy);
}

// Left unit normal of the tangent at t (zero when the tangent vanishes).
static RPoint2 LeftNormal(const CQuadSeg& q, float t) {
  float dx = 0, dy = 0;
  q.Tangent(t, &dx, &dy);
  return RPoint2(-dy, dx);
}

// Start and end move along the normals at t = 0 and t = 1 and the midpoint is the offset of t =
// 0.5, so the copy matches the offset curve at those three parameters. The outputs stay unwritten
// if allocation fails.
CCurveSeg* CQuadSeg::OffsetCopy(float d, float* startX, float* startY) const {
  const RPoint2 s = GetStart() + LeftNormal(*this, 0.0f) * d;
  const RPoint2 e = end + LeftNormal(*this, 1.0f) * d;
  const RPoint2 mid = OffsetPointOnly(0.5f, d);
  CQuadSeg* q = new (std::nothrow) CQuadSeg();
  if (!q) return nullptr;
  // The control point that makes the quadratic pass through mid at t = 0.5.
  q->ctrl = mid * 2.0f - (s + e) * 0.5f;
  q->end = e;
  *startX = s.x;
  *startY = s.y;
  return q;
}

void CQuadSeg::GetCubicControls(RPoint2 pts[4]) const {
  const RPoint2 s = GetStart();
  pts[0] = s;
  // Degree elevation: for S (0,0), C (3,3), E (6,0) the cubic controls are (2,2) and (4,2).
  pts[1] = s * 0.33333334f + ctrl * 0.6666666567325592f;
  pts[2] = ctrl * 0.6666666567325592f + end * 0.33333334f;
  pts[3] = end;
}

CCurveSeg* CQuadSeg::ElevateDegree() const {
  RPoint2 pts[4];
  GetCubicControls(pts);
  CCubicSeg* c = new (std::nothrow) CCubicSeg(pts[0], pts[1], pts[2], pts[3]);
  // The cubic is unlinked; its constructor does not store the start.
  if (c) c->flags = flags;
  return c;
}

// Sum of (x_k − x_k+1)·(y_k + y_k+1) over 40 chords, the points found by
// forward differencing.
float CQuadSeg::AreaTerm() const {
  constexpr int kSteps = 40;
  RPoint2 a, b, p;
  Coefficients(a, b, p);
  const float h = 1.0f / kSteps;
  // P(h) − P(0) = A·h² + B·h; each later difference grows by 2A·h², so after i steps d1 is A·h²(2i
  // + 1) + B·h.
  RPoint2 d1 = a * (h * h) + b * h;
  const RPoint2 d2 = a * (2.0f * h * h);
  double sum = 0;
  for (int i = 0; i < kSteps; ++i) {
    const RPoint2 q = p + d1;
    // The same shoelace term as the straight segment's, so terms of every kind add up to the
    // curve's total.
    sum += double(p.x - q.x) * double(p.y + q.y);
    p = q;
    d1 += d2;
  }
  return float(sum);
}

void CQuadSeg::GetCoordArrays(float x[3], float y[3]) const {
  const RPoint2 s = GetStart();
  x[0] = s.x;
  y[0] = s.y;
  x[1] = ctrl.x;
  y[1] = ctrl.y;
  x[2] = end.x;
  y[2] = end.y;
}

bool CQuadSeg::Write(std::FILE* f) const {
  // The start is not written; on reading it comes from the previous segment's end again.
  const RPoint2 pts[] = {ctrl, end};
  return WriteRecord(f, kCodeQuad, pts, 2);
}

bool CQuadSeg::Read(std::FILE* f) {
  // The slots must be in Write's order: control, then end.
  RPoint2* pts[] = {&ctrl, &end};
  return ReadRecord(f, pts, 2);
}
