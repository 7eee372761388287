// Fuzz target: a tag-list file is read, written back, copied and destroyed.
// Reading must stay within its bounds and always advance on any input.
#include <cstdint>
#include <cstdio>

#include "effects/tag_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* f = fmemopen(const_cast<std::uint8_t*>(data), size, "r");
  if (!f) return 0;
  CTagSettings* tags = ReadTagList(f);
  std::fclose(f);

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
