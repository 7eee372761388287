// Fuzz target: a JSON look is read and, when it reads, written back as JSON
// and read again. Reading must stay within its bounds on any input.
#include <cstdint>
#include <string>

#include "io/loaded_look.h"
#include "io/look_json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LoadedLook look;
  std::string error;
  if (!LookFromJson(text, &look, &error)) return 0;
  const std::string json = LookToJson(look.list, look.background, look.deleteOriginal);
  LoadedLook again;
  if (!LookFromJson(json, &again, &error) ||
      LookToJson(again.list, again.background, again.deleteOriginal) != json) {
    __builtin_trap();  // what was written must read back to the same JSON
  }
  return 0;
}
