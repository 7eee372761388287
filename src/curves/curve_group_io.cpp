// The curve-group text format. A chain is its nodes followed by -1; a node is
// code 1, version 1, its curve (or -1) and its child chain:
//   chain := node* -1        node := 1 1 (curve | -1) chain
// Reading takes untrusted text, so it runs without recursion and stops at
// the first malformed number, unknown code or exceeded limit, keeping what
// it has linked so far.
#include "base/text_io.h"
#include "curves/curve_group.h"

bool CCurveGroup::Write(std::FILE* f) const {
  int depth = 0;
  for (const CCurveGroup* n = this; n;) {
    if (!WriteIntLine(f, kCodeGroupNode) || !WriteIntLine(f, 1)) return false;
    if (n->curve ? !n->curve->Write(f) : !WriteIntLine(f, kCodeEndOfList)) return false;
    if (n->firstChild) {
      n = n->firstChild;
      ++depth;
      continue;
    }
    if (!WriteIntLine(f, kCodeEndOfList)) return false;  // no children
    while (!n->next) {
      if (!WriteIntLine(f, kCodeEndOfList)) return false;  // end of this chain
      if (depth == 0) return true;
      n = n->parent;
      --depth;
    }
    n = n->next;
  }
  return true;
}

namespace {

struct ReadLimits {
  long nodesLeft = kMaxReadNodes;
  long segmentsLeft = kMaxReadSegments;
};

// Reads a node's version and curve (its code already consumed).
bool ReadNodeBody(std::FILE* f, CCurveGroup* node, ReadLimits* limits) {
  int version = 0, code = 0;
  if (!ReadInt(f, &version) || !ReadInt(f, &code)) return false;
  if (code == kCodeEndOfList) return true;
  if (code != kCodeCurve) return false;
  CCurve* c = new (std::nothrow) CCurve();
  if (!c) return false;
  node->SetCurve(c);
  return c->Read(f, &limits->segmentsLeft);
}

// Reads the next code of a chain: true with *more set for a node, true with
// *more clear at the end of the chain, false for anything else.
bool ReadChainCode(std::FILE* f, bool* more) {
  int code = 0;
  if (!ReadInt(f, &code)) return false;
  *more = code == kCodeGroupNode;
  return code == kCodeGroupNode || code == kCodeEndOfList;
}

CCurveGroup* NewNode(ReadLimits* limits) {
  if (limits->nodesLeft-- <= 0) return nullptr;
  return new (std::nothrow) CCurveGroup();
}

}  // namespace

bool CCurveGroup::Read(std::FILE* f) {
  ReadLimits limits;
  --limits.nodesLeft;  // this node
  CCurveGroup* n = this;
  int depth = 0;
  if (!ReadNodeBody(f, n, &limits)) return false;
  for (;;) {
    bool more = false;
    if (!ReadChainCode(f, &more)) return false;  // n's child chain
    if (more) {
      CCurveGroup* child = depth + 1 < kMaxReadDepth ? NewNode(&limits) : nullptr;
      if (!child) return false;
      n->AddChildren(child);
      n = child;
      ++depth;
      if (!ReadNodeBody(f, n, &limits)) return false;
      continue;
    }
    // n has no (more) children: the code after it continues n's chain.
    for (;;) {
      if (!ReadChainCode(f, &more)) return false;
      if (more) break;
      if (depth == 0) return true;
      n = n->parent;
      --depth;
    }
    CCurveGroup* sibling = NewNode(&limits);
    if (!sibling) return false;
    sibling->InsertAfter(n);
    n = sibling;
    if (!ReadNodeBody(f, n, &limits)) return false;
  }
}

bool CCurveGroup::Read(const char* path) {
  std::FILE* f = std::fopen(path, "r");
  if (!f) return false;
  int code = 0;
  const bool ok = ReadInt(f, &code) && code == kCodeGroupNode && Read(f);
  std::fclose(f);
  return ok;
}
