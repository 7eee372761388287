// Runs of equal keys in an array of keys that changes rarely (the lattice
// cell or the ramp stretch of consecutive points), so that each run can be
// worked through by one loop over its points with the key's values fixed.
#pragma once

namespace key_runs_detail {

constexpr int kBlock = 8;

// Whether all kBlock keys equal key: their differing bits or-ed together,
// which compilers do a vector at a time.
inline bool BlockHolds(const int* keys, int key) {
  int differing = 0;
  for (int k = 0; k < kBlock; ++k) differing |= keys[k] ^ key;
  return differing == 0;
}

}  // namespace key_runs_detail

// Calls run(key, from, to) for each maximal run keys[from .. to - 1] of one
// key, in order. Runs grow eight keys at a time where they can.
template <typename Run>
void ForEachKeyRun(const int* keys, int count, Run run) {
  using key_runs_detail::BlockHolds;
  using key_runs_detail::kBlock;
  for (int from = 0; from < count;) {
    const int key = keys[from];
    int to = from + 1;
    for (;;) {
      if (to + kBlock <= count && BlockHolds(keys + to, key)) {
        to += kBlock;
      } else if (to < count && keys[to] == key) {
        ++to;
      } else {
        break;
      }
    }
    run(key, from, to);
    from = to;
  }
}
