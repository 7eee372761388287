// Path anchors and the closed flag.
#include "hostapp/suite_tables.h"

namespace {

// Returns null unless the handle is live art of the current document and of path kind. Each
// operation below turns a stale or wrong-kind handle into kHostBadParameterErr.
HostArtObject* LivePath(HostArt art) {
  HostArtObject* a = LiveArt(art);
  return a && a->kind == kPathArt ? a : nullptr;
}

// Marks the outline changed, on the compound path too when the path is part
// of one: its file element holds all parts.
void Touch(HostArtObject* path) {
  path->geometryChanged = true;
  if (path->parent && path->parent->kind == kCompoundPathArt) path->parent->geometryChanged = true;
}

HostErr GetPathSegmentCount(HostArt art, std::int16_t* count) {
  HostArtObject* a = LivePath(art);
  if (!a || !count) return kHostBadParameterErr;
  *count = static_cast<std::int16_t>(a->segments.size());
  return kHostNoErr;
}

HostErr SetPathSegmentCount(HostArt art, std::int16_t count) {
  // Guarded because growing the vector may allocate. New segments are default PathSegment values,
  // and shrinking drops the segments at the end.
  return Guarded([&] {
    HostArtObject* a = LivePath(art);
    if (!a || count < 0) return kHostBadParameterErr;
    a->segments.resize(count, PathSegment{});
    Touch(a);
    return kHostNoErr;
  });
}

bool RunInside(const HostArtObject* a, std::int16_t first, std::int16_t count) {
  // The sum is compared as int, so the int16 operands cannot wrap. With 5 segments, first 3 and
  // count 2 end at 5 and pass, while first 4 and count 2 fail. A zero count at the end passes.
  return first >= 0 && count >= 0 && first + count <= static_cast<int>(a->segments.size());
}

HostErr GetPathSegments(HostArt art, std::int16_t first, std::int16_t count, PathSegment* segments) {
  HostArtObject* a = LivePath(art);
  // A null buffer is accepted only when nothing is copied.
  if (!a || !RunInside(a, first, count) || (count > 0 && !segments)) return kHostBadParameterErr;
  for (int i = 0; i < count; ++i) segments[i] = a->segments[first + i];
  return kHostNoErr;
}

HostErr SetPathSegments(HostArt art, std::int16_t first, std::int16_t count,
                        const PathSegment* segments) {
  HostArtObject* a = LivePath(art);
  if (!a || !RunInside(a, first, count) || (count > 0 && !segments)) return kHostBadParameterErr;
  for (int i = 0; i < count; ++i) a->segments[first + i] = segments[i];
  Touch(a);
  return kHostNoErr;
}

HostErr GetPathClosed(HostArt art, bool* closed) {
  HostArtObject* a = LivePath(art);
  if (!a || !closed) return kHostBadParameterErr;
  *closed = a->closed;
  return kHostNoErr;
}

HostErr SetPathClosed(HostArt art, bool closed) {
  HostArtObject* a = LivePath(art);
  if (!a) return kHostBadParameterErr;
  a->closed = closed;
  // Closed or opened on purpose now: written as the flag says.
  a->closedByHost = false;
  // Opening or closing changes the outline, so the path and any compound parent are marked
  // changed.
  Touch(a);
  return kHostNoErr;
}

}  // namespace

// The entries are positional, so their order must follow the PathSuite fields.
const PathSuite kHostPathSuite = {GetPathSegmentCount, SetPathSegmentCount, GetPathSegments,
                                  SetPathSegments,     GetPathClosed,       SetPathClosed};
