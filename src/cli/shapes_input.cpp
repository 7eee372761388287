#include "cli/shapes_input.h"

#include <cctype>
#include <cstdio>
#include <new>

#include "base/text_io.h"
#include "cli/text_file.h"
#include "curves/cleanup.h"
#include "curves/curve.h"
#include "curves/curve_group.h"
#include "curves/loops.h"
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

// The curve as the renderers expect it: quadratics, rounded, cleaned, one
// loop. Null when an allocation fails.
CCurve* PreparedCurve(const CCurve* source, bool* ok) {
  CCurve* c = source->CopyAsQuadratics(kQuadraticTolerance);
  if (!c || !EndsLikeSource(source, c)) {
    delete c;
    *ok = false;
    return nullptr;
  }
  c->RoundCoordinates();
  if (Cleanup(c) < 0) *ok = false;
  delete ResolveSelfCrossings(c, ok);  // the loops split off are not kept
  if (!*ok) {
    delete c;
    return nullptr;
  }
  return c;
}

// Replaces every curve of the flat chain by its prepared form and drops the
// nodes whose curve is open or empty. Returns the new head.
CCurveGroup* PrepareChain(CCurveGroup* chain, int* dropped, bool* ok) {
  CCurveGroup* head = chain;
  for (CCurveGroup* n = chain; n;) {
    CCurveGroup* following = n->next;
    CCurve* prepared = n->curve && *ok ? PreparedCurve(n->curve, ok) : nullptr;
    if (prepared && prepared->IsClosed()) {
      delete n->curve;
      n->SetCurve(prepared);
    } else {
      if (prepared || (n->curve && *ok)) ++*dropped;
      delete prepared;
      if (n == head) head = following;
      n->Unlink();
      delete n;
    }
    n = following;
  }
  return head;
}

bool OnlySpaceLeft(std::FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    if (!std::isspace(c)) return false;
  }
  return true;
}

// Parses the text as one curve-group chain; null when it is malformed.
CCurveGroup* ParseShapes(const std::string& text, bool* outOfMemory) {
  std::FILE* f = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  if (!f) return nullptr;
  CCurveGroup* g = nullptr;
  int code = 0;
  if (ReadInt(f, &code) && code == 1) {
    g = new (std::nothrow) CCurveGroup;
    *outOfMemory = !g;
    if (g && (!g->Read(f) || !OnlySpaceLeft(f))) {
      delete g;
      g = nullptr;
    }
  }
  std::fclose(f);
  return g;
}

}  // namespace

CCurveGroup* PrepareShapes(CCurveGroup* forest, int* dropped, bool* ok) {
  *ok = true;
  *dropped = 0;
  forest->Flatten();
  CCurveGroup* chain = PrepareChain(forest->Root(), dropped, ok);
  if (chain && *ok) chain = ResolveSiblingOverlaps(chain, ok);
  if (!*ok) {
    delete chain;
    return nullptr;
  }
  return chain;
}

CCurveGroup* ReadShapesFile(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadTextFile(path, &text, error)) return nullptr;
  bool outOfMemory = false;
  CCurveGroup* forest = ParseShapes(text, &outOfMemory);
  if (!forest) {
    *error = outOfMemory ? "out of memory" : path + ": not a valid curve-group file";
    return nullptr;
  }
  int dropped = 0;
  bool ok = true;
  CCurveGroup* shapes = PrepareShapes(forest, &dropped, &ok);
  if (dropped > 0) {
    std::fprintf(stderr, "quillfire: warning: %s: %d open curve%s left out\n", path.c_str(),
                 dropped, dropped == 1 ? "" : "s");
  }
  if (!ok) {
    *error = "out of memory";
  } else if (!shapes) {
    *error = path + ": holds no closed curve";
  }
  return shapes;
}
