// Fuzz target: a composite preset is read in either layout, written back,
// its background and list copied and destroyed. Reading must stay within its
// bounds and bring every value, the background's included, into its range on
// any input.
#include <cstdint>
#include <cstdio>

#include "effects/background_settings.h"
#include "effects/composite_preset.h"
#include "effects/effect_list.h"
#include "look_in_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!f) return 0;
  std::int32_t deleteOriginal = 0;
  CBackgroundSettings background;
  CEffectSettings* list = nullptr;
  ReadCompositePreset(f, &deleteOriginal, &background, &list);
  std::fclose(f);
  if (!LookInRange(list) || !LookInRange(&background)) __builtin_trap();

  std::FILE* out = std::fopen("/dev/null", "w");
  if (out) {
    WriteCompositePreset(out, deleteOriginal, background, list);
    std::fclose(out);
  }
  CEffectSettings* copy = background.Copy();
  delete copy;
  copy = list ? list->CopyList() : nullptr;
  DeleteEffectList(&copy);
  DeleteEffectList(&list);
  return 0;
}
