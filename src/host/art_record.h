// The record of host objects already met during one conversion: a set of art
// handles, so that a path reached twice (selected itself and through its
// compound path) is converted once. Lookups take constant time on average,
// so a selection of many paths converts in linear time.
#pragma once

#include "host/host_suites.h"

class ArtRecord {
 public:
  ArtRecord() = default;
  ~ArtRecord();
  ArtRecord(const ArtRecord&) = delete;
  ArtRecord& operator=(const ArtRecord&) = delete;

  // Allocates the first table; false when memory runs out.
  bool Init();
  bool Contains(HostArt art) const;
  // Adds the handle; false (set unchanged) when growing fails.
  bool Add(HostArt art);

 private:
  bool Rehash(int capacity);
  int Slot(HostArt art) const;

  HostArt* slots_ = nullptr;
  int capacity_ = 0;  // a power of two
  int count_ = 0;
};
