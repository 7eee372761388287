#include "curves/prepare_shapes.h"

#include "curves/cleanup.h"
#include "curves/curve.h"
#include "curves/curve_area.h"
#include "curves/curve_group.h"
#include "curves/outline_union.h"
#include "curves/segment.h"

namespace {

// Cubics within this distance of their quadratic replacements.
constexpr float kQuadraticTolerance = 0.1f;

// A quadratic copy cut short by a failed allocation ends elsewhere than its
// source.
bool EndsLikeSource(const CCurve* source, const CCurve* copy) {
  const CCurveSeg* a = source->LastSegment();
  const CCurveSeg* b = copy->LastSegment();
  if (!a || !b) return a == b;
  return a->end.x == b->end.x && a->end.y == b->end.y;
}

// Replaces every curve of the flat chain by its prepared form and drops the
// nodes whose curve is open or empty. Returns the new head.
CCurveGroup* PrepareChain(CCurveGroup* chain, int* dropped, bool* ok) {
  for (CCurveGroup* n = chain; n && *ok; n = n->next) {
    if (!n->curve) continue;
    CCurve* prepared = PrepareCurve(n->curve, ok);
    delete n->curve;
    n->curve = nullptr;
    if (prepared && prepared->IsClosed()) {
      n->SetCurve(prepared);
    } else {
      if (*ok) ++*dropped;
      delete prepared;
    }
  }
  return DropEmptyNodes(chain);
}

}  // namespace

CCurveGroup* PrepareShapes(CCurveGroup* forest, int* dropped, bool* ok) {
  *ok = true;
  *dropped = 0;
  forest->Flatten();
  CCurveGroup* chain = PrepareChain(forest->Root(), dropped, ok);
  if (chain && *ok) chain = UniteOutlines(chain, FillRule::kNesting, ok);
  if (!*ok) {
    delete chain;
    return nullptr;
  }
  return chain;
}

CCurve* PrepareCurve(const CCurve* source, bool* ok) {
  CCurve* c = source->CopyAsQuadratics(kQuadraticTolerance);
  if (!c || !EndsLikeSource(source, c)) {
    delete c;
    *ok = false;
    return nullptr;
  }
  c->RoundCoordinates();
  if (Cleanup(c) < 0) {
    delete c;
    *ok = false;
    return nullptr;
  }
  // A curve as drawn that encloses nothing at all (a point, such as the
  // anchors fonts carry) is left as prepared and goes.
  if ((c->firstSeg && SignedAreaSign(*c) != 0) || source->SignedArea() == 0.0f) return c;
  delete c;
  c = source->Copy();
  if (!c) *ok = false;
  return c;
}
