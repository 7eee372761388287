// The curve record of the text format: code 2, version, colour, start,
// depth, the segment records and -1.
#include "base/text_io.h"
#include "curves/curve.h"

namespace {

// Returns null both for a code it does not know and for a failed allocation.
CCurveSeg* NewSegmentFor(int code) {
  switch (code) {
    case kCodeStraight: return new (std::nothrow) CCurveSeg();
    case kCodeQuad: return new (std::nothrow) CQuadSeg();
    case kCodeCubic: return new (std::nothrow) CCubicSeg();
    default: return nullptr;
  }
}

bool IsSegmentCode(int code) { return code == kCodeStraight || code == kCodeQuad || code == kCodeCubic; }

}  // namespace

bool CCurve::Write(std::FILE* f) const {
  if (!WriteIntLine(f, kCodeCurve) || !WriteIntLine(f, 1) || !WriteUnsignedLine(f, color) ||
      !WriteFloat2Line(f, start.x, start.y) || !WriteFloatLine(f, depth)) {
    return false;
  }
  for (const CCurveSeg* s = firstSeg; s; s = s->next) {
    if (!s->Write(f)) return false;
  }
  return WriteIntLine(f, kCodeEndOfList);
}

// The header is read into locals and stored only after all four reads succeed, so a short header
// leaves color, start and depth unchanged.
bool CCurve::Read(std::FILE* f, long* segmentBudget) {
  int version = 0;
  unsigned readColor = 0;
  float x = 0, y = 0, readDepth = 0;
  if (!ReadInt(f, &version) || !ReadUnsigned(f, &readColor) || !ReadFloat2(f, &x, &y) ||
      !ReadFloat(f, &readDepth)) {
    return false;
  }
  color = readColor;
  start = RPoint2(x, y);
  depth = readDepth;
  // New segments follow any segments the curve already holds.
  CCurveSeg* tail = LastSegment();
  for (;;) {
    int code = 0;
    if (!ReadInt(f, &code)) return false;
    if (code == kCodeEndOfList) return true;
    if (!IsSegmentCode(code)) continue;  // numbers that are no segment code are skipped
    // A null budget means no limit. The budget is decremented before allocation, so a count of 0
    // rejects the first segment.
    if (segmentBudget && (*segmentBudget)-- <= 0) return false;
    CCurveSeg* seg = NewSegmentFor(code);
    if (!seg) return false;
    // On failure only the new segment is freed. Segments read earlier stay in the list.
    if (!seg->Read(f)) {
      delete seg;
      return false;
    }
    if (tail) {
      seg->InsertAfter(tail);
    } else {
      AppendSegment(seg);
    }
    tail = seg;
  }
}
