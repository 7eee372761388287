// Fuzz target: a tag-list file is read, written back, copied and destroyed.
// Reading must stay within its bounds, always advance and bring every value
// of the tags' looks into its range on any input.
#include <cstdint>
#include <cstdio>

#include "effects/tag_list.h"
#include "look_in_range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!f) return 0;
  CTagSettings* tags = ReadTagList(f);
  std::fclose(f);
  for (CTagSettings* t = tags; t; t = t->nextTag) {
    if (!LookInRange(t->effects)) __builtin_trap();
  }

  std::FILE* out = std::fopen("/dev/null", "w");
  if (out) {
    WriteTagList(out, tags);
    std::fclose(out);
  }
  CTagSettings* copy = CopyTagList(tags);
  DeleteTagList(&copy);
  DeleteTagList(&tags);
  return 0;
}
