// Fuzz target: an effect-list file is read, written back, copied and
// destroyed. Reading must stay within its bounds on any input.
#include <cstdint>
#include <cstdio>

#include "effects/effect_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!f) return 0;
  CEffectSettings* list = ReadEffectList(f);
  std::fclose(f);

  std::FILE* out = std::fopen("/dev/null", "w");
  if (out) {
    WriteEffectList(out, list);
    std::fclose(out);
  }
  CEffectSettings* copy = list ? list->CopyList() : nullptr;
  IsAdditiveImage(copy);
  HasRenderedAlpha(copy);
  DeleteEffectList(&copy);
  DeleteEffectList(&list);
  return 0;
}
