// Curve groups flattened into Clipper's integer polygons, for the benchmarks
// that compare our offsets with Clipper's.
#pragma once

#include <polyclipping/clipper.hpp>

#include <cmath>

#include "curves/curve_group.h"

// Clipper works on integers: coordinates in thousandths of a unit.
inline constexpr double kClipperScale = 1000.0;
// Largest distance of Clipper's round joins from the true arc: the hundredths
// grid our offsets are rounded to.
inline constexpr double kClipperArcTolerance = 0.01 * kClipperScale;

// Every curve of the forest flattened to `chords` chords per segment, with an
// even-odd fill, so that the orientation of the source does not matter.
inline ClipperLib::Paths FlattenForClipper(const CCurveGroup* forest, int chords) {
  ClipperLib::Paths paths;
  for (const CCurveGroup* n = forest; n; n = NextInForest(n, forest)) {
    if (!n->curve) continue;
    ClipperLib::Path path;
    for (const CCurveSeg* s = n->curve->firstSeg; s; s = s->next) {
      for (int i = 1; i <= chords; ++i) {
        RPoint2 p;
        s->EvaluatePoint(float(i) / chords, p);
        path.emplace_back(ClipperLib::cInt(std::llround(p.x * kClipperScale)),
                          ClipperLib::cInt(std::llround(p.y * kClipperScale)));
      }
    }
    paths.push_back(path);
  }
  ClipperLib::SimplifyPolygons(paths, ClipperLib::pftEvenOdd);
  return paths;
}

// The polygons grown by `delta` units (shrunk when negative) with round joins.
inline ClipperLib::Paths ClipperOffsetPaths(const ClipperLib::Paths& polygons, double delta) {
  ClipperLib::ClipperOffset offset(2.0, kClipperArcTolerance);
  offset.AddPaths(polygons, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
  ClipperLib::Paths out;
  offset.Execute(out, delta * kClipperScale);
  return out;
}
