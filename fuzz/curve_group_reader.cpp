// Feeds arbitrary bytes to the curve-group reader, then exercises what was
// read: writing it back, its bounds, counts, a copy, and the rebuild by
// containment with orientation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/text_io.h"
#include "curves/curve_group.h"

namespace {

// Inputs with more segments than this skip the quadratic-time rebuild, so
// that one run stays short.
constexpr int kMaxRebuildSegments = 2000;

void Exercise(CCurveGroup* g) {
  std::FILE* sink = std::fopen("/dev/null", "w");
  if (sink) {
    g->Write(sink);
    std::fclose(sink);
  }
  g->GetBounds();
  g->CountNodes();
  CCurveGroup* copy = g->Copy();
  if (!copy) return;
  if (copy->CountSegments() <= kMaxRebuildSegments) {
    copy = copy->RebuildByContainment();
    copy->NormalizeOrientation();
    copy->GetBounds();
  }
  delete copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* in = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!in) return 0;
  CCurveGroup* g = new (std::nothrow) CCurveGroup();
  int code = 0;
  if (g && ReadInt(in, &code) && code == kCodeGroupNode) g->Read(in);
  std::fclose(in);
  if (g) Exercise(g);
  delete g;
  return 0;
}
