// ResolveSiblingOverlaps: a forest of curves rebuilt as the outline of the
// region it fills, as shapes are prepared for rendering (UniteOutlines by the
// nesting rule). Merging the curves pair by pair would keep, for every two
// outlines that overlap, the outline of their overlap too: nested in their
// union, it would read as a hole.
#include "curves/cleanup.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/loops.h"
#include "curves/outline_union.h"

namespace {

// Moves the nodes of a flat chain whose curve is open to the chain *open
// (in order, after those moved before); returns the new head of the rest.
CCurveGroup* SetAsideOpenCurves(CCurveGroup* chain, CCurveGroup** open) {
  CCurveGroup* head = chain;
  for (CCurveGroup* n = chain; n;) {
    CCurveGroup* following = n->next;
    if (!n->curve->IsClosed()) {
      if (n == head) head = following;
      n->Unlink();
      if (*open) {
        (*open)->AppendSiblings(n);
      } else {
        *open = n;
      }
    }
    n = following;
  }
  return head;
}

}  // namespace

CCurveGroup* ResolveSiblingOverlaps(CCurveGroup* chain, bool* ok) {
  if (!chain) return nullptr;
  chain = chain->Root();
  chain->Flatten();
  chain = CleanupTree(chain, ok);
  // Open curves bound no region: they stay as they are.
  CCurveGroup* open = nullptr;
  if (chain) chain = SetAsideOpenCurves(chain, &open);
  if (chain && *ok) chain = UniteOutlines(chain, FillRule::kNesting, ok);
  if (!*ok) {
    delete chain;
    delete open;
    return nullptr;
  }
  if (!chain) return open;
  if (open) chain->AppendSiblings(open);
  return chain;
}
