// Base for classes whose objects live in the block allocator. Only the
// non-throwing form of new exists, so `new (std::nothrow) T(...)` returns null
// when the allocator fails and a plain `new T` does not compile.
#pragma once

#include <cstddef>
#include <new>

#include "base/block_alloc.h"

class CBlockObject {
 public:
  static void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return BlockAlloc(n);
  }
  static void operator delete(void* p) noexcept { BlockFree(p); }
  static void operator delete(void* p, const std::nothrow_t&) noexcept { BlockFree(p); }
};

// Creates a T in the block allocator; null when allocation fails.
template <class T, class... Args>
T* NewBlockObject(Args&&... args) noexcept {
  return new (std::nothrow) T(static_cast<Args&&>(args)...);
}
