// Fuzz target: an effect-list file is read, written back, copied, rendered
// over a small shape and destroyed. Reading must stay within its bounds on
// any input and bring every value into its range, and rendering must stay
// within its bounds whatever the reader accepted.
#include <cstdint>
#include <cstdio>

#include "base/block_alloc.h"
#include "curves/curve_group.h"
#include "effects/composite_render.h"
#include "effects/effect_list.h"
#include "geometry/rect.h"
#include "look_in_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!f) return 0;
  CEffectSettings* list = ReadEffectList(f);
  std::fclose(f);
  if (!LookInRange(list)) __builtin_trap();

  std::FILE* out = std::fopen("/dev/null", "w");
  if (out) {
    WriteEffectList(out, list);
    std::fclose(out);
  }
  CEffectSettings* copy = list ? list->CopyList() : nullptr;
  IsAdditiveImage(copy);
  HasRenderedAlpha(copy);

  // The composite consumes the copy.
  CCurveGroup* shape = CCurveGroup::FromRect(FPRect(0, 0, 24, 16));
  if (shape) {
    BITMAPINFOHEADER header{};
    std::uint8_t* bits = nullptr;
    FPRect rect;
    CompositeRender(&shape, copy, &header, &bits, &rect);
    copy = nullptr;
    BlockFree(bits);
    delete shape;
  }
  DeleteEffectList(&copy);
  DeleteEffectList(&list);
  return 0;
}
