// Fetching segments into the cache ahead of a walk. A walk along a list
// waits for each segment in turn, and after many merges a curve's segments
// lie scattered through memory; when their addresses are known beforehand
// (from noted boxes or a roster) they can all be asked for at once, and the
// walk then finds them in the cache.
#pragma once

class CCurveSeg;

// A hint to the processor: nothing is read, nothing changes.
inline void PrefetchSegment(const CCurveSeg* s) {
  const char* p = reinterpret_cast<const char*>(s);
  __builtin_prefetch(p);
  // A segment can straddle two cache lines; the walk reads both.
  __builtin_prefetch(p + 63);
}
