// Memory blocks for plug-ins, recorded with their debug names so that what a
// plug-in leaves behind can be listed.
#include <cstdlib>

#include "hostapp/suite_tables.h"

namespace {

HostErr AllocateBlock(std::size_t size, const char* debugName, void** block) {
  return Guarded([&] {
    HostApplication* host = CurrentHost();
    if (!host || !block) return kHostBadParameterErr;
    auto& blocks = host->Blocks();
    blocks.reserve(blocks.size() + 1);
    void* p = std::malloc(size ? size : 1);
    if (!p) return kHostOutOfMemoryErr;
    try {
      blocks.emplace(p, debugName ? debugName : "");
    } catch (...) {
      std::free(p);
      throw;
    }
    *block = p;
    return kHostNoErr;
  });
}

HostErr FreeBlock(void* block) {
  HostApplication* host = CurrentHost();
  if (!block) return kHostNoErr;
  if (!host || host->Blocks().erase(block) == 0) return kHostBadParameterErr;
  std::free(block);
  return kHostNoErr;
}

}  // namespace

const BlocksSuite kHostBlocksSuite = {AllocateBlock, FreeBlock};
