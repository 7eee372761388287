// GrowableArray: a raw-byte array in one block that grows linearly.
#include "curves/growable_array.h"

#include <cstring>

#include "base/block_alloc.h"

// growBy is forced to at least 1, and capacity is set only after the block exists, so a failed
// allocation leaves capacity 0 with no block.
bool GrowableArray::Init(unsigned int size, int grow) {
  elemSize = size;
  growBy = grow > 0 ? grow : 1;
  count = 0;
  capacity = 0;
  data = BlockAlloc(std::size_t(elemSize) * growBy, "GrowableArray");
  if (!data) return false;
  capacity = growBy;
  return true;
}

void GrowableArray::Release() {
  BlockFree(data);
  data = nullptr;
  count = capacity = 0;
}

// Moves the elements into a block growBy elements larger; on failure the
// array keeps its old block and contents.
bool GrowableArray::Grow() {
  // Growth is linear, not doubling: with growBy 4 and 8 elements, the new block holds 12.
  const std::size_t newCapacity = std::size_t(count) + growBy;
  void* block = BlockAlloc(newCapacity * elemSize, "GrowableArray");
  if (!block) return false;
  // The old contents are copied before the old block is freed.
  if (count > 0) std::memcpy(block, data, std::size_t(count) * elemSize);
  BlockFree(data);
  data = block;
  capacity = int(newCapacity);
  return true;
}

bool GrowableArray::Add(const void* element) {
  if (count >= capacity && !Grow()) return false;
  std::memcpy(static_cast<char*>(data) + std::size_t(count) * elemSize, element, elemSize);
  ++count;
  return true;
}

// The caller owns the returned block; the array is left with no block and capacity 0.
void* GrowableArray::Detach(int* countOut) {
  void* block = data;
  if (countOut) *countOut = count;
  data = nullptr;
  count = capacity = 0;
  return block;
}

void GrowableArray::RemoveAt(int index, int keepOrder) {
  // An index outside [0, count) is ignored.
  if (index < 0 || index >= count) return;
  char* base = static_cast<char*>(data);
  const std::size_t size = elemSize;
  if (keepOrder) {
    // memmove because the ranges overlap: with count 5 and index 1, elements 2 to 4 shift down by
    // one.
    std::memmove(base + index * size, base + (index + 1) * size, (count - index - 1) * size);
  } else if (index != count - 1) {
    // Removing the last element needs no copy; otherwise the last element fills the gap.
    std::memcpy(base + index * size, base + (count - 1) * size, size);
  }
  --count;
}
