// SVG transform lists: matrix, translate, scale, rotate, skewX and skewY,
// applied right to left as the list reads.
#pragma once

#include <string_view>

#include "hostapp/affine.h"

// False (and *m untouched) when the list does not parse.
bool ParseSvgTransform(std::string_view text, Affine* m);
