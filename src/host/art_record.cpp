#include "host/art_record.h"

#include <cstdint>
#include <cstring>

#include "base/block_alloc.h"

namespace {

constexpr int kFirstCapacity = 16;

}  // namespace

ArtRecord::~ArtRecord() { BlockFree(slots_); }

bool ArtRecord::Init() { return Rehash(kFirstCapacity); }

// Open addressing with linear probing from the handle's hash; empty slots
// hold null, which is never a handle.
int ArtRecord::Slot(HostArt art) const {
  std::uint64_t h = reinterpret_cast<std::uintptr_t>(art);
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  int i = static_cast<int>(h & static_cast<std::uint64_t>(capacity_ - 1));
  while (slots_[i] && slots_[i] != art) i = (i + 1) & (capacity_ - 1);
  return i;
}

bool ArtRecord::Contains(HostArt art) const { return art && slots_ && slots_[Slot(art)] == art; }

bool ArtRecord::Rehash(int capacity) {
  auto* fresh = static_cast<HostArt*>(BlockAlloc(sizeof(HostArt) * capacity));
  if (!fresh) return false;
  std::memset(fresh, 0, sizeof(HostArt) * capacity);
  HostArt* old = slots_;
  const int oldCapacity = capacity_;
  slots_ = fresh;
  capacity_ = capacity;
  for (int i = 0; i < oldCapacity; ++i)
    if (old[i]) slots_[Slot(old[i])] = old[i];
  BlockFree(old);
  return true;
}

bool ArtRecord::Add(HostArt art) {
  if (!art || !slots_) return false;
  if (Contains(art)) return true;
  // At most half full, so probes stay short and an empty slot always exists.
  if (2 * (count_ + 1) > capacity_) {
    if (capacity_ > (1 << 28) || !Rehash(capacity_ * 2)) return false;
  }
  slots_[Slot(art)] = art;
  ++count_;
  return true;
}
