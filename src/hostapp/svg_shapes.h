// The outline of each SVG shape element as subpaths in its user space.
#pragma once

#include <cstddef>
#include <vector>

#include <pugixml.hpp>

#include "hostapp/svg_number.h"
#include "hostapp/svg_path_data.h"

// What percentages of lengths refer to: the viewport's size.
struct SvgViewport {
  double width = 0, height = 0;
};

// False when the element is not a shape. Otherwise the subpaths it draws
// (none for a zero-sized shape) and, through *tooLarge, whether the anchor
// budget ran out. Throws bad_alloc.
bool ShapeSubpaths(pugi::xml_node element, const SvgViewport& viewport, double fontSize, std::size_t maxAnchors,
                   std::vector<SvgSubpath>* subpaths, bool* tooLarge);

// A length attribute of the element in user units; `fallback` when missing
// or invalid. `axis` 'x', 'y' or 'd' (diagonal) picks the percentage base.
double LengthAttribute(pugi::xml_node element, const char* name, char axis, const SvgViewport& viewport,
                       double fontSize, double fallback);
