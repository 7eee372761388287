// A contiguous array of fixed-size elements that grows by a fixed number of
// elements when full. Elements are copied in and out as raw bytes. The block
// comes from the block allocator, so a detached block is freed with BlockFree.
#pragma once

#include <new>
#include <type_traits>

struct GrowableArray {
  unsigned int elemSize = 0;
  int count = 0;
  int capacity = 0;
  int growBy = 0;
  void* data = nullptr;

  // Sets the element size and growth and allocates room for growBy elements.
  // On allocation failure the array is empty with no block (false).
  bool Init(unsigned int elemSize, int growBy);
  // Frees the block.
  void Release();
  // Appends a copy of the element; false (array unchanged) when growing fails.
  bool Add(const void* element);
  void* GetData() const { return data; }
  int GetCount() const { return count; }
  // Hands the block over to the caller and leaves the array empty.
  void* Detach(int* countOut = nullptr);
  // Removes the element at index: with keepOrder the later elements move
  // down, otherwise the last element fills the gap.
  void RemoveAt(int index, int keepOrder);

 private:
  bool Grow();
};

// A typed view of a GrowableArray that releases its block when it goes, for
// scratch arrays that live within one operation.
template <class T>
struct ScratchArray {
  static_assert(std::is_trivially_copyable_v<T>, "elements are copied as raw bytes");
  GrowableArray a;
  ScratchArray() = default;
  ScratchArray(const ScratchArray&) = delete;
  ScratchArray& operator=(const ScratchArray&) = delete;
  ~ScratchArray() { a.Release(); }
  bool Init(int growBy) { return a.Init(sizeof(T), growBy < 16 ? 16 : growBy); }
  // Copies in place while there is room; grows through the array otherwise.
  bool Push(const T& v) {
    if (a.count >= a.capacity) return a.Add(&v);
    new (static_cast<T*>(a.data) + a.count) T(v);
    ++a.count;
    return true;
  }
  T* Data() const { return static_cast<T*>(a.GetData()); }
  int Count() const { return a.GetCount(); }
  // Forgets every element from index n on.
  void Truncate(int n) { a.count = n < a.count ? n : a.count; }
};
