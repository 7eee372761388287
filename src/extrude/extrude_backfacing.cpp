// The visible walls of an extrusion. The back face shrinks toward the
// view-plane origin, so each wall runs from the outline toward the origin.
// With N the left normal of the outline (inward on a counter-clockwise outer
// curve) and P the point itself, N . P > 0 means the origin lies on the
// outer side of the outline there: the wall shows beside the front face.
// A straight segment keeps one facing along its length; a quadratic turns
// where its tangent line passes through the origin.
#include <algorithm>
#include <new>

#include "extrude/extrude.h"
#include "geometry/solve.h"

namespace {

// The vector turned a quarter counter-clockwise.
RPoint2 Perp(const RPoint2& v) { return RPoint2(-v.y, v.x); }

// A closed curve whose walls are visible on both sides of its start point.
bool VisibleAcrossStart(const CCurve& curve, int first, int last) {
  return curve.IsClosed() && first > 0 && last > 0;
}

// The first wall edge of a closed curve continues its last one through the
// start point: moves the first edge's segments onto the end of the last and
// returns the new head.
CCurveGroup* JoinAcrossStart(CCurveGroup* walls) {
  if (!walls || !walls->next) return walls;
  CCurveGroup* head = walls->next;
  CCurveGroup* last = head;
  while (last->next) last = last->next;
  walls->Unlink();
  last->curve->AppendSegments(walls->curve->firstSeg);
  walls->curve->firstSeg = nullptr;
  delete walls;
  return head;
}

void AppendChain(CCurveGroup** result, CCurveGroup* chain) {
  if (!chain) return;
  if (*result) {
    (*result)->AppendSiblings(chain);
  } else {
    *result = chain;
  }
}

}  // namespace

int CExtrude::GetBackfacingValue(const CCurveSeg* s, float t) {
  RPoint2 p, tangent;
  s->EvaluatePoint(t, p);
  s->Tangent(t, &tangent.x, &tangent.y);
  const int v = FloatSign(Perp(tangent) * p);
  // On the silhouette a quadratic is judged by whether it runs toward the
  // origin there.
  if (v == 0 && s->type == kQuadSeg) return FloatSign(-(tangent * p));
  return v;
}

// With A = S - 2C + E and B = 2(C - S), P(t) = S + B t + A t^2 and the
// normal N(t) = perp(P'(t)) = perp(B) + t perp(2A). N . P is a cubic in t
// (its leading term perp(2A) . A vanishes, so the solver falls back to the
// quadratic); its roots inside (0, 1) are where the facing changes.
int CExtrude::FindSilhouettePoints(const CCurveSeg* s, float* out) {
  if (s->type != kQuadSeg) return 0;
  float x[3], y[3];
  static_cast<const CQuadSeg*>(s)->GetCoordArrays(x, y);
  const RPoint2 S(x[0], y[0]), C(x[1], y[1]), E(x[2], y[2]);
  const RPoint2 A = S - 2.0f * C + E;
  const RPoint2 B = 2.0f * (C - S);
  const RPoint2 nA = Perp(2.0f * A), nB = Perp(B);
  int n = SolveCubic(nA * A, nA * B + nB * A, nA * S + nB * B, nB * S, out);
  n = ClipParameters(out, n, true);
  std::sort(out, out + n);
  return n;
}

bool CExtrude::AddSegToResult(const CCurveSeg* s, CCurve** current) {
  CCurveSeg* copy = s->Clone();
  if (!copy) return false;
  if (!*current) {
    *current = new (std::nothrow) CCurve();
    if (!*current) {
      delete copy;
      return false;
    }
    (*current)->start = s->GetStart();
  }
  (*current)->AppendSegment(copy);
  return true;
}

bool CExtrude::EndCurrentCurve(CCurve** current, CCurveGroup** result) {
  if (!*current) return true;
  CCurveGroup* node = new (std::nothrow) CCurveGroup();
  if (!node) {
    delete *current;
    *current = nullptr;
    return false;
  }
  node->SetCurve(*current);
  *current = nullptr;
  AppendChain(result, node);
  return true;
}

// Works on a clone of s in a temporary curve: each split leaves the part
// before the next silhouette point in c and links the rest after it. The
// facing flips at every silhouette point.
bool CExtrude::AddVisibleParts(const CCurveSeg* s, int v, float* roots, int n, CCurve** current,
                               CCurveGroup** out) {
  CCurveSeg* c = s->Clone();
  if (!c) return false;
  CCurve temp;
  temp.start = s->GetStart();
  temp.AppendSegment(c);
  for (int i = 0; i <= n; ++i) {
    if (i < n && !c->SplitAt(roots[i])) return false;
    CCurveSeg* rest = c->next;
    const bool ok = v > 0 ? AddSegToResult(c, current) : EndCurrentCurve(current, out);
    temp.start = c->end;
    c->Unlink();
    delete c;
    if (!ok) return false;
    // The remaining parameters measured on the rest of the segment.
    for (int j = i + 1; j < n; ++j) roots[j] = (roots[j] - roots[i]) / (1.0f - roots[i]);
    c = rest;
    v = -v;
  }
  return true;
}

bool CExtrude::AddCurveWalls(const CCurve& curve, CCurveGroup** out) {
  CCurve* current = nullptr;
  bool ok = true;
  for (const CCurveSeg* s = curve.firstSeg; s && ok; s = s->next) {
    float roots[kMaxSilhouettePoints];
    const int v = GetBackfacingValue(s, 0.0f);
    const int n = FindSilhouettePoints(s, roots);
    if (n > 0) {
      ok = AddVisibleParts(s, v, roots, n, &current, out);
    } else {
      ok = v > 0 ? AddSegToResult(s, &current) : EndCurrentCurve(&current, out);
    }
  }
  return EndCurrentCurve(&current, out) && ok;
}

CCurveGroup* CExtrude::HRemoveBackFacing(const CCurveGroup* chain, bool* complete) {
  CCurveGroup* result = nullptr;
  *complete = true;
  for (const CCurveGroup* n = chain; n && *complete; n = n->next) {
    if (!n->curve || !n->curve->firstSeg) continue;
    const CCurve& curve = *n->curve;
    CCurveGroup* walls = nullptr;
    *complete = AddCurveWalls(curve, &walls);
    // An interrupted curve keeps its edges as found: its last edge does not
    // reach the start point.
    if (*complete && VisibleAcrossStart(curve, GetBackfacingValue(curve.firstSeg, 0.0f),
                                        GetBackfacingValue(curve.LastSegment(), 1.0f))) {
      walls = JoinAcrossStart(walls);
    }
    AppendChain(&result, walls);
  }
  return result;
}

bool CExtrude::RemoveBackFacing() {
  if (!held) return true;
  held->Flatten();
  bool complete = true;
  CCurveGroup* walls = HRemoveBackFacing(held, &complete);
  delete held;
  held = walls;
  return complete;
}
