// Segment intersection: the dispatch by kind, the adjacency pre-tests, the
// closed-form solvers and the subdivision solver for curved pairs.
#include "curves/intersect.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "curves/curve.h"
#include "geometry/solve.h"
#include "geometry/tolerance.h"

namespace {

// Results one subdivision step may gather before clean-up: four sub-pairs
// with up to two results each.
constexpr int kMaxGathered = 4 * kMaxIntersections;

// Parameter width under which the tangent refinement starts, and at which a
// span is small enough that a failed refinement ends the search.
constexpr float kRefineWidth = 0.04f;
constexpr float kMinWidth = 0.01f;
constexpr int kRefineIterations = 20;

struct Hull {
  float xMin, xMax, yMin, yMax;
};

// A quadratic span under subdivision: its parameter range on the whole
// segment and its three control points.
struct QuadSpan {
  float t0;
  float t1;
  RPoint2 p[3];
};

template <class Span>
constexpr int PointCount() {
  return sizeof(Span::p) / sizeof(RPoint2);
}

// std::fmin and std::fmax of floats without the library call, with the
// library's answers: a NaN gives way to the other value, and of two equal
// values (zeros of either sign) the second is taken.
float Lesser(float a, float b) { return a < b || b != b ? a : b; }
float Greater(float a, float b) { return a > b || b != b ? a : b; }

// Lesser and Greater where no value is a NaN: then they are the plain
// comparisons, a single instruction each.
float PlainLesser(float a, float b) { return a < b ? a : b; }
float PlainGreater(float a, float b) { return a > b ? a : b; }

// The hull of a span's control points; kNoNaN when none is a NaN.
template <bool kNoNaN, class Span>
Hull HullOf(const Span& s) {
  Hull h{s.p[0].x, s.p[0].x, s.p[0].y, s.p[0].y};
  for (int i = 1; i < PointCount<Span>(); ++i) {
    h.xMin = kNoNaN ? PlainLesser(h.xMin, s.p[i].x) : Lesser(h.xMin, s.p[i].x);
    h.xMax = kNoNaN ? PlainGreater(h.xMax, s.p[i].x) : Greater(h.xMax, s.p[i].x);
    h.yMin = kNoNaN ? PlainLesser(h.yMin, s.p[i].y) : Lesser(h.yMin, s.p[i].y);
    h.yMax = kNoNaN ? PlainGreater(h.yMax, s.p[i].y) : Greater(h.yMax, s.p[i].y);
  }
  return h;
}

// Control points within this of zero stay so, and finite, through every
// halving: each new point is the mean of two of them.
constexpr float kHalvingSafe = 1e37f;

// Whether no control point of either span is a NaN or beyond kHalvingSafe,
// so that none of their halves holds a NaN either.
template <class Span>
bool HalveSafely(const Span& p, const Span& q) {
  for (int i = 0; i < PointCount<Span>(); ++i) {
    for (const RPoint2& c : {p.p[i], q.p[i]}) {
      if (!(std::fabs(c.x) <= kHalvingSafe) || !(std::fabs(c.y) <= kHalvingSafe)) return false;
    }
  }
  return true;
}

// True when the hulls overlap by more than the tolerance on both axes.
bool HullsOverlap(const Hull& a, const Hull& b) {
  return FloatCompare(a.xMax, b.xMin) == 1 && FloatCompare(a.xMin, b.xMax) == -1 &&
         FloatCompare(a.yMax, b.yMin) == 1 && FloatCompare(a.yMin, b.yMax) == -1;
}

void SplitSpan(const BezierSpan& s, BezierSpan& left, BezierSpan& right) {
  const RPoint2 p01 = (s.p[0] + s.p[1]) * 0.5f;
  const RPoint2 p12 = (s.p[1] + s.p[2]) * 0.5f;
  const RPoint2 p23 = (s.p[2] + s.p[3]) * 0.5f;
  const RPoint2 p012 = (p01 + p12) * 0.5f;
  const RPoint2 p123 = (p12 + p23) * 0.5f;
  const RPoint2 mid = (p012 + p123) * 0.5f;
  const float tm = (s.t0 + s.t1) * 0.5f;
  left = BezierSpan{s.t0, tm, {s.p[0], p01, p012, mid}};
  right = BezierSpan{tm, s.t1, {mid, p123, p23, s.p[3]}};
}

void SplitSpan(const QuadSpan& s, QuadSpan& left, QuadSpan& right) {
  const RPoint2 p01 = (s.p[0] + s.p[1]) * 0.5f;
  const RPoint2 p12 = (s.p[1] + s.p[2]) * 0.5f;
  const RPoint2 mid = (p01 + p12) * 0.5f;
  const float tm = (s.t0 + s.t1) * 0.5f;
  left = QuadSpan{s.t0, tm, {s.p[0], p01, mid}};
  right = QuadSpan{tm, s.t1, {mid, p12, s.p[2]}};
}

RPoint2 SpanPoint(const BezierSpan& s, float t) {
  const float u = 1.0f - t;
  return s.p[0] * (u * u * u) + s.p[1] * (3.0f * t * u * u) + s.p[2] * (3.0f * t * t * u) +
         s.p[3] * (t * t * t);
}

RPoint2 SpanDerivative(const BezierSpan& s, float t) {
  const RPoint2 a = -s.p[0] + s.p[1] * 3.0f - s.p[2] * 3.0f + s.p[3];
  const RPoint2 b = s.p[0] * 3.0f - s.p[1] * 6.0f + s.p[2] * 3.0f;
  const RPoint2 c = (s.p[1] - s.p[0]) * 3.0f;
  return a * (3.0f * t * t) + b * (2.0f * t) + c;
}

// Moves parameter t along the tangent line to the point x.
float StepToward(const RPoint2& at, const RPoint2& deriv, const RPoint2& x, float t) {
  const RPoint2 toX = x - at;
  const float step = toX.Mag() / deriv.Mag();
  return (deriv * toX) < 0 ? t - step : t + step;
}

// Newton-like refinement on the two tangent lines from the middle of both
// spans; local parameters out. False when it leaves the spans or degenerates.
bool RefineSpans(const BezierSpan& sp, const BezierSpan& sq, float* pOut, float* qOut) {
  float p = 0.5f, q = 0.5f;
  RPoint2 lastP(0, 0), lastQ(0, 0);
  for (int iteration = 1; iteration <= kRefineIterations; ++iteration) {
    const RPoint2 atP = SpanPoint(sp, p), atQ = SpanPoint(sq, q);
    if (iteration >= 11 && FloatSign(atP.Distance(lastP)) == 0 && FloatSign(atQ.Distance(lastQ)) == 0) break;
    lastP = atP;
    lastQ = atQ;
    const RPoint2 dp = SpanDerivative(sp, p), dq = SpanDerivative(sq, q);
    if (FloatSign(dp.Mag()) == 0 || FloatSign(dq.Mag()) == 0) return false;
    RPoint2 x;
    if (!IntersectLines(atP, dp, atQ, dq, &x.x, &x.y)) return false;
    const float np = StepToward(atP, dp, x, p), nq = StepToward(atQ, dq, x, q);
    if (!(np >= 0.0f && np <= 1.0f && nq >= 0.0f && nq <= 1.0f)) return false;
    const bool settled = FloatCompare(np, p) == 0 && FloatCompare(nq, q) == 0;
    p = np;
    q = nq;
    if (settled) break;
  }
  *pOut = p;
  *qOut = q;
  return true;
}

// Point of a quadratic span at t and its tangent there, from the de
// Casteljau split: the first leg of the right half, or at t = 1 the last leg
// of the left half.
void QuadTangent(const QuadSpan& s, float t, RPoint2* at, RPoint2* dir) {
  const RPoint2 p01 = s.p[0] + (s.p[1] - s.p[0]) * t;
  const RPoint2 p12 = s.p[1] + (s.p[2] - s.p[1]) * t;
  *at = p01 + (p12 - p01) * t;
  *dir = FloatCompare(t, 1.0f) == 0 ? *at - p01 : p12 - *at;
}

// Roots of a*t^2 + b*t + c = 0 through SolveQuadratic after scaling the
// equation by a power of two so that its largest coefficient lies in
// [0.5, 1). The scaling is exact, so the roots are those of the equation as
// given; what changes is that the solver's fixed 0.0001 thresholds on the
// leading coefficient and on the discriminant now act relative to the
// equation. On spans a few hundredths long every coefficient is a product of
// small lengths, and a clear crossing would otherwise be read as a double
// root at the parabola's vertex, or as no root at all.
int SolveScaledQuadratic(float a, float b, float c, float roots[2]) {
  const float largest = Greater(std::fabs(a), Greater(std::fabs(b), std::fabs(c)));
  if (!(largest > 0.0f)) return 0;
  int exponent = 0;
  std::frexp(largest, &exponent);
  // 2^-exponent, with exponent within [-148, 129]: each product is exact in
  // double and rounded once to float, as ldexp rounds it.
  const double scale = std::bit_cast<double>(std::uint64_t(1023 - exponent) << 52);
  return SolveQuadratic(float(a * scale), float(b * scale), float(c * scale), roots);
}

// Roots of a*t^2 + b*t + c = 0 whose coefficients are lengths: scaled up
// as SolveScaledQuadratic scales them when the largest lies below 0.5, else
// solved as given. A quadratic a few hundredths high, crossed by a line
// between its ends, would otherwise have its crossing read as a double root
// at its vertex; scaling a large equation down would do the opposite, and
// read a line a hair past a level tangent as touching it.
int SolveSmallScaledUp(float a, float b, float c, float roots[2]) {
  const float largest = Greater(std::fabs(a), Greater(std::fabs(b), std::fabs(c)));
  return largest < 0.5f ? SolveScaledQuadratic(a, b, c, roots) : SolveQuadratic(a, b, c, roots);
}

// The parameter where the line through `at` along `dir` meets the span;
// false unless exactly one root lies in [0, 1].
bool LineMeetsQuad(const QuadSpan& s, const RPoint2& at, const RPoint2& dir, float* t) {
  if (FloatSign(dir.Mag()) == 0) return false;
  const RPoint2 n(-dir.y, dir.x);
  const RPoint2 a = s.p[0] - s.p[1] * 2.0f + s.p[2];
  const RPoint2 b = (s.p[1] - s.p[0]) * 2.0f;
  float roots[2];
  const int count = SolveScaledQuadratic(n * a, n * b, n * (s.p[0] - at), roots);
  int inside = 0;
  for (int i = 0; i < count; ++i) {
    if (roots[i] >= 0.0f && roots[i] <= 1.0f) {
      *t = roots[i];
      ++inside;
    }
  }
  return inside == 1;
}

// Alternating refinement: Q's tangent line at q meets P at the new p, then
// P's tangent line at the new p meets Q at the new q.
bool RefineSpans(const QuadSpan& sp, const QuadSpan& sq, float* pOut, float* qOut) {
  float p = 0.5f, q = 0.5f;
  RPoint2 lastP(0, 0), lastQ(0, 0);
  for (int iteration = 1; iteration <= kRefineIterations; ++iteration) {
    RPoint2 atQ, dirQ, atP, dirP;
    QuadTangent(sq, q, &atQ, &dirQ);
    float np = 0, nq = 0;
    if (!LineMeetsQuad(sp, atQ, dirQ, &np)) return false;
    QuadTangent(sp, np, &atP, &dirP);
    if (!LineMeetsQuad(sq, atP, dirP, &nq)) return false;
    const bool settled = FloatCompare(np, p) == 0 && FloatCompare(nq, q) == 0;
    p = np;
    q = nq;
    if (settled) break;
    RPoint2 nowP, nowQ, unused;
    QuadTangent(sp, p, &nowP, &unused);
    QuadTangent(sq, q, &nowQ, &unused);
    if (iteration >= 11 && FloatSign(nowP.Distance(lastP)) == 0 && FloatSign(nowQ.Distance(lastQ)) == 0) break;
    lastP = nowP;
    lastQ = nowQ;
  }
  *pOut = p;
  *qOut = q;
  return true;
}

// A span's point and first derivative at local parameter t, in double
// precision, by de Casteljau down to the last leg: the point lies on that leg
// at t, and the derivative is the degree times the leg.
template <class Span>
void SpanPointAndDerivative(const Span& s, double t, double at[2], double deriv[2]) {
  constexpr int n = PointCount<Span>();
  double x[n], y[n];
  for (int i = 0; i < n; ++i) x[i] = s.p[i].x, y[i] = s.p[i].y;
  for (int level = n - 1; level > 1; --level) {
    for (int i = 0; i < level; ++i) {
      x[i] += (x[i + 1] - x[i]) * t;
      y[i] += (y[i + 1] - y[i]) * t;
    }
  }
  at[0] = x[0] + (x[1] - x[0]) * t;
  at[1] = y[0] + (y[1] - y[0]) * t;
  deriv[0] = (n - 1) * (x[1] - x[0]);
  deriv[1] = (n - 1) * (y[1] - y[0]);
}

// The two spans a subdivision started from. The fallback below works on
// these: the control points of a span split many times are rounded at every
// split, and on a very short segment far from the origin that rounding
// changes the span's shape.
template <class Span>
struct Originals {
  const Span& p;
  const Span& q;
};

// Local parameter on `from` of the middle of `part`, a span split off it.
template <class Span>
double MiddleOn(const Span& from, const Span& part) {
  return ((part.t0 + part.t1) * 0.5 - from.t0) / (from.t1 - from.t0);
}

// True when the segment parameter of `local` on `from` lies on `part` or
// within the tolerance beyond it; the parameter is written clamped to [0, 1].
template <class Span>
bool OnPart(const Span& from, const Span& part, double local, float* t) {
  const double whole = from.t0 + (from.t1 - from.t0) * local;
  if (whole < part.t0 - kFloatTolerance || whole > part.t1 + kFloatTolerance) return false;
  *t = static_cast<float>(std::clamp(whole, 0.0, 1.0));
  return true;
}

// Newton's method on P(p) - Q(q) = 0 from the middle of both spans, run on
// the curves they were split from: the fallback where the tangent refinement
// gives up. That refinement insists on
// landing inside the spans, and so misses a crossing on or next to the
// boundary between two spans (it lies just outside one span and the
// refinement's tangent lines aim outside the other), and its zero-length and
// parallel tests use absolute thresholds that the tiny spans of a very short
// segment fall under. Here the spans are extended as polynomials (an early
// step may go far beyond a span much shorter than the other), every test is
// against exact zero, and the crossing counts for this pair when it lies on
// both spans within the tolerance and both points meet within it.
template <class Span>
bool NewtonOnSpans(const Span& sp, const Span& sq, const Originals<Span>& from, float* tP, float* tQ) {
  constexpr int kIterations = 30;
  double p = MiddleOn(from.p, sp), q = MiddleOn(from.q, sq), at[2], dp[2], atQ[2], dq[2];
  for (int i = 0; i < kIterations; ++i) {
    SpanPointAndDerivative(from.p, p, at, dp);
    SpanPointAndDerivative(from.q, q, atQ, dq);
    // Solve dp*stepP - dq*stepQ = atQ - at by Cramer's rule.
    const double rx = atQ[0] - at[0], ry = atQ[1] - at[1];
    const double det = dq[0] * dp[1] - dq[1] * dp[0];
    if (det == 0.0) return false;
    const double stepP = (dq[0] * ry - dq[1] * rx) / det;
    const double stepQ = (dp[0] * ry - dp[1] * rx) / det;
    p += stepP;
    q += stepQ;
    if (!std::isfinite(p) || !std::isfinite(q)) return false;
    if (std::fabs(stepP) + std::fabs(stepQ) < 1e-12) break;
  }
  SpanPointAndDerivative(from.p, p, at, dp);
  SpanPointAndDerivative(from.q, q, atQ, dq);
  if (std::hypot(atQ[0] - at[0], atQ[1] - at[1]) > kFloatTolerance) return false;
  return OnPart(from.p, sp, p, tP) && OnPart(from.q, sq, q, tQ);
}

// Drops every pair equal to the last one kept and keeps at most two.
int CleanUp(const float* tP, const float* tQ, int n, float outP[], float outQ[]) {
  int kept = 0;
  for (int i = 0; i < n && kept < kMaxIntersections; ++i) {
    if (kept > 0 && FloatCompare(tP[i], outP[kept - 1]) == 0 && FloatCompare(tQ[i], outQ[kept - 1]) == 0) {
      continue;
    }
    outP[kept] = tP[i];
    outQ[kept] = tQ[i];
    ++kept;
  }
  return kept;
}

template <class Span>
bool CanSplit(const Span& s, const Hull& h) {
  return FloatSign(s.t1 - s.t0) == 1 || FloatSign(h.xMax - h.xMin) == 1 || FloatSign(h.yMax - h.yMin) == 1;
}

RPoint2 UnitOrZero(const RPoint2& v, bool* zero) {
  RPoint2 u = v;
  if (FloatSign(u.Mag()) == 0) *zero = true;
  u.Normalize(1.0f);
  return u;
}

// A straight segment S→V followed by a quadratic (V, C, E): can they meet
// anywhere but at V?
bool StraightThenQuadMayMeet(const RPoint2& s, const RPoint2 q[3]) {
  bool zero = false;
  const RPoint2 toV = UnitOrZero(q[0] - s, &zero);
  const RPoint2 toE = UnitOrZero(q[2] - s, &zero);
  const RPoint2 toC = UnitOrZero(q[1] - s, &zero);
  return !zero && AngleClass(toV, toE, toC) == 1;
}

// A quadratic (S, C, V) followed by a straight segment V→E.
bool QuadThenStraightMayMeet(const RPoint2 q[3], const RPoint2& e) {
  return AngleClass(q[0] - e, q[2] - e, q[1] - e) == 1;
}

// A quadratic (S, Ca, V) followed by a quadratic (V, Cb, E).
bool QuadThenQuadMayMeet(const RPoint2 a[3], const RPoint2 b[3]) {
  const RPoint2 v = a[2];
  const RPoint2 back = a[0] - v, ca = a[1] - v, cb = b[1] - v, e = b[2] - v;
  if (FloatSign(back * ca) > 0 && FloatSign(e * cb) > 0 && FloatSign(e * back) < 0) return false;
  return !(AngleClass(back, ca, cb) == 1 && AngleClass(back, ca, e) == 1 && AngleClass(e, cb, back) == 1);
}

// Removes the meeting at the shared vertex of adjacent segments: with B
// following A, pairs at the end of A or the start of B.
int FilterSharedVertex(float tA[], float tB[], int n, bool bFollowsA) {
  int kept = 0;
  for (int i = 0; i < n; ++i) {
    const bool atVertex = bFollowsA ? (FloatCompare(tA[i], 1.0f) == 0 || FloatSign(tB[i]) == 0)
                                    : (FloatCompare(tB[i], 1.0f) == 0 || FloatSign(tA[i]) == 0);
    if (atVertex) continue;
    tA[kept] = tA[i];
    tB[kept] = tB[i];
    ++kept;
  }
  return kept;
}

bool OutsideUnit(float t) { return FloatSign(t) == -1 || FloatCompare(t, 1.0f) == 1; }

void QuadPoints(const CCurveSeg& s, RPoint2 q[3]) {
  q[0] = s.GetStart();
  q[1] = static_cast<const CQuadSeg&>(s).ctrl;
  q[2] = s.end;
}

BezierSpan WholeSpan(const CCurveSeg& s) {
  BezierSpan span{0.0f, 1.0f, {}};
  s.GetCubicControls(span.p);
  return span;
}

// Straight or quadratic A against straight or quadratic B, with the
// adjacency pre-tests and the shared-vertex filter.
int IntersectLowDegree(const CCurveSeg& a, const CCurveSeg& b, float tA[], float tB[]) {
  const bool bFollowsA = Follows(&a, &b), aFollowsB = Follows(&b, &a);
  const bool aQuad = a.type == kQuadSeg, bQuad = b.type == kQuadSeg;
  RPoint2 qa[3], qb[3];
  if (aQuad) QuadPoints(a, qa);
  if (bQuad) QuadPoints(b, qb);
  int n = 0;
  if (!aQuad && !bQuad) {
    if (bFollowsA || aFollowsB) return 0;
    return IntersectStraightPair(a.GetStart(), a.end, b.GetStart(), b.end, tA, tB);
  }
  if (aQuad && bQuad) {
    if (bFollowsA && !QuadThenQuadMayMeet(qa, qb)) return 0;
    if (!bFollowsA && aFollowsB && !QuadThenQuadMayMeet(qb, qa)) return 0;
    n = IntersectQuadPair(qa, qb, tA, tB);
  } else if (bQuad) {
    if (bFollowsA && !StraightThenQuadMayMeet(a.GetStart(), qb)) return 0;
    if (!bFollowsA && aFollowsB && !QuadThenStraightMayMeet(qb, a.end)) return 0;
    n = IntersectQuadStraight(qb, a.GetStart(), a.end, tB, tA);
  } else {
    if (bFollowsA && !QuadThenStraightMayMeet(qa, b.end)) return 0;
    if (!bFollowsA && aFollowsB && !StraightThenQuadMayMeet(b.GetStart(), qa)) return 0;
    n = IntersectQuadStraight(qa, b.GetStart(), b.end, tA, tB);
  }
  if (bFollowsA || aFollowsB) n = FilterSharedVertex(tA, tB, n, bFollowsA);
  return n;
}

// A cubic against any kind, both taken as cubic spans.
int IntersectAsCubics(const CCurveSeg& a, const CCurveSeg& b, float tA[], float tB[]) {
  const BezierSpan sa = WholeSpan(a), sb = WholeSpan(b);
  if (Follows(&a, &b)) return FilterSharedVertex(tA, tB, IntersectAdjacentSpans(sa, sb, tA, tB), true);
  if (Follows(&b, &a)) return FilterSharedVertex(tA, tB, IntersectAdjacentSpans(sb, sa, tB, tA), false);
  return IntersectSpans(sa, sb, tA, tB);
}

// The curved-pair solver for spans whose hulls hp and hq overlap: tangent
// refinement once both spans are narrow (with Newton's method as the last
// resort on the narrowest spans), otherwise subdivision of whichever spans
// can still be split, each half's hull found once for its sub-pairs and the
// sub-pairs whose hulls do not overlap passed over. kNoNaN when no control
// point is a NaN, nor can become one by halving.
template <bool kNoNaN, class Span>
int SolveHulledSpans(const Span& p, const Hull& hp, const Span& q, const Hull& hq, const Originals<Span>& from,
                     float tP[], float tQ[]) {
  const float wp = p.t1 - p.t0, wq = q.t1 - q.t0;
  if (wp < kRefineWidth && wq < kRefineWidth) {
    float lp = 0, lq = 0;
    if (RefineSpans(p, q, &lp, &lq)) {
      tP[0] = p.t0 + wp * lp;
      tQ[0] = q.t0 + wq * lq;
      return 1;
    }
    if (FloatCompare(wp, kMinWidth) != 1 || FloatCompare(wq, kMinWidth) != 1) {
      return NewtonOnSpans(p, q, from, tP, tQ) ? 1 : 0;
    }
  }
  const bool splitP = CanSplit(p, hp), splitQ = CanSplit(q, hq);
  if (!splitP && !splitQ) {
    tP[0] = (p.t0 + p.t1) * 0.5f;
    tQ[0] = (q.t0 + q.t1) * 0.5f;
    return 1;
  }
  float gP[kMaxGathered], gQ[kMaxGathered];
  int n = 0;
  const auto solve = [&](const Span& a, const Hull& ha, const Span& b, const Hull& hb) {
    if (HullsOverlap(ha, hb)) n += SolveHulledSpans<kNoNaN>(a, ha, b, hb, from, gP + n, gQ + n);
  };
  Span p1, p2, q1, q2;
  if (splitP) SplitSpan(p, p1, p2);
  if (splitQ) SplitSpan(q, q1, q2);
  if (splitP && splitQ) {
    const Hull hp1 = HullOf<kNoNaN>(p1), hp2 = HullOf<kNoNaN>(p2);
    const Hull hq1 = HullOf<kNoNaN>(q1), hq2 = HullOf<kNoNaN>(q2);
    solve(p1, hp1, q1, hq1);
    solve(p1, hp1, q2, hq2);
    solve(p2, hp2, q1, hq1);
    solve(p2, hp2, q2, hq2);
  } else if (splitP) {
    solve(p1, HullOf<kNoNaN>(p1), q, hq);
    solve(p2, HullOf<kNoNaN>(p2), q, hq);
  } else {
    solve(p, hp, q1, HullOf<kNoNaN>(q1));
    solve(p, hp, q2, HullOf<kNoNaN>(q2));
  }
  return CleanUp(gP, gQ, n, tP, tQ);
}

template <class Span>
int SolveSpans(const Span& p, const Span& q, const Originals<Span>& from, float tP[], float tQ[]) {
  if (HalveSafely(p, q)) {
    const Hull hp = HullOf<true>(p), hq = HullOf<true>(q);
    return HullsOverlap(hp, hq) ? SolveHulledSpans<true>(p, hp, q, hq, from, tP, tQ) : 0;
  }
  const Hull hp = HullOf<false>(p), hq = HullOf<false>(q);
  return HullsOverlap(hp, hq) ? SolveHulledSpans<false>(p, hp, q, hq, from, tP, tQ) : 0;
}

// Spans that meet at p's end and q's start always overlap near that vertex,
// so the halving stops once a span is as narrow as the subdivision solver's
// smallest; any meeting that close to the vertex is the vertex itself.
int SolveAdjacentSpans(const BezierSpan& p, const BezierSpan& q, const Originals<BezierSpan>& from, float tP[],
                       float tQ[]) {
  if (!HullsOverlap(HullOf<false>(p), HullOf<false>(q))) return 0;
  if (FloatCompare(p.t1 - p.t0, kMinWidth) != 1 || FloatCompare(q.t1 - q.t0, kMinWidth) != 1) return 0;
  BezierSpan p1, p2, q1, q2;
  SplitSpan(p, p1, p2);
  SplitSpan(q, q1, q2);
  float gP[kMaxGathered], gQ[kMaxGathered];
  int n = 0;
  n += SolveSpans(p1, q1, from, gP + n, gQ + n);
  n += SolveSpans(p1, q2, from, gP + n, gQ + n);
  n += SolveSpans(p2, q2, from, gP + n, gQ + n);
  n += SolveAdjacentSpans(p2, q1, from, gP + n, gQ + n);
  return CleanUp(gP, gQ, n, tP, tQ);
}

}  // namespace

int IntersectSpans(const BezierSpan& p, const BezierSpan& q, float tP[], float tQ[]) {
  return SolveSpans(p, q, Originals<BezierSpan>{p, q}, tP, tQ);
}

int Follows(const CCurveSeg* a, const CCurveSeg* b) {
  if (!a || !b) return 0;
  if (a->next) return a->next == b;
  const CCurve* c = a->curve;
  return c && b->curve == c && c->firstSeg == b && c->IsClosed();
}

int AngleClass(const RPoint2& a, const RPoint2& b, const RPoint2& c) {
  const int ab = FloatSign(a.Cross(b));
  if (ab == 0) return FloatSign(a * c) == 0 ? 2 : 1;
  const int ac = FloatSign(a.Cross(c));
  if (ac == 0) return FloatSign(a * c) > 0 ? 2 : 1;
  const int cb = FloatSign(c.Cross(b));
  if (cb == 0) return FloatSign(b * c) > 0 ? 2 : 1;
  return (ac == ab && cb == ab) ? 0 : 1;
}

int IntersectStraightPair(const RPoint2& sa, const RPoint2& ea, const RPoint2& sb, const RPoint2& eb,
                          float tA[], float tB[]) {
  const RPoint2 db = eb - sb;
  const RPoint2 n(-db.y, db.x);
  const float c = -(n * sb);
  const float den = n * (ea - sa);
  if (FloatSign(den) == 0) return 0;
  const float w = -(n * sa + c) / den;
  if (OutsideUnit(w)) return 0;
  const RPoint2 x = sa + (ea - sa) * w;
  const float u = std::fabs(db.x) > std::fabs(db.y) ? (x.x - sb.x) / db.x : (x.y - sb.y) / db.y;
  if (OutsideUnit(u)) return 0;
  tA[0] = w;
  tB[0] = u;
  return 1;
}

int IntersectQuadStraight(const RPoint2 q[3], const RPoint2& ls, const RPoint2& le, float tQ[], float tL[]) {
  const RPoint2 dl = le - ls;
  const float len = dl.Mag();
  if (FloatSign(len) == 0) return 0;
  const RPoint2 u = dl * (1.0f / len);
  const RPoint2 n(-u.y, u.x);
  const RPoint2 a = q[0] - q[1] * 2.0f + q[2];
  const RPoint2 b = (q[1] - q[0]) * 2.0f;
  float roots[2];
  const int count = SolveSmallScaledUp(n * a, n * b, n * (q[0] - ls), roots);
  int found = 0;
  for (int i = 0; i < count; ++i) {
    const float t = roots[i];
    if (OutsideUnit(t)) continue;
    const RPoint2 p = a * (t * t) + b * t + q[0];
    const float s = std::fabs(u.x) > std::fabs(u.y) ? (p.x - ls.x) / dl.x : (p.y - ls.y) / dl.y;
    if (OutsideUnit(s)) continue;
    tQ[found] = t;
    tL[found] = s;
    ++found;
  }
  return found;
}

int IntersectQuadPair(const RPoint2 p[3], const RPoint2 q[3], float tP[], float tQ[]) {
  const QuadSpan sp{0.0f, 1.0f, {p[0], p[1], p[2]}}, sq{0.0f, 1.0f, {q[0], q[1], q[2]}};
  return SolveSpans(sp, sq, Originals<QuadSpan>{sp, sq}, tP, tQ);
}

int IntersectAdjacentSpans(const BezierSpan& p, const BezierSpan& q, float tP[], float tQ[]) {
  return SolveAdjacentSpans(p, q, Originals<BezierSpan>{p, q}, tP, tQ);
}

int CCurveSeg::Intersect(const CCurveSeg* other, float tThis[], float tOther[]) const {
  if (type == kCubicSeg) return IntersectAsCubics(*this, *other, tThis, tOther);
  if (other->type == kCubicSeg) return IntersectAsCubics(*other, *this, tOther, tThis);
  return IntersectLowDegree(*this, *other, tThis, tOther);
}

CProbeLine::CProbeLine(const RPoint2& from, const RPoint2& to) : curve_(), seg_(to.x, to.y) {
  curve_.start = from;
  curve_.firstSeg = &seg_;
  seg_.curve = &curve_;
}

CProbeLine::~CProbeLine() { curve_.firstSeg = nullptr; }

int NearestRayHit(const CCurve* curve, const RPoint2& p, const RPoint2& u, float* distance) {
  FPRect bounds = curve->GetHullBounds();
  bounds.Union(p);
  const float length = std::hypot(bounds.GetWidth(), bounds.GetHeight()) + 2.0f;
  RPoint2 dir = u;
  dir.Normalize(1.0f);
  const CProbeLine probe(p, p + dir * length);
  int hits = 0;
  float nearest = 2.0f;
  for (const CCurveSeg* s = curve->firstSeg; s; s = s->next) {
    float tProbe[kMaxIntersections], tSeg[kMaxIntersections];
    const int n = probe.Seg().Intersect(s, tProbe, tSeg);
    for (int i = 0; i < n; ++i) nearest = std::fmin(nearest, tProbe[i]);
    hits += n;
  }
  if (hits > 0 && distance) {
    RPoint2 at;
    probe.Seg().EvaluatePoint(nearest, at);
    *distance = at.Mag();
  }
  return hits;
}
