// The cubic Bézier segment: start S (the previous end), controls C1 and C2,
// end E. Polynomial form A·t³ + B·t² + Cc·t + S with A = −S + 3C1 − 3C2 + E,
// B = 3S − 6C1 + 3C2 and Cc = 3C1 − 3S.
#include <utility>

#include "geometry/solve.h"
#include "curves/segment.h"

CCubicSeg::CCubicSeg() : ctrl1(), ctrl2() { type = kCubicSeg; }

CCubicSeg::CCubicSeg(const RPoint2&, const RPoint2& c1, const RPoint2& c2, const RPoint2& e)
    : CCubicSeg() {
  ctrl1 = c1;
  ctrl2 = c2;
  end = e;
}

void CCubicSeg::Coefficients(RPoint2& a, RPoint2& b, RPoint2& c, RPoint2& s) const {
  s = GetStart();
  a = -s + ctrl1 * 3.0f - ctrl2 * 3.0f + end;
  b = s * 3.0f - ctrl1 * 6.0f + ctrl2 * 3.0f;
  c = (ctrl1 - s) * 3.0f;
}

CCurveSeg* CCubicSeg::Clone() const {
  CCubicSeg* c = new (std::nothrow) CCubicSeg();
  if (!c) return nullptr;
  c->CopyFieldsFrom(*this);
  c->ctrl1 = ctrl1;
  c->ctrl2 = ctrl2;
  return c;
}

void CCubicSeg::GetHullBounds(FPRect& r) const {
  r.InitToPoint(GetStart());
  r.Union(ctrl1);
  r.Union(ctrl2);
  r.Union(end);
}

void CCubicSeg::GetBounds(FPRect& r) const { GetHullBounds(r); }

void CCubicSeg::Transform(const CMatrix& m) {
  m.MapInPlace(ctrl1.x, ctrl1.y);
  m.MapInPlace(ctrl2.x, ctrl2.y);
  m.MapInPlace(end.x, end.y);
}

// de Casteljau subdivision of four control points at t: the left half goes to
// left[0..3], the right half to right[0..3].
static void SplitCubic(const RPoint2 p[4], float t, RPoint2 left[4], RPoint2 right[4]) {
  const RPoint2 p01 = p[0] + (p[1] - p[0]) * t;
  const RPoint2 p12 = p[1] + (p[2] - p[1]) * t;
  const RPoint2 p23 = p[2] + (p[3] - p[2]) * t;
  const RPoint2 p012 = p01 + (p12 - p01) * t;
  const RPoint2 p123 = p12 + (p23 - p12) * t;
  const RPoint2 p0123 = p012 + (p123 - p012) * t;
  left[0] = p[0];
  left[1] = p01;
  left[2] = p012;
  left[3] = p0123;
  right[0] = p0123;
  right[1] = p123;
  right[2] = p23;
  right[3] = p[3];
}

void CCubicSeg::Evaluate(float t, float* x, float* y) const {
  RPoint2 p[4], left[4], right[4];
  GetControlPoints(p);
  SplitCubic(p, t, left, right);
  if (x) *x = left[3].x;
  if (y) *y = left[3].y;
}

void CCubicSeg::Derivative(float t, RPoint2& d) const {
  RPoint2 a, b, c, s;
  Coefficients(a, b, c, s);
  d = a * (3.0f * t * t) + b * (2.0f * t) + c;
}

void CCubicSeg::Tangent(float t, float* dx, float* dy) const {
  RPoint2 d;
  Derivative(t, d);
  *dx = d.x;
  *dy = d.y;
}

void CCubicSeg::SecondDerivative(float t, RPoint2& d2) const {
  RPoint2 a, b, c, s;
  Coefficients(a, b, c, s);
  d2 = a * (6.0f * t) + b * 2.0f;
}

float CCubicSeg::Length() const { return GetStart().Distance(end); }

int CCubicSeg::SplitAt(float t) {
  CCubicSeg* right = new (std::nothrow) CCubicSeg();
  if (!right) return 0;
  RPoint2 p[4], l[4], r[4];
  GetControlPoints(p);
  SplitCubic(p, t, l, r);
  ctrl1 = l[1];
  ctrl2 = l[2];
  end = l[3];
  right->ctrl1 = r[1];
  right->ctrl2 = r[2];
  right->end = r[3];
  right->InsertAfter(this);
  return 1;
}

// Splits at the first parameter inside (0, 1) where the tangent is parallel
// to the chord but points against it.
int CCubicSeg::SplitAtReversal() {
  RPoint2 a, b, c, s;
  Coefficients(a, b, c, s);
  const RPoint2 d = end - s;
  const RPoint2 a3 = a * 3.0f, b2 = b * 2.0f;
  float roots[2];
  int n = SolveQuadratic(d.y * a3.x - d.x * a3.y, d.y * b2.x - d.x * b2.y, d.y * c.x - d.x * c.y, roots);
  n = ClipParameters(roots, n, true);
  for (int i = 0; i < n; ++i) {
    if (FloatSign(DerivativePoint(roots[i]) * d) == -1) return SplitAt(roots[i]);
  }
  return 1;
}

int CCubicSeg::IsStraight() const {
  const RPoint2 s = GetStart();
  const RPoint2 d = end - s;
  return FloatSign((ctrl1.y - s.y) * d.x - (ctrl1.x - s.x) * d.y) == 0 &&
         FloatSign(d.x * (ctrl2.y - s.y) - d.y * (ctrl2.x - s.x)) == 0;
}

void CCubicSeg::ReverseControls() { std::swap(ctrl1, ctrl2); }

CCurveSeg* CCubicSeg::OffsetCopy(float d, float* startX, float* startY) const {
  RPoint2 s, t0, e, t1;
  OffsetPoint(0.0f, d, s, t0);
  OffsetPoint(1.0f, d, e, t1);
  CCubicSeg* c = new (std::nothrow) CCubicSeg();
  if (!c) return nullptr;
  c->ctrl1 = s + t0 * (1.0f / 3.0f);
  c->ctrl2 = e - t1 * (1.0f / 3.0f);
  c->end = e;
  *startX = s.x;
  *startY = s.y;
  return c;
}

CCurveSeg* CCubicSeg::ElevateDegree() const { return nullptr; }

void CCubicSeg::GetCubicControls(RPoint2 pts[4]) const { GetControlPoints(pts); }

// Sum of (x_k − x_k+1)·(y_k + y_k+1) over 20 chords, the points found by
// forward differencing with step h: Δ = A·h³ + B·h² + Cc·h, Δ² = 6A·h³ + 2B·h²,
// Δ³ = 6A·h³.
float CCubicSeg::AreaTerm() const {
  constexpr int kSteps = 20;
  RPoint2 a, b, c, p;
  Coefficients(a, b, c, p);
  const float h = 1.0f / kSteps;
  RPoint2 d1 = a * (h * h * h) + b * (h * h) + c * h;
  RPoint2 d2 = a * (6.0f * h * h * h) + b * (2.0f * h * h);
  const RPoint2 d3 = a * (6.0f * h * h * h);
  double sum = 0;
  for (int i = 0; i < kSteps; ++i) {
    const RPoint2 q = p + d1;
    sum += double(p.x - q.x) * double(p.y + q.y);
    p = q;
    d1 += d2;
    d2 += d3;
  }
  return float(sum);
}

void CCubicSeg::GetControlPoints(RPoint2 pts[4]) const {
  pts[0] = GetStart();
  pts[1] = ctrl1;
  pts[2] = ctrl2;
  pts[3] = end;
}

void CCubicSeg::GetCoordArrays(float x[4], float y[4]) const {
  RPoint2 p[4];
  GetControlPoints(p);
  for (int i = 0; i < 4; ++i) {
    x[i] = p[i].x;
    y[i] = p[i].y;
  }
}

namespace {

// Halvings allowed when converting to quadratics. Ordinary shapes need a few;
// the bound keeps huge or degenerate coordinates (where rounding keeps the
// error above the tolerance) from multiplying segments without end.
constexpr int kMaxQuadraticSplits = 12;

bool ControlsOnChord(const RPoint2 p[4]) {
  const RPoint2 d = p[3] - p[0];
  return FloatSign((p[1].y - p[0].y) * d.x - (p[1].x - p[0].x) * d.y) == 0 &&
         FloatSign(d.x * (p[2].y - p[0].y) - d.y * (p[2].x - p[0].x)) == 0;
}

// Approximates the cubic p by a chain of new segments carrying `flags`.
CCurveSeg* QuadraticsOf(const RPoint2 p[4], float tol, unsigned flags, int splitsLeft) {
  if (ControlsOnChord(p)) {
    CCurveSeg* s = new (std::nothrow) CCurveSeg(p[3].x, p[3].y);
    if (s) s->flags = flags;
    return s;
  }
  RPoint2 left[4], right[4];
  SplitCubic(p, 0.5f, left, right);
  const RPoint2 mid = left[3];
  // The quadratic from S to E through mid at t = 0.5.
  const RPoint2 q = mid * 2.0f - (p[0] + p[3]) * 0.5f;
  constexpr float kProbe = 0.33333334f;
  const float u = 1.0f - kProbe;
  const RPoint2 onQuad = p[0] * (u * u) + q * (2.0f * kProbe * u) + p[3] * (kProbe * kProbe);
  RPoint2 probeL[4], probeR[4];
  SplitCubic(p, kProbe, probeL, probeR);
  if (onQuad.Distance(probeL[3]) > tol && splitsLeft > 0) {
    CCurveSeg* first = QuadraticsOf(left, tol, flags, splitsLeft - 1);
    if (!first) return nullptr;
    CCurveSeg* second = QuadraticsOf(right, tol, flags, splitsLeft - 1);
    if (!second) {
      DestroySegmentChain(first);
      return nullptr;
    }
    CCurveSeg* tail = first;
    while (tail->next) tail = tail->next;
    tail->next = second;
    second->prev = tail;
    return first;
  }
  CQuadSeg* quad = new (std::nothrow) CQuadSeg();
  if (!quad) return nullptr;
  quad->ctrl = q;
  quad->end = p[3];
  quad->flags = flags;
  return quad;
}

}  // namespace

CCurveSeg* CCubicSeg::ToQuadratics(float tolerance) const {
  RPoint2 p[4];
  GetControlPoints(p);
  return QuadraticsOf(p, tolerance, flags, kMaxQuadraticSplits);
}

int CCubicSeg::SplitAtYExtrema() {
  float y[4], x[4];
  GetCoordArrays(x, y);
  const float d0 = y[1] - y[0], d1 = y[2] - y[1], d2 = y[3] - y[2];
  float roots[2];
  int n = SolveQuadratic(d0 - 2.0f * d1 + d2, 2.0f * (d1 - d0), d0, roots);
  n = ClipParameters(roots, n, true);
  if (n == 2 && roots[1] < roots[0]) std::swap(roots[0], roots[1]);
  CCubicSeg* part = this;
  float done = 0;
  for (int i = 0; i < n; ++i) {
    const float t = (roots[i] - done) / (1.0f - done);
    if (!part->SplitAt(t)) return 0;
    part = static_cast<CCubicSeg*>(part->next);
    done = roots[i];
  }
  return 1;
}

bool CCubicSeg::Write(std::FILE* f) const {
  const RPoint2 pts[] = {ctrl1, ctrl2, end};
  return WriteRecord(f, kCodeCubic, pts, 3);
}

bool CCubicSeg::Read(std::FILE* f) {
  RPoint2* pts[] = {&ctrl1, &ctrl2, &end};
  return ReadRecord(f, pts, 3);
}
