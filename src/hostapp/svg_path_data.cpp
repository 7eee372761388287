/*
 * Converts path data into subpaths of cubic anchors. Every segment goes through Cubic, which sets
 * the previous anchor's outgoing control and pushes the new anchor with its incoming one.
 * ParsePathData loops over commands, tracking the current point, the subpath start and the last
 * controls for smooth commands, and checks the anchor budget before each segment. AppendArc turns
 * an endpoint arc into centre form and splits it into cubics.
 */
#include "hostapp/svg_path_data.h"

#include <cctype>
#include <cmath>

#include "hostapp/svg_number.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Appends a cubic from the subpath's last anchor.
void Cubic(SvgSubpath* s, SvgPoint c1, SvgPoint c2, SvgPoint to) {
  s->anchors.back().out = c1;
  s->anchors.push_back(SvgAnchor{to, c2, to});
}

// A line is a cubic whose controls sit on its two ends.
void Line(SvgSubpath* s, SvgPoint to) { Cubic(s, s->anchors.back().p, to, to); }

// A quadratic with control q: cubic controls two thirds of the way to q.
void Quadratic(SvgSubpath* s, SvgPoint q, SvgPoint to) {
  SvgPoint from = s->anchors.back().p;
  // Example: from (0,0) with q at (3,0) to (3,3) gives controls (2,0) and (3,1).
  Cubic(s, {from.x + 2.0 / 3 * (q.x - from.x), from.y + 2.0 / 3 * (q.y - from.y)},
        {to.x + 2.0 / 3 * (q.x - to.x), to.y + 2.0 / 3 * (q.y - to.y)}, to);
}

SvgPoint Reflect(SvgPoint control, SvgPoint about) { return {2 * about.x - control.x, 2 * about.y - control.y}; }

// Closing folds a last anchor that repeats the first into it.
void Close(SvgSubpath* s) {
  auto& a = s->anchors;
  // This tests exact equality only. The last anchor's incoming control moves to the first anchor,
  // so the closing curve keeps its shape.
  if (a.size() > 1 && a.back().p.x == a.front().p.x && a.back().p.y == a.front().p.y) {
    a.front().in = a.back().in;
    a.pop_back();
  }
  s->closed = true;
}

int ArgumentCount(char command) {
  switch (command) {
    case 'M': case 'L': case 'T': return 2;
    case 'H': case 'V': return 1;
    case 'C': return 6;
    case 'S': case 'Q': return 4;
    case 'A': return 7;
    default: return 0;
  }
}

}  // namespace

void AppendArc(SvgSubpath* s, SvgPoint from, double rx, double ry, double angleDegrees, bool largeArc, bool sweep,
               SvgPoint to) {
  // Coinciding endpoints draw nothing, and a zero radius draws a straight line.
  if (from.x == to.x && from.y == to.y) return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  if (rx == 0 || ry == 0) {
    Line(s, to);
    return;
  }
  // From endpoints to centre form: rotate the half chord into the ellipse's
  // frame, grow the radii when they cannot span it, and solve for the centre.
  double phi = angleDegrees * kPi / 180;
  double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
  double x1 = cosPhi * dx + sinPhi * dy;
  double y1 = -sinPhi * dx + cosPhi * dy;
  double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  if (lambda > 1) {
    // Radii too small to span the chord are scaled by sqrt(lambda). After that num is about zero
    // and the centre is the chord's midpoint.
    double grow = std::sqrt(lambda);
    rx *= grow;
    ry *= grow;
  }
  double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  double k = den > 0 && num > 0 ? std::sqrt(num / den) : 0;
  // The sign picks which of the two possible centres gives the requested arc.
  if (largeArc == sweep) k = -k;
  double cx1 = k * rx * y1 / ry;
  double cy1 = -k * ry * x1 / rx;
  double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x + to.x) / 2;
  double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y + to.y) / 2;
  double theta1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
  double theta2 = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx);
  double delta = theta2 - theta1;
  // The turn is forced to the sweep's direction, so either way it stays within a full circle.
  if (sweep && delta < 0) delta += 2 * kPi;
  if (!sweep && delta > 0) delta -= 2 * kPi;
  if (!std::isfinite(delta)) {
    Line(s, to);
    return;
  }
  // At most a quarter turn per cubic; each piece's control arms have the
  // length 4/3 tan(step/4) of the unit circle, then the ellipse is mapped.
  int pieces = int(std::ceil(std::fabs(delta) / (kPi / 2) - 1e-9));
  if (pieces < 1) pieces = 1;
  double step = delta / pieces;
  double arm = 4.0 / 3 * std::tan(step / 4);
  auto map = [&](double ux, double uy) {
    return SvgPoint{cx + rx * ux * cosPhi - ry * uy * sinPhi, cy + rx * ux * sinPhi + ry * uy * cosPhi};
  };
  double t = theta1;
  for (int i = 0; i < pieces; ++i) {
    double t2 = t + step;
    double c = std::cos(t), sn = std::sin(t), c2 = std::cos(t2), s2 = std::sin(t2);
    SvgPoint end = i == pieces - 1 ? to : map(c2, s2);
    Cubic(s, map(c - arm * sn, sn + arm * c), map(c2 + arm * s2, s2 - arm * c2), end);
    t = t2;
  }
}

PathDataResult ParsePathData(std::string_view d, std::size_t maxAnchors, std::vector<SvgSubpath>* subpaths) {
  PathDataResult result;
  SvgScanner scan(d);
  std::size_t anchors = 0;
  SvgSubpath current;
  SvgPoint point, start;
  SvgPoint lastCubic, lastQuad;  // previous control points, for S and T
  char previous = 0;
  char command = 0;
  auto flush = [&] {
    // A lone moveto is dropped, but a closed subpath is kept even with one anchor.
    if (current.anchors.size() > 1 || current.closed) subpaths->push_back(std::move(current));
    current = SvgSubpath();
  };
  scan.SkipSpace();
  while (!scan.AtEnd()) {
    char c = scan.Peek();
    if (std::isalpha(static_cast<unsigned char>(c))) {
      scan.Advance();
      command = c;
    } else if (command == 0 || ArgumentCount(char(std::toupper(command))) == 0) {
      result.complete = false;
      break;
    } else if (command == 'M' || command == 'm') {
      // Coordinates after a moveto are implicit linetos.
      command = command == 'M' ? 'L' : 'l';
    }
    char upper = char(std::toupper(static_cast<unsigned char>(command)));
    bool relative = command != upper;
    if (upper == 'Z') {
      if (current.anchors.empty()) {
        // Z as the first command is invalid. After another Z, it records a closed subpath of one
        // anchor at the start.
        if (previous == 0) { result.complete = false; break; }
        current.anchors.push_back(SvgAnchor{start, start, start});
      }
      Close(&current);
      flush();
      point = start;
      previous = 'Z';
      command = 0;  // numbers may not follow Z
      scan.SkipSpace();
      continue;
    }
    int n = ArgumentCount(upper);
    // Path data must open with a moveto.
    if (n == 0 || (previous == 0 && upper != 'M')) {
      result.complete = false;
      break;
    }
    double v[7];
    bool ok = true;
    for (int i = 0; i < n && ok; ++i) {
      scan.SkipSeparator();
      // Arc arguments 3 and 4 are flags, so "A5 5 0 1120 20" reads flags 1 and 1 and the end point
      // (20, 20).
      if (upper == 'A' && (i == 3 || i == 4)) {
        bool flag = false;
        ok = scan.Flag(&flag);
        v[i] = flag;
      } else {
        ok = scan.Number(&v[i]);
      }
    }
    if (!ok) {
      result.complete = false;
      break;
    }
    // An arc makes at most four cubics because its turn stays within a full circle, so four covers
    // any one command.
    if (anchors + 4 > maxAnchors) {
      result.complete = false;
      result.tooLarge = true;
      break;
    }
    double ox = relative ? point.x : 0, oy = relative ? point.y : 0;
    auto at = [&](int i) { return SvgPoint{v[i] + ox, v[i + 1] + oy}; };
    // A drawing command on an empty subpath, as after Z, starts from the current point, which Z
    // set to the start.
    if (upper != 'M' && current.anchors.empty()) current.anchors.push_back(SvgAnchor{point, point, point});
    std::size_t before = current.anchors.size();
    SvgPoint control = point;
    switch (upper) {
      case 'M':
        flush();
        point = start = at(0);
        current.anchors.push_back(SvgAnchor{point, point, point});
        break;
      case 'L': Line(&current, at(0)); break;
      case 'H': Line(&current, {v[0] + ox, point.y}); break;
      case 'V': Line(&current, {point.x, v[0] + oy}); break;
      case 'C':
        control = at(2);
        Cubic(&current, at(0), control, at(4));
        break;
      case 'S': {
        // S with no preceding C or S takes the current point as its first control; T does the same
        // after anything but Q or T.
        SvgPoint c1 = (previous == 'C' || previous == 'S') ? Reflect(lastCubic, point) : point;
        control = at(0);
        Cubic(&current, c1, control, at(2));
        break;
      }
      case 'Q':
        control = at(0);
        Quadratic(&current, control, at(2));
        break;
      case 'T':
        control = (previous == 'Q' || previous == 'T') ? Reflect(lastQuad, point) : point;
        Quadratic(&current, control, at(0));
        break;
      case 'A': AppendArc(&current, point, v[0], v[1], v[2], v[3] != 0, v[4] != 0, at(5)); break;
    }
    // M sets the point itself. A zero-length arc appends nothing, which leaves the point as it
    // was.
    if (upper != 'M') point = current.anchors.back().p;
    if (upper == 'C' || upper == 'S') lastCubic = control;
    if (upper == 'Q' || upper == 'T') lastQuad = control;
    anchors += current.anchors.size() - before + (upper == 'M');
    previous = upper;
    scan.SkipSeparator();
  }
  flush();
  return result;
}
