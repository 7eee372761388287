// Shapes for the render command: a curve-group file, prepared the way shapes
// converted from artwork are before an effect renders them.
#pragma once

#include <string>

class CCurveGroup;

// Reads the curve-group file and prepares its closed curves: cubic segments
// become quadratics (tolerance 0.1), coordinates are rounded to hundredths,
// each curve is cleaned and keeps one loop of its self-crossings, and
// overlapping curves are merged. Open curves are dropped, with a warning line
// on stderr. Null with a one-line message when the file cannot be read, is
// malformed, or holds no closed curve.
CCurveGroup* ReadShapesFile(const std::string& path, std::string* error);
