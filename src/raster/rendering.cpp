/*
 * Starts a layer with no image, and frees its pixel block on request or on destruction.
 */
#include "raster/rendering.h"

#include <cstring>

#include "base/block_alloc.h"

CRendering::CRendering() : bits(nullptr) {
  rect.SetEmpty();
  std::memset(&header, 0, sizeof header);
}

CRendering::~CRendering() { ReleaseBits(); }

void CRendering::ReleaseBits() {
  BlockFree(bits);
  // Cleared so that the destructor's later release cannot free the same block a second time.
  bits = nullptr;
}
