// The corner flag of path anchors.
#pragma once

#include <vector>

#include "host/host_suites.h"

// An anchor is smooth when both its control points differ from it and lie on
// opposite sides of one line through it; every other anchor is a corner.
void MarkCorners(std::vector<PathSegment>& anchors);
