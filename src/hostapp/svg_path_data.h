// SVG path data ("d") as subpaths of cubic anchors in user space. Lines,
// quadratics and elliptical arcs become their exact (arcs: close, at most a
// quarter turn per cubic) cubic equivalents.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

struct SvgPoint {
  double x = 0, y = 0;
};

// An anchor: its point, the control point of the curve arriving at it and of
// the curve leaving it.
struct SvgAnchor {
  SvgPoint p, in, out;
};

struct SvgSubpath {
  std::vector<SvgAnchor> anchors;
  bool closed = false;
};

struct PathDataResult {
  bool complete = true;  // false when an error stopped the reading
  bool tooLarge = false; // the anchor limit stopped it
};

// Reads `d` into `subpaths`, appending. As renderers do, what comes before an
// error is kept and the rest ignored. Subpaths of a lone moveto are dropped.
// At most `maxAnchors` anchors are made in all. Throws bad_alloc.
PathDataResult ParsePathData(std::string_view d, std::size_t maxAnchors, std::vector<SvgSubpath>* subpaths);

// Appends cubic anchors for an elliptical arc from `from` to `to` (the
// endpoint form of path data) to `subpath`, whose last anchor is at `from`.
void AppendArc(SvgSubpath* subpath, SvgPoint from, double rx, double ry, double angleDegrees, bool largeArc,
               bool sweep, SvgPoint to);
