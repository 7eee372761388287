/*
 * Turns SVG basic shape elements into outline subpaths made of anchors with in and out handles.
 * ShapeSubpaths reads each element's geometry through LengthAttribute, which resolves percentages
 * against the viewport, and then builds the outline. Start and Line make straight corners,
 * AppendArc makes the quarter arcs of ellipses and rounded rectangles, and Points reads polylines
 * and polygons. Path data goes to ParsePathData instead, and both that and Points report a spent
 * anchor budget through tooLarge.
 */
#include "hostapp/svg_shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hostapp/xml_text.h"

namespace {

// Puts the last anchor's out handle on its point and appends a corner anchor whose handles sit on
// `to`, so the segment between them is straight.
void Line(SvgSubpath& s, SvgPoint to) {
  s.anchors.back().out = s.anchors.back().p;
  s.anchors.push_back(SvgAnchor{to, to, to});
}

SvgSubpath Start(SvgPoint p) {
  SvgSubpath s;
  s.anchors.push_back(SvgAnchor{p, p, p});
  return s;
}

// An ellipse as four quarter arcs, starting at its rightmost point.
SvgSubpath Ellipse(double cx, double cy, double rx, double ry) {
  // The arcs pass through (cx, cy+ry), then (cx-rx, cy), then (cx, cy-ry), and back to the start.
  // For a unit circle at the origin these are (0,1), (-1,0), (0,-1) and (1,0).
  SvgSubpath s = Start({cx + rx, cy});
  SvgPoint points[] = {{cx, cy + ry}, {cx - rx, cy}, {cx, cy - ry}, {cx + rx, cy}};
  SvgPoint from = s.anchors.back().p;
  for (SvgPoint to : points) {
    AppendArc(&s, from, rx, ry, 0, false, true, to);
    from = to;
  }
  // The last arc ends on the start: fold it in.
  s.anchors.front().in = s.anchors.back().in;
  // Without this pop, the closed subpath would hold the start point twice, once at each end.
  s.anchors.pop_back();
  s.closed = true;
  return s;
}

SvgSubpath Rect(double x, double y, double w, double h, double rx, double ry) {
  if (rx <= 0 || ry <= 0) {
    // A zero radius on either axis gives sharp corners: four corner anchors, with the closing edge
    // back to (x, y) implied by closed.
    SvgSubpath s = Start({x, y});
    Line(s, {x + w, y});
    Line(s, {x + w, y + h});
    Line(s, {x, y + h});
    s.closed = true;
    return s;
  }
  // Rounded case: starts just past the top-left corner and runs each straight edge and then a
  // quarter arc. The last arc ends back on the start, which is folded in as for the ellipse.
  SvgSubpath s = Start({x + rx, y});
  auto corner = [&](SvgPoint to) { AppendArc(&s, s.anchors.back().p, rx, ry, 0, false, true, to); };
  Line(s, {x + w - rx, y});
  corner({x + w, y + ry});
  Line(s, {x + w, y + h - ry});
  corner({x + w - rx, y + h});
  Line(s, {x + rx, y + h});
  corner({x, y + h - ry});
  Line(s, {x, y + ry});
  corner({x + rx, y});
  s.anchors.front().in = s.anchors.back().in;
  s.anchors.pop_back();
  s.closed = true;
  return s;
}

// The points attribute of polyline and polygon: pairs of numbers; an odd
// last number is ignored, and reading stops at an error.
SvgSubpath Points(pugi::xml_node e, bool closed, std::size_t maxAnchors, bool* tooLarge) {
  std::string text = DecodeXmlText(e.attribute("points").value());
  SvgScanner scan(text);
  SvgSubpath s;
  scan.SkipSpace();
  double x, y;
  // For "0,0 10,0 10" this yields two anchors, and the lone trailing 10 is ignored.
  while (scan.Number(&x)) {
    scan.SkipSeparator();
    if (!scan.Number(&y)) break;
    scan.SkipSeparator();
    // The check comes before adding, so at most maxAnchors anchors are kept. Reaching the limit
    // sets *tooLarge and drops the rest of the list.
    if (s.anchors.size() >= maxAnchors) {
      *tooLarge = true;
      break;
    }
    if (s.anchors.empty())
      s.anchors.push_back(SvgAnchor{{x, y}, {x, y}, {x, y}});
    else
      Line(s, {x, y});
  }
  s.closed = closed;
  return s;
}

}  // namespace

double LengthAttribute(pugi::xml_node e, const char* name, char axis, const SvgViewport& v, double fontSize,
                       double fallback) {
  pugi::xml_attribute a = e.attribute(name);
  if (!a) return fallback;
  // The 'd' base is the viewport diagonal divided by the square root of two. A 300 by 400 viewport
  // gives 500 / 1.414, about 353.6.
  LengthContext context{fontSize, axis == 'x'   ? v.width
                                  : axis == 'y' ? v.height
                                                : std::hypot(v.width, v.height) / std::sqrt(2.0)};
  double value;
  return ParseSvgLength(DecodeXmlText(a.value()), context, &value) ? value : fallback;
}

bool ShapeSubpaths(pugi::xml_node e, const SvgViewport& v, double fontSize, std::size_t maxAnchors,
                   std::vector<SvgSubpath>* out, bool* tooLarge) {
  std::string_view name = LocalName(e.name());
  auto len = [&](const char* attr, char axis, double fallback = 0) {
    return LengthAttribute(e, attr, axis, v, fontSize, fallback);
  };
  *tooLarge = false;
  if (name == "path") {
    std::string d = DecodeXmlText(e.attribute("d").value());
    *tooLarge = ParsePathData(d, maxAnchors, out).tooLarge;
  } else if (name == "rect") {
    double w = len("width", 'x'), h = len("height", 'y');
    // Written as a negated test so that NaN sizes also end here: nothing is drawn, but the element
    // still counts as a shape.
    if (!(w > 0 && h > 0)) return true;
    // A missing or invalid radius takes the other's value; each is at most half the side.
    double rx = len("rx", 'x', -1), ry = len("ry", 'y', -1);
    if (rx < 0) rx = ry;
    if (ry < 0) ry = rx;
    // Example: w 8, h 20, rx 5 and ry missing. ry takes 5 and rx clamps to 4. If both are missing
    // they stay -1 and clamp to 0, giving sharp corners.
    rx = std::clamp(rx, 0.0, w / 2);
    ry = std::clamp(ry, 0.0, h / 2);
    out->push_back(Rect(len("x", 'x'), len("y", 'y'), w, h, rx, ry));
  } else if (name == "circle") {
    // The radius resolves percentages against the diagonal base.
    double r = len("r", 'd');
    if (r > 0) out->push_back(Ellipse(len("cx", 'x'), len("cy", 'y'), r, r));
  } else if (name == "ellipse") {
    double rx = len("rx", 'x', -1), ry = len("ry", 'y', -1);
    if (rx < 0) rx = ry;
    if (ry < 0) ry = rx;
    if (rx > 0 && ry > 0) out->push_back(Ellipse(len("cx", 'x'), len("cy", 'y'), rx, ry));
  } else if (name == "line") {
    // A line is emitted even when both ends coincide.
    SvgSubpath s = Start({len("x1", 'x'), len("y1", 'y')});
    Line(s, {len("x2", 'x'), len("y2", 'y')});
    out->push_back(std::move(s));
  } else if (name == "polyline" || name == "polygon") {
    SvgSubpath s = Points(e, name == "polygon", maxAnchors, tooLarge);
    // A single point or none draws nothing, yet *tooLarge may already have been set by Points.
    if (s.anchors.size() > 1) out->push_back(std::move(s));
  } else {
    return false;
  }
  return true;
}
